/*
 * Builds a dialog on a blank template and lets the user change colours in two ways. The four
 * special colours, codes -6 to -3, go into the palette as soon as they are picked, so
 * RunFabricColoursDialog notes them first and writes them back unless the dialog ends with OK. The
 * template and cut fabric colours stay in members until OK, when they are set in the document.
 * Each list has an id one above its swatch, and its row 0 brings back the user's own colour, which
 * starts as the one found on opening.
 */
#include "palette/fabric_colours_dlg.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/dialog_helpers.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_files.h"
#include "platform/framework/colour_dialog.h"
#include "platform/base/files.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/window_styles.h"
#include "shell/main_frame.h"
#include "shell/normal_font_setter.h"
#include "shell/program_files.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/chart_registry.h"
#include "threads/edit_thread_charts_dlg.h"
#include "view/drawing_layer.h"

#include <cstdlib>

// The row order is also the list order: list row n, from 1 to 14, is element n - 1, as row 0 is
// User Defined. The null name ends the loops that walk the table, so it must stay last. A further
// colour also needs the limit 14 in OnOwnList raised.
const BasicColour BasicColourTable[15] = {
    {"White", 255, 255, 255},     {"Yellow", 252, 193, 57},    {"Red", 167, 0, 7},        {"Cream", 255, 241, 217},
    {"Brown", 52, 25, 0},         {"Pink", 243, 187, 196},     {"Burgundy", 85, 2, 9},    {"Light Green", 172, 195, 170},
    {"Dark Green", 51, 79, 0},    {"Black", 0, 0, 0},          {"Light Blue", 140, 179, 200},
    {"Dark Blue", 0, 45, 87},     {"Light Grey", 205, 205, 205}, {"Dark Grey", 81, 81, 81}, {nullptr, 0, 0, 0},
};

namespace {

constexpr UINT IDD_FABRIC_BLANK = 144;
constexpr int kFabricSwatch = 102, kFabricList = 103;
constexpr int kTemplateSwatch = 111, kTemplateList = 112, kShowTemplate = 113;
constexpr int kCutSwatch = 114, kCutList = 115;
constexpr int kSelectFabric = 110;

// The special colour of a swatch or list id (-6 .. -3).
int CodeOf(int id)
{
    // Even ids are swatches and the odd id after each is its list, so 104 and 105 both give -5.
    // Code plus 6 is the index into m_userSpecial, 0 to 3. The result 0 lets WindowProc tell the
    // template and cut fabric swatches from the special ones.
    switch (id) {
    case 102: case 103: return -6;
    case 104: case 105: return -5;
    case 106: case 107: return -4;
    case 108: case 109: return -3;
    default: return 0;
    }
}

// In the order of the names FillFabricList adds after User Defined, so list row n is element n -
// 1.
const COLORREF kFabricNamed[3] = {RGB(255, 255, 255), RGB(255, 251, 230), RGB(0, 0, 0)};
// The grid lists name these in the same order from row 1: row 3, Medium Grey, is element 2.
const COLORREF kGridNamed[5] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128), RGB(64, 64, 64),
                                RGB(0, 0, 0)};

COLORREF SpecialRgb(int code)
{
    int r = 0, g = 0, b = 0;
    GetPaletteColourRgb(code, &r, &g, &b);
    return RGB(r, g, b);
}

bool Near(COLORREF a, COLORREF b, int limit)
{
    // The limit itself is excluded: with limit 11 a channel may differ by 10 at most. One channel
    // too far off is enough to fail.
    return std::abs(GetRValue(a) - GetRValue(b)) < limit && std::abs(GetGValue(a) - GetGValue(b)) < limit &&
           std::abs(GetBValue(a) - GetBValue(b)) < limit;
}

int TableRow(COLORREF colour)
{
    // Only an exact match counts, unlike Near: RGB(252, 193, 57) is row 2, Yellow, while RGB(252,
    // 193, 58) gives 0, the User Defined row.
    for (int i = 0; BasicColourTable[i].name; ++i) {
        const BasicColour& c = BasicColourTable[i];
        if (RGB(c.r, c.g, c.b) == colour)
            return i + 1;
    }
    return 0;
}

