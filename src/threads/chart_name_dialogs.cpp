/*
 * Runs four modal dialogs that show names in controls when they open and read them back on OK. The
 * thread colour dialog then writes straight into the caller's entry and the colour name dialog
 * into the palette, while the fabric and title dialogs keep the result in members for the caller
 * to fetch. The fabric dialog also holds a count in one of two units; the handlers for its edit
 * box, spin control and radio buttons read the controls, adjust the members and write them back.
 */
#include "threads/chart_name_dialogs.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "threads/chart_entry.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kChartEdit = 1073;
constexpr int kNumberEdit = 1074;
constexpr int kCountEdit = 1430;
constexpr int kCountSpin = 1431;
constexpr int kInch = 1665;
constexpr int kTenCm = 1666;

// Text beyond 511 characters is cut off, as the buffer also holds the closing zero.
CString ItemText(HWND dialog, int id)
{
    char buffer[512] = {};
    ::GetDlgItemText(dialog, id, buffer, sizeof buffer);
    return buffer;
}

} // namespace

// Colour names of a thread chart entry.

CThreadColourNamesDlg::CThreadColourNamesDlg(CChartEntry* entry, int chartNameEditable, CWnd* parent)
    : CHelpDialog(164, parent), m_entry(entry), m_chartNameEditable(chartNameEditable)
{
    m_chart = entry->GetChartName();
    m_number = entry->GetNumber();
    m_description = entry->GetName();
    m_french = entry->GetFrenchName();
    m_dutch = entry->GetDutchName();
}

BOOL CThreadColourNamesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, kChartEdit, m_chart);
    ::SetDlgItemText(m_hWnd, kNumberEdit, m_number);
    ::SetDlgItemText(m_hWnd, 2798, m_dutch);
    ::SetDlgItemText(m_hWnd, 2793, m_description);
    ::SetDlgItemText(m_hWnd, 2796, m_french);
    // The text of a disabled control can still be read, so OnOK gets the chart name back as it was
    // shown here.
    if (!m_chartNameEditable)
        ::EnableWindow(::GetDlgItem(m_hWnd, kChartEdit), FALSE);
    return TRUE;
}

void CThreadColourNamesDlg::OnOK()
{
    m_chart = ItemText(m_hWnd, kChartEdit);
    m_number = ItemText(m_hWnd, kNumberEdit);
    m_dutch = ItemText(m_hWnd, 2798);
    m_description = ItemText(m_hWnd, 2793);
    m_french = ItemText(m_hWnd, 2796);
    // Until this point the edits live only in the controls and the dialog's members, so a dialog
    // closed without OnOK leaves the entry as it was.
    m_entry->SetChartName(m_chart);
    m_entry->SetNumber(m_number);
    m_entry->SetName(m_description);
    m_entry->SetFrenchName(m_french);
    m_entry->SetDutchName(m_dutch);
    EndDialog(IDOK);
}

// Fabric information.

CFabricInformationDlg::CFabricInformationDlg(CString chartName, CString number, CString description,
                                             CString fabricType, double countPerInch, int chartNameEditable,
                                             CWnd* parent)
    : CHelpDialog(329, parent), m_chartNameEditable(chartNameEditable), m_chart(chartName),
      m_count((int)std::trunc(countPerInch)), m_description(description), m_number(number), m_fabricType(fabricType)
{
}

void CFabricInformationDlg::ReadControls()
{
    m_chart = ItemText(m_hWnd, kChartEdit);
    m_number = ItemText(m_hWnd, kNumberEdit);
    m_description = ItemText(m_hWnd, 1075);
    m_fabricType = ItemText(m_hWnd, 1254);
    // A text that is not a number reads as 0, which the clamp makes 1.
    m_count = atoi(ItemText(m_hWnd, kCountEdit));
    m_unit = ::IsDlgButtonChecked(m_hWnd, kTenCm) == BST_CHECKED ? 1 : 0;
}

void CFabricInformationDlg::WriteControls()
{
    ::SetDlgItemText(m_hWnd, kChartEdit, m_chart);
    ::SetDlgItemText(m_hWnd, kNumberEdit, m_number);
    ::SetDlgItemText(m_hWnd, 1075, m_description);
    ::SetDlgItemText(m_hWnd, 1254, m_fabricType);
    CString count;
    count.Format("%d", m_count);
    ::SetDlgItemText(m_hWnd, kCountEdit, count);
    ::CheckDlgButton(m_hWnd, kInch, m_unit == 0 ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, kTenCm, m_unit == 1 ? BST_CHECKED : BST_UNCHECKED);
}

