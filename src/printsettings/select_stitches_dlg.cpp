/*
 * Lets the user pick one of three ways to print the stitches and writes the result into every
 * colour of the active design's palette. The constructor works backwards from the colours' four
 * print shades to the way already in force, and the radio buttons then edit that number. OK turns
 * the number back into shades for each colour and marks the design changed. Both directions walk
 * the palette through the same helper and keep the four shades in one fixed order.
 */
#include "printsettings/select_stitches_dlg.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_colour.h"
#include "platform/windows/data_exchange.h"
#include "printsettings/print_accessors.h"
#include "view/display_dialogs.h"

#include <array>
#include <functional>

namespace {

constexpr int kFirstWay = 1166;
constexpr int kSelectButton = 1169;

using Shades = std::array<int, 4>;

Shades PrintShades(const CPaletteColour& colour)
{
    // The order full, part, French knot, backstitch must match ScreenShades, options 14 to 17 and
    // the setters in OnOK, because the arrays are compared and copied by position.
    return {colour.GetFullStitchPrintShade(), colour.GetPartStitchPrintShade(), colour.GetFrenchKnotPrintShade(),
            colour.GetBackstitchPrintShade()};
}

Shades ScreenShades(const CPaletteColour& colour)
{
    return {colour.GetFullStitchShade(), colour.GetPartStitchShade(), colour.GetFrenchKnotShade(),
            colour.GetBackstitchShade()};
}

// The print shades options 14 to 17 give: 0 normal, 1 faint, any other
// value invisible.
Shades SelectedShades()
{
    Shades shades{};
    for (int i = 0; i < 4; ++i) {
        const int option = GetPrintOption(14 + i);
        shades[(size_t)i] = option == 0 ? SHADE_NORMAL : option == 1 ? SHADE_FAINT : SHADE_INVISIBLE;
    }
    return shades;
}

// Every colour of the design's current chart palette.
void ForEachColour(CTavelDoc* document, const std::function<void(CPaletteColour&)>& act)
{
    const CString scheme = document->GetChartName();
    // Colours count from 1 and the last index is included, so a last index of 0 makes no call.
    for (int i = 1; i <= document->GetLastColourIndex(); ++i)
        act(document->GetColourRef(scheme, i));
}

} // namespace

CSelectStitchesDlg::CSelectStitchesDlg(CWnd* parent)
    : CHelpTopicDialog(207, parent, "Print Settings: Select Stitches:")
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Each flag holds until one colour disagrees; with no colours all three stay true and way 0 is
    // taken.
    bool all = true, selected = true, displayed = true;
    const Shades chosen = SelectedShades();
    ForEachColour(document, [&](CPaletteColour& colour) {
        const Shades print = PrintShades(colour);
        all = all && print == Shades{};
        selected = selected && print == chosen;
        displayed = displayed && print == ScreenShades(colour);
    });
    // Several ways can fit at once, and the earliest wins: if options 14 to 17 are all normal,
    // untouched colours may fit both 0 and 1. With -1 no radio button is checked.
    m_way = all ? 0 : selected ? 1 : displayed ? 2 : -1;
}

void CSelectStitchesDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Radio(dx, kFirstWay, m_way);
}

void CSelectStitchesDlg::EnableSelect()
{
    if (CWnd* select = GetDlgItem(kSelectButton))
        select->EnableWindow(m_way == 1 ? TRUE : FALSE);
}

BOOL CSelectStitchesDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    EnableSelect();
    return TRUE;
}

BOOL CSelectStitchesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= kFirstWay && id < kFirstWay + 3) {
        // The clicked button must reach m_way first, since EnableSelect decides by it.
        UpdateData(TRUE);
        EnableSelect();
        return TRUE;
    }
    if (id == kSelectButton) {
        CTavelDoc* document = GetActiveDocument();
        if (document && document->GetDesignType() == 0x40000)
            RunLongStitchShadesDialog(TRUE, this);
        else
            RunColourShadesDialog(TRUE, this);
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

void CSelectStitchesDlg::OnOK()
{
    UpdateData(TRUE);
    CTavelDoc* document = GetActiveDocument();
    // A mixed palette that matched no way keeps its shades if the user presses OK without choosing
    // one.
    if (document && m_way >= 0) {
        // The options are read again here, so values changed since the dialog opened count.
        const Shades chosen = SelectedShades();
        ForEachColour(document, [&](CPaletteColour& colour) {
            // Ways 0 and 1 give every colour the same shades; way 2 works them out colour by
            // colour.
            const Shades shades = m_way == 0 ? Shades{} : m_way == 1 ? chosen : ScreenShades(colour);
            colour.SetFullStitchPrintShade(shades[0]);
            colour.SetPartStitchPrintShade(shades[1]);
            colour.SetFrenchKnotPrintShade(shades[2]);
            colour.SetBackstitchPrintShade(shades[3]);
        });
        SetActiveDocumentChanged(TRUE);
    }
    EndDialog(IDOK);
}
