/*
 * Edits how tiled pages overlap and are shaded, and supplies the shading colour chooser, the
 * swatch drawing and the key chart titles as free functions. Overlap and shading entry live in the
 * controls while the dialog is open and go to print options 6 and 7 on OK. The custom colour is
 * held in a member meanwhile, because the chooser can change it several times before OK stores it.
 * Whatever alters the entry or the colour also invalidates the swatch button, whose drawing reads
 * both afresh.
 */
#include "printsettings/tiling_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "platform/framework/colour_dialog.h"
#include "platform/gdi/cdc.h"
#include "platform/windows/control_messages.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "threadusage/colour_key_table.h"
#include "view/drawing_layer.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kOverlapEdit = 112;
constexpr int kShadingList = 115;
constexpr int kOverlapSpin = 1285;
constexpr int kShadeButton = 1911;
constexpr int kPageOrderGuide = 1187;
constexpr int kPageNumbers = 2795;
constexpr int kCustomEntry = 4;

} // namespace

CTilingDlg::CTilingDlg(CWnd* parent) : CHelpTopicDialog(206, parent, "Print Settings: Tiling:") {}

COLORREF CTilingDlg::ShadingColour(int entry, COLORREF custom)
{
    if (entry == kCustomEntry)
        return custom;
    // Each step takes 0x2B from all three channels: entry 1 gives 0xD4D4D4, 2 gives 0xA9A9A9 and 3
    // gives 0x7E7E7E. The clamp makes -1, a list without a selection, white.
    return 0xFFFFFF - (COLORREF)std::clamp(entry, 0, 3) * 0x2B2B2B;
}

BOOL CTilingDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    CTavelDoc* document = GetActiveDocument();
    SendDlgItemMessage(kOverlapSpin, UDM_SETRANGE32, 0, kMaxPageOverlap);
    // The position in this list is the number kept in print option 7 and passed to ShadingColour,
    // so the order must not change and "Custom" must stay at kCustomEntry.
    for (const char* entry : {"None", "Light", "Medium", "Heavy", "Custom"})
        SendDlgItemMessage(kShadingList, CB_ADDSTRING, 0, (LPARAM)entry);
    SendDlgItemMessage(kShadingList, CB_SETCURSEL, (WPARAM)GetPrintOption(7));
    if (document) {
        const CPrintOptions& options = document->GetPrintOptions();
        m_customColour = options.GetCustomShadingColour();
        CheckDlgButton(kPageOrderGuide, options.GetShowPageOrderGuide() ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kPageNumbers, options.GetShowPageNumbers() ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowOverlap(GetPrintOption(6));
    return TRUE;
}

int CTilingDlg::Overlap()
{
    char text[32] = {};
    GetDlgItemText(kOverlapEdit, text, sizeof text);
    // Empty or non-numeric text reads as 0, and reading stops at the first character that is no
    // digit; callers bring the result into range.
    return std::atoi(text);
}

void CTilingDlg::ShowOverlap(int overlap)
{
    // Edit and spin control are set from the same clamped value so that they cannot drift apart:
    // 25 shows as 10, -3 as 0.
    overlap = std::clamp(overlap, 0, kMaxPageOverlap);
    SetDlgItemInt(kOverlapEdit, (UINT)overlap, FALSE);
    SendDlgItemMessage(kOverlapSpin, UDM_SETPOS32, 0, overlap);
}

int CTilingDlg::Shading()
{
    return (int)SendDlgItemMessage(kShadingList, CB_GETCURSEL);
}

void CTilingDlg::ChooseCustomColour()
{
    // Cancel keeps the old colour. After OK the list moves to "Custom", which sends no
    // CBN_SELCHANGE and so does not open the chooser again.
    if (ChooseShadingColour(m_hWnd, &m_customColour))
        SendDlgItemMessage(kShadingList, CB_SETCURSEL, kCustomEntry);
    // Redrawn even after a cancel, because the list may just have been switched to "Custom" by the
    // user.
    if (CWnd* button = GetDlgItem(kShadeButton))
        button->Invalidate();
}

BOOL CTilingDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == kShadeButton && code == BN_CLICKED) {
        ChooseCustomColour();
        return TRUE;
    }
    if (id == kShadingList && code == CBN_SELCHANGE) {
        if (Shading() == kCustomEntry)
            ChooseCustomColour();
        else if (CWnd* button = GetDlgItem(kShadeButton))
            button->Invalidate();
        return TRUE;
    }
    // A typed number is brought into range when the edit loses the focus, not at each keystroke,
    // so half-typed values are left alone.
    if (id == kOverlapEdit && code == EN_KILLFOCUS) {
        ShowOverlap(Overlap());
        return TRUE;
    }
    return CHelpTopicDialog::OnCommand(wParam, lParam);
}