// Keeps the count within 1 to 999 in whichever unit is current, and moves the spin control to
// match. It is public and also works without a window, when only the member is limited.
void CFabricInformationDlg::ClampCount()
{
    if (m_count > 999)
        m_count = 999;
    if (m_count < 1)
        m_count = 1;
    if (m_hWnd)
        ::SendDlgItemMessage(m_hWnd, kCountSpin, UDM_SETPOS32, 0, m_count);
}

BOOL CFabricInformationDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, kCountSpin, UDM_SETRANGE32, 1, 999);
    // The range has to be set before this call, since the spin control pulls a position outside
    // its range back into it. The constructor does not limit the count, so a 0 becomes 1 here.
    ClampCount();
    WriteControls();
    if (!m_chartNameEditable)
        ::EnableWindow(::GetDlgItem(m_hWnd, kChartEdit), FALSE);
    return TRUE;
}

void CFabricInformationDlg::ChangeUnit(int unit)
{
    // The radio button is already checked by the click: the unit it had
    // before decides.
    const int previous = m_unit;
    ReadControls();
    m_unit = unit;
    if (previous == unit) {
        WriteControls();
        return;
    }
    // Ten centimetres are 10 / 2.54 inches, and adding 0.5 before the cast rounds to the nearest
    // whole number. A count of 14 per inch gives 55.1, so 55 per 10 cm; back again, 55 gives
    // 13.97, so 14.
    m_count = unit == 1 ? (int)(m_count * 10 / 2.54 + 0.5) : (int)(m_count * 2.54 / 10 + 0.5);
    ClampCount();
    WriteControls();
}

double CFabricInformationDlg::GetCountPerInch() const
{
    // The whole count of the current unit is converted without rounding: 55 per 10 cm returns
    // 13.97.
    return m_unit == 0 ? (double)m_count : m_count * 2.54 / 10;
}

void CFabricInformationDlg::OnOK()
{
    ReadControls();
    ClampCount();
    EndDialog(IDOK);
}

BOOL CFabricInformationDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id == kTenCm && code == BN_CLICKED) {
        ChangeUnit(1);
        return TRUE;
    }
    if (id == kInch && code == BN_CLICKED) {
        ChangeUnit(0);
        return TRUE;
    }
    if (id == kCountEdit && code == EN_KILLFOCUS) {
        // ReadControls takes the unit from the radio buttons. The old one is put back so that the
        // switch is left to ChangeUnit, which would otherwise find the new unit already set and
        // skip the conversion.
        const int unit = m_unit;
        ReadControls();
        m_unit = unit;
        ClampCount();
        WriteControls();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CFabricInformationDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header && header->idFrom == kCountSpin && header->code == UDN_DELTAPOS) {
        const int unit = m_unit;
        ReadControls();
        m_unit = unit;
        m_count += reinterpret_cast<NMUPDOWN*>(lParam)->iDelta;
        ClampCount();
        WriteControls();
        // A nonzero result stops the spin control applying the step itself; ClampCount has already
        // set its position.
        if (result)
            *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

// A column title.

CEnterNewTitleDlg::CEnterNewTitleDlg(CString title, CWnd* parent) : CHelpDialog(328, parent), m_title(title) {}

BOOL CEnterNewTitleDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, 1477, m_title);
    return TRUE;
}

void CEnterNewTitleDlg::OnOK()
{
    m_title = ItemText(m_hWnd, 1477);
    EndDialog(IDOK);
}

// The current palette colour's own name.

CColourNameDlg::CColourNameDlg(CWnd* parent) : CHelpDialog(140, parent)
{
    // Without an active document the name stays empty.
    if (CTavelDoc* document = GetActiveDocument()) {
        CDesign* design = document;
        m_name = design->GetColourRef(design->GetChartName(), GetCurrentThreadColour()).GetName();
    }
}

BOOL CColourNameDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SetDlgItemText(m_hWnd, 103, m_name);
    return TRUE;
}

void CColourNameDlg::OnOK()
{
    m_name = ItemText(m_hWnd, 103);
    SetPaletteColourName(GetCurrentThreadColour(), m_name);
    EndDialog(IDOK);
}