// The colour dialog with 16 white custom colours; TRUE with a different
// colour in *colour.
bool ChooseOwnColour(HWND owner, COLORREF* colour)
{
    // The array lives for one call, so custom colours added in the dialog are gone the next time
    // it opens.
    COLORREF custom[16];
    for (COLORREF& c : custom)
        c = RGB(255, 255, 255);
    CHOOSECOLOR record{};
    record.lStructSize = sizeof record;
    record.hwndOwner = owner;
    record.lpCustColors = custom;
    record.rgbResult = *colour;
    record.Flags = CC_RGBINIT | CC_FULLOPEN;
    // Cancel and OK with the same colour look alike to the caller: *colour is untouched and the
    // list keeps its row.
    if (!ChooseColor(&record) || record.rgbResult == *colour)
        return false;
    *colour = record.rgbResult;
    return true;
}

int ComboSelection(HWND dialog, int id)
{
    // Gives -1 when no row is selected. The callers test for the named rows, so -1 has the effect
    // of row 0.
    return (int)::SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
}

void ComboSelect(HWND dialog, int id, int index)
{
    ::SendDlgItemMessage(dialog, id, CB_SETCURSEL, (WPARAM)index, 0);
}

} // namespace

int MatchNamedColour(COLORREF colour, const COLORREF* c1, const COLORREF* c2, const COLORREF* c3,
                     const COLORREF* c4, const COLORREF* c5)
{
    const COLORREF* candidates[5] = {c1, c2, c3, c4, c5};
    // The first candidate in range wins, not the nearest. A null one is skipped but still takes
    // its number, so the result stays in step with the list rows.
    for (int i = 0; i < 5; ++i) {
        if (candidates[i] && Near(colour, *candidates[i], 11))
            return i + 1;
    }
    return 0;
}

// The template and cut fabric colours are copied, so edits to them do not touch the document
// before OK. Without an active document the members keep their defaults.
CFabricColoursDlg::CFabricColoursDlg(CWnd* parent) : CHelpDialog(IDD_FABRIC_BLANK, parent)
{
    if (CTavelDoc* document = GetActiveDocument()) {
        m_template = m_userTemplate = document->GetTemplateColour();
        m_cutFabric = m_userCutFabric = document->GetCutFabricColour();
        m_showTemplate = document->GetShowTemplate();
    }
}

// Defined here because the header only declares CNormalFontSetter, and the unique_ptr needs the
// full type to delete it.
CFabricColoursDlg::~CFabricColoursDlg() = default;

// Places a row in character widths: the label from 1 to 11, the square swatch at 13, the list at
// 15 plus the swatch's side. The list's height of 7 text lines includes the part that drops down.
void CFabricColoursDlg::AddRow(int y, const CString& label, int listId, int swatchId)
{
    CreateWindowEx(0, WC_STATIC, label, WS_CHILD | WS_VISIBLE | SS_RIGHT, m_cw, y, 10 * m_cw, m_ch, m_hWnd,
                   (HMENU)(INT_PTR)0xFFFF, nullptr, nullptr);
    CreateWindowEx(0, WC_BUTTON, "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 13 * m_cw, y, m_ch, m_ch, m_hWnd,
                   (HMENU)(INT_PTR)swatchId, nullptr, nullptr);
    CreateWindowEx(0, WC_COMBOBOX, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST | WS_TABSTOP,
                   15 * m_cw + m_ch, y, 15 * m_cw, 7 * m_ch, m_hWnd, (HMENU)(INT_PTR)listId, nullptr, nullptr);
}

// Rebuilds the list from empty, so it can run again after the fabric changes. Row 4 exists only
// when the document's fabric has a number or a name. The reset also clears the selection, so the
// caller must select a row afterwards.
void CFabricColoursDlg::FillFabricList()
{
    ::SendDlgItemMessage(m_hWnd, kFabricList, CB_RESETCONTENT, 0, 0);
    for (const char* name : {"User Defined", "White", "Cream", "Black"})
        ::SendDlgItemMessage(m_hWnd, kFabricList, CB_ADDSTRING, 0, (LPARAM)name);
    CTavelDoc* document = GetActiveDocument();
    const CChartEntry* fabric = document ? document->GetFabric() : nullptr;
    if (fabric && (!fabric->GetNumber().IsEmpty() || !fabric->GetName().IsEmpty())) {
        const CString item = fabric->GetNumber() + ": " + fabric->GetName();
        ::SendDlgItemMessage(m_hWnd, kFabricList, CB_ADDSTRING, 0, (LPARAM)(const char*)item);
    }
}