BOOL CTilingDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMHDR* header = (const NMHDR*)lParam;
    if (header && header->idFrom == (UINT_PTR)kOverlapSpin && header->code == UDN_DELTAPOS) {
        // The step starts from the text in the edit, so a number typed but not yet left counts: 7
        // with a delta of 1 shows 8, while 10 stays 10.
        ShowOverlap(Overlap() + ((const NMUPDOWN*)lParam)->iDelta);
        // The step is taken above; the control does not move by itself.
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

LRESULT CTilingDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && (int)item->CtlID == kShadeButton) {
            // The swatch takes the current entry and colour at each paint, which is why
            // invalidating the button is enough to update it.
            DrawShadingSwatch(item, Shading(), m_customColour);
            return TRUE;
        }
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void CTilingDlg::OnOK()
{
    SetPrintOption(7, Shading());
    // Enter takes the typed number before the edit could hold it in range.
    SetPrintOption(6, std::clamp(Overlap(), 0, kMaxPageOverlap));
    if (CTavelDoc* document = GetActiveDocument()) {
        CPrintOptions& options = document->GetPrintOptions();
        options.SetShowPageOrderGuide(IsDlgButtonChecked(kPageOrderGuide) == BST_CHECKED);
        options.SetShowPageNumbers(IsDlgButtonChecked(kPageNumbers) == BST_CHECKED);
        // Stored whichever entry is selected, so the colour is there when "Custom" is picked
        // later.
        options.SetCustomShadingColour(m_customColour);
    }
    CBaseDialog::OnOK();
}

void RunTilingDialog(CWnd* parent)
{
    CTilingDlg dialog(parent);
    dialog.DoModal();
}

BOOL ChooseShadingColour(HWND owner, COLORREF* colour)
{
    // The system chooser needs room for sixteen colours. The array is local, so custom colours the
    // user defines there are dropped on return.
    COLORREF custom[16];
    for (COLORREF& entry : custom)
        entry = RGB(255, 255, 255);
    custom[0] = *colour;
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.rgbResult = *colour;
    record.lpCustColors = custom;
    // CC_RGBINIT makes the chooser start on rgbResult; without it the initial colour would be
    // ignored.
    record.Flags = CC_FULLOPEN | CC_RGBINIT;
    if (!ChooseColor(&record))
        return FALSE;
    *colour = record.rgbResult;
    return TRUE;
}

void DrawShadingSwatch(const DRAWITEMSTRUCT* item, int entry, COLORREF custom)
{
    // Works on a copy, since the item is const and Draw3DFrame takes a pointer to the rectangle.
    RECT rect = item->rcItem;
    Draw3DFrame(item->hDC, &rect);
    FillRectWithColour(CDC::FromHandle(item->hDC), &rect, CTilingDlg::ShadingColour(entry, custom));
}

std::vector<CString> AbbreviatedKeyChartTitles()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return {};
    CColourKeyTable table(document, 0);
    // Rows come first, then the empty columns go, and the titles are read last so that they name
    // just the columns left.
    table.BuildUsedRows(FALSE);
    table.RemoveEmptyColumns(FALSE);
    return ChartColumnTitles(table);
}

std::vector<CString> ChartColumnTitles(const CColourKeyTable& table)
{
    std::vector<CString> titles;
    // Column 0 is skipped, so titles[0] belongs to column 1.
    for (int column = 1; column < table.GetColumnCount(); ++column) {
        CString title;
        table.GetColumnTitle(&title, column);
        titles.push_back(title);
    }
    return titles;
}