BOOL CFabricColoursDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The blank template's own controls give way to the ones made here.
    while (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
        ::DestroyWindow(child);
    // The layout below is in multiples of the dialog font's character width and height, each at
    // least 1. The old font goes back into the DC before the DC is released.
    if (HDC dc = ::GetDC(m_hWnd)) {
        HGDIOBJ old = SelectObject(dc, (HFONT)SendMessage(WM_GETFONT, 0, 0));
        TEXTMETRIC metrics{};
        GetTextMetrics(dc, &metrics);
        m_cw = std::max<int>(1, metrics.tmAveCharWidth);
        m_ch = std::max<int>(1, metrics.tmHeight);
        SelectObject(dc, old);
        ::ReleaseDC(m_hWnd, dc);
    }
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 1;
    for (int code = -6; code <= -3; ++code)
        m_userSpecial[code + 6] = SpecialRgb(code);
    m_fabricRgb = document ? document->GetFabric()->GetRgb() : 0;
    // The design type changes only the wording here; the first row edits code -6 in each case.
    const bool background = type == 2 || type == 64 || type == 0x800000;
    SetWindowText(background ? "Grid Colours" : type == 256 ? "Paper Colours" : "Fabric Colours");
    const int cw = m_cw, ch = m_ch;
    const int width = 33 * cw + ch;
    int height = 15 * ch;
    const int n = GetGridSpacing();
    CString grid2, grid3;
    grid2.Format("Grid %d", n);
    grid3.Format("Grid %d", 2 * n);
    AddRow(ch, background ? "Background" : type == 256 ? "Paper" : "Fabric", kFabricList, kFabricSwatch);
    AddRow(3 * ch, "Grid 1", 105, 104);
    AddRow(5 * ch, grid2, 107, 106);
    AddRow(7 * ch, grid3, 109, 108);
    AddRow(9 * ch, "Template", kTemplateList, kTemplateSwatch);
    CreateWindowEx(0, WC_BUTTON, "Show Outline Template", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_TABSTOP,
                   3 * ch + cw, 11 * ch, 20 * ch, ch, m_hWnd, (HMENU)(INT_PTR)kShowTemplate, nullptr, nullptr);
    ::CheckDlgButton(m_hWnd, kShowTemplate, m_showTemplate ? BST_CHECKED : BST_UNCHECKED);
    // Height grows with each optional control, so the buttons, placed 9 * ch / 2 above the bottom,
    // stay clear of it. With ch 16 and no optional control the height is 240 + 40 = 280 and the
    // buttons start at 280 - 72 = 208, which is 13 * ch. The cut fabric row moves them down by 40.
    height += 5 * ch / 2;
    int next = 13 * ch;
    if (type == 128) {
        AddRow(next, "Cut Fabric", kCutList, kCutSwatch);
        height += 5 * ch / 2;
        next += 5 * ch / 2;
    }
    if (document && document->HasFabricCharts()) {
        CreateWindowEx(0, WC_BUTTON, "Select Fabric...", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | WS_TABSTOP,
                       (width - 16 * cw) / 2, next, 16 * cw, 2 * ch, m_hWnd, (HMENU)(INT_PTR)kSelectFabric,
                       nullptr, nullptr);
        height += 3 * ch;
    }
    // Three buttons of 8 * cw leave four equal gaps. With cw 8 and ch 16 the width is 280 and the
    // gap (280 - 192) / 4 = 22, so the buttons start at 22, 108 and 194.
    const int gap = (width - 24 * cw) / 4;
    const struct {
        int id;
        const char* text;
        int x;
        DWORD style;
    } buttons[] = {{IDOK, "OK", gap, BS_DEFPUSHBUTTON},
                   {IDCANCEL, "Cancel", 8 * cw + 2 * gap, BS_PUSHBUTTON},
                   {9, "Help", 16 * cw + 3 * gap, BS_PUSHBUTTON}};
    for (const auto& button : buttons)
        CreateWindowEx(0, WC_BUTTON, button.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | button.style, button.x,
                       height - 9 * ch / 2, 8 * cw, 2 * ch, m_hWnd, (HMENU)(INT_PTR)button.id, nullptr, nullptr);
    // Width and height are those of the client area; the frame and caption have to be added, or
    // the last controls would be cut off.
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, (DWORD)::GetWindowLongPtr(m_hWnd, GWL_STYLE), FALSE, 0);
    SetWindowPos(nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    m_font = std::make_unique<CNormalFontSetter>(m_hWnd);

    FillFabricList();
    int fabric = MatchNamedColour(SpecialRgb(-6), &kFabricNamed[0], &kFabricNamed[1], &kFabricNamed[2], nullptr,
                                  nullptr);
    // More than four rows means that the document's own fabric is listed. It wins over White,
    // Cream and Black when each channel is within 9 of it, so a nearly white fabric shows under
    // its own name.
    if (::SendDlgItemMessage(m_hWnd, kFabricList, CB_GETCOUNT, 0, 0) > 4 && Near(SpecialRgb(-6), m_fabricRgb, 10))
        fabric = 4;
    ComboSelect(m_hWnd, kFabricList, fabric);
    for (int list : {105, 107, 109}) {
        for (const char* name : {"User Defined", "White", "Light Grey", "Medium Grey", "Dark Grey", "Black"})
            ::SendDlgItemMessage(m_hWnd, list, CB_ADDSTRING, 0, (LPARAM)name);
        // The result serves as the row number directly: 1 to 5 are the named greys, and 0, no
        // match, is User Defined.
        ComboSelect(m_hWnd, list,
                    MatchNamedColour(SpecialRgb(CodeOf(list)), &kGridNamed[0], &kGridNamed[1], &kGridNamed[2],
                                     &kGridNamed[3], &kGridNamed[4]));
    }
    for (int list : {kTemplateList, kCutList}) {
        // The cut fabric list is made for type 128 only.
        if (!::GetDlgItem(m_hWnd, list))
            continue;
        ::SendDlgItemMessage(m_hWnd, list, CB_ADDSTRING, 0, (LPARAM) "User Defined");
        for (int i = 0; BasicColourTable[i].name; ++i)
            ::SendDlgItemMessage(m_hWnd, list, CB_ADDSTRING, 0, (LPARAM)BasicColourTable[i].name);
        ComboSelect(m_hWnd, list, TableRow(list == kTemplateList ? m_template : m_cutFabric));
    }
    return TRUE;
}

void CFabricColoursDlg::Repaint(int swatchId)
{
    if (HWND swatch = ::GetDlgItem(m_hWnd, swatchId))
        ::InvalidateRect(swatch, nullptr, TRUE);
}

// After a new colour the list goes to row 0, and the colour read back from the palette becomes the
// one that row restores. CB_SETCURSEL sends no CBN_SELCHANGE, so OnSpecialList does not run in
// answer.
void CFabricColoursDlg::OnSpecialSwatch(int swatchId)
{
    const int code = CodeOf(swatchId);
    if (DefinePaletteColourRgb(code, m_hWnd)) {
        ComboSelect(m_hWnd, swatchId + 1, 0);
        m_userSpecial[code + 6] = SpecialRgb(code);
    }
    Repaint(swatchId);
}

// Starts from the user's own colour and replaces it only for a known row. Named picks leave
// m_userSpecial alone, so the user can try them and return. For list 105, row 2 sets code -5 to
// RGB(192, 192, 192).
void CFabricColoursDlg::OnSpecialList(int listId)
{
    const int code = CodeOf(listId);
    const int item = ComboSelection(m_hWnd, listId);
    COLORREF colour = m_userSpecial[code + 6];
    if (listId == kFabricList) {
        if (item >= 1 && item <= 3)
            colour = kFabricNamed[item - 1];
        else if (item == 4)
            colour = m_fabricRgb;
    } else if (item >= 1 && item <= 5) {
        colour = kGridNamed[item - 1];
    }
    SetPaletteColourRgb(code, GetRValue(colour), GetGValue(colour), GetBValue(colour));
    Repaint(listId - 1);
}

// Works through references, so one body serves both swatches. The first member is the colour shown
// and handed over on OK; the user member is what row 0 restores.
void CFabricColoursDlg::OnOwnSwatch(int swatchId)
{
    COLORREF& colour = swatchId == kTemplateSwatch ? m_template : m_cutFabric;
    COLORREF& user = swatchId == kTemplateSwatch ? m_userTemplate : m_userCutFabric;
    if (ChooseOwnColour(m_hWnd, &colour)) {
        user = colour;
        ComboSelect(m_hWnd, swatchId + 1, 0);
    }
    Repaint(swatchId);
}

void CFabricColoursDlg::OnOwnList(int listId)
{
    COLORREF& colour = listId == kTemplateList ? m_template : m_cutFabric;
    const COLORREF user = listId == kTemplateList ? m_userTemplate : m_userCutFabric;
    const int item = ComboSelection(m_hWnd, listId);
    // Row 14, Dark Grey, reads element 13; the null row is out of reach.
    if (item >= 1 && item <= 14) {
        const BasicColour& row = BasicColourTable[item - 1];
        colour = RGB(row.r, row.g, row.b);
    } else {
        colour = user;
    }
    Repaint(listId - 1);
}

void CFabricColoursDlg::OnSelectFabric()
{
    // Fabric chart mode must be switched off again whatever the chart dialog returns, so there is
    // no early return before the end.
    SetFabricChartMode(TRUE);
    CChartColumn chosen;
    INT_PTR result;
    {
        CEditThreadChartsDlg dialog(1, &chosen, 0, 0, 1, 0, 0, nullptr);
        result = dialog.DoModal();
    }
    CTavelDoc* document = GetActiveDocument();
    if (result == IDOK && chosen.GetCount() > 0 && document) {
        // The document gets the fabric before the list is rebuilt, because FillFabricList takes
        // row 4 from it. Only the first chosen entry counts. Its colour also becomes the user's
        // own, so rows 4 and 0 then give the same colour.
        document->SetFabric(*chosen.GetEntry(0));
        m_fabricRgb = chosen.GetEntry(0)->GetRgb();
        FillFabricList();
        ComboSelect(m_hWnd, kFabricList, 4);
        SetPaletteColourRgb(-6, GetRValue(m_fabricRgb), GetGValue(m_fabricRgb), GetBValue(m_fabricRgb));
        m_userSpecial[0] = m_fabricRgb;
        Repaint(kFabricSwatch);
    }
    SetFabricChartMode(FALSE);
}

BOOL CFabricColoursDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    switch (id) {
    case IDOK:
        // Read while the check box still exists, for GetShowTemplate is called after the dialog
        // has closed.
        m_showTemplate = ::IsDlgButtonChecked(m_hWnd, kShowTemplate) == BST_CHECKED;
        EndDialog(IDOK);
        return TRUE;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return TRUE;
    case 102: case 104: case 106: case 108:
        OnSpecialSwatch(id);
        return TRUE;
    case 103: case 105: case 107: case 109:
        // A combo box also reports focus changes and the opening of its list; only a new selection
        // may change a colour.
        if (code == CBN_SELCHANGE)
            OnSpecialList(id);
        return TRUE;
    case kTemplateSwatch: case kCutSwatch:
        OnOwnSwatch(id);
        return TRUE;
    case kTemplateList: case kCutList:
        if (code == CBN_SELCHANGE)
            OnOwnList(id);
        return TRUE;
    case kShowTemplate:
        m_showTemplate = ::IsDlgButtonChecked(m_hWnd, kShowTemplate) == BST_CHECKED;
        return TRUE;
    case kSelectFabric:
        OnSelectFabric();
        return TRUE;
    // The Help button, id 9, is left to the base class as well.
    default:
        return CHelpDialog::OnCommand(wParam, lParam);
    }
}

LRESULT CFabricColoursDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The swatches are the only owner-drawn controls made here. They are filled from the palette
    // or the members at paint time, so a handler only has to store its colour and call Repaint.
    if (message == WM_DRAWITEM) {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        RECT rect = item->rcItem;
        Draw3DFrame(item->hDC, &rect);
        const int id = (int)item->CtlID;
        if (CodeOf(id))
            FillColourRectOnDC(item->hDC, &rect, CodeOf(id));
        else
            FillRectOnDC(item->hDC, rect.left, rect.top, rect.right, rect.bottom,
                         id == kTemplateSwatch ? m_template : m_cutFabric);
        return TRUE;
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

void RunFabricColoursDialog()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // Indexed by code plus 6, like m_userSpecial: element 0 is code -6, the fabric.
    COLORREF special[4];
    for (int code = -6; code <= -3; ++code)
        special[code + 6] = SpecialRgb(code);
    CFabricColoursDlg dialog(GetMainFrame());
    if (dialog.DoModal() == IDOK) {
        document->SetTemplateColour(dialog.GetTemplateColour());
        document->SetCutFabricColour(dialog.GetCutFabricColour());
        document->SetShowTemplate(dialog.GetShowTemplate());
        SetActiveDocumentChanged(TRUE);
    } else {
        for (int code = -6; code <= -3; ++code)
            SetPaletteColourRgb(code, GetRValue(special[code + 6]), GetGValue(special[code + 6]),
                                GetBValue(special[code + 6]));
    }
    // Runs after Cancel too, when the special colours have just been written back.
    RedrawAll();
}
