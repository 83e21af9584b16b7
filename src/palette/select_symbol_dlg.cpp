/*
 * Shows the symbols of one kind as a grid of owner-drawn buttons filling the frame area, and
 * returns the position of the one clicked. The kind selects which part of the shared symbol set is
 * counted, looked up and drawn. Opening the dialog sizes the cells and creates the buttons; their
 * control ids encode the position, which clicking and drawing both recover by subtracting the
 * kind's first id. Helper functions translate between positions, symbol ids and palette colours,
 * and draw a single sample.
 */
#include "palette/select_symbol_dlg.h"

#include "chart/design.h"
#include "palette/palette_colour.h"
#include "palette/symbol_cell_drawing.h"
#include "palette/symbol_grid.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "printing/output_device.h"
#include "shell/frame_commands.h"
#include "shell/main_frame.h"
#include "shell/normal_font_setter.h"

#include <algorithm>

namespace {

// Backstitch samples repeat their dashes over this many pixels.
constexpr int kSampleDashRepeat = 32;
// A French knot cell grows no larger.
constexpr int kLargestKnotCell = 98;
// The first cell id of each kind: cross stitches, knots, backstitches.
constexpr int kSelectSymbolFirstCell[3] = {2000, 3000, 4000};

// Without a symbol set, or for another kind, the count is 0 and the dialog creates no cells.
int SelectableSymbolCount(CSymbolSet* set, int kind)
{
    if (!set)
        return 0;
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return set->GetCrossStitchCount();
    case SELECT_SYMBOL_KNOT:
        return set->GetFrenchKnotCount();
    case SELECT_SYMBOL_BACKSTITCH:
        return set->GetBackstitchCount();
    default:
        return 0;
    }
}

// The pointer leads into the given colour object, so it may be used only as long as that object
// lives.
const CSymbolRef* ColourSymbol(const CPaletteColour& colour, int kind)
{
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return &colour.GetCrossStitchSymbol();
    case SELECT_SYMBOL_KNOT:
        return &colour.GetFrenchKnotSymbol();
    case SELECT_SYMBOL_BACKSTITCH:
        return &colour.GetBackstitchSymbol();
    default:
        return nullptr;
    }
}

// For a child window the menu argument of CreateWindowEx carries the control id, hence the cast.
HWND AddSelectSymbolControl(HWND dialog, const char* text, DWORD style, int x, int y, int w, int h, int id)
{
    return CreateWindowEx(0, WC_BUTTON, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog,
                          (HMENU)(INT_PTR)id, nullptr, nullptr);
}

} // namespace

// Kind 1 with position 5 gives 3005. The kinds lie 1000 apart, so positions up to 999 stay clear
// of the next kind's ids.
int SelectSymbolCellId(int kind, int position)
{
    return kSelectSymbolFirstCell[std::clamp(kind, 0, 2)] + position;
}

int GetSymbolIdAt(int kind, int position)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return -1;
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return set->GetCrossStitchId(position);
    case SELECT_SYMBOL_KNOT:
        return set->GetFrenchKnotId(position);
    case SELECT_SYMBOL_BACKSTITCH:
        return set->GetBackstitchId(position);
    default:
        return -1;
    }
}

// The reverse of GetSymbolIdAt. The fallback 0 is also the first position, so it does not tell the
// caller that nothing was looked up.
int FindSymbolPosition(int kind, int symbolId)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return 0;
    switch (kind) {
    case SELECT_SYMBOL_CROSS:
        return set->FindCrossStitchSymbol(symbolId);
    case SELECT_SYMBOL_KNOT:
        return set->FindFrenchKnotSymbol(symbolId);
    case SELECT_SYMBOL_BACKSTITCH:
        return set->FindBackstitchSymbol(symbolId);
    default:
        return 0;
    }
}

// Reads the symbol from the design's current scheme. -1 stands for no design, a colour outside
// 1..255 or an unknown kind.
int GetColourSymbolId(CDesign* design, int colour, int kind)
{
    if (!design || colour < 1 || colour > 255)
        return -1;
    const CSymbolRef* symbol = ColourSymbol(design->GetColour(design->GetChartName(), colour), kind);
    return symbol ? symbol->GetId() : -1;
}

// Returns the lowest colour carrying the symbol, or 0, which is no palette colour, when none does.
// Negative ids are turned away first because GetColourSymbolId uses -1 for no symbol and would
// otherwise match.
int FindColourWithSymbol(CDesign* design, int kind, int symbolId)
{
    if (!design || symbolId < 0)
        return 0;
    int last = std::min(design->GetLastColourIndex(), 255);
    for (int colour = 1; colour <= last; ++colour)
        if (GetColourSymbolId(design, colour, kind) == symbolId)
            return colour;
    return 0;
}

// The white background is painted before any check, so a missing symbol leaves an empty field
// rather than old pixels.
void DrawSymbolSample(HDC dc, const RECT& rect, int kind, int symbolId, COLORREF ink)
{
    COLORREF white = RGB(255, 255, 255);
    HBRUSH brush = CreateSolidBrush(white);
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
    CSymbolSet* set = GetSymbolSet();
    if (!set || symbolId < 0 || SelectableSymbolCount(set, kind) == 0)
        return;
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Crosses and knots are drawn in the largest centred square: a field of 60 by 40 gives a side
    // of 40, starting 10 pixels in from the left.
    int side = std::min(width, height);
    if (side < 1)
        return;
    int x = rect.left + (width - side) / 2;
    int y = rect.top + (height - side) / 2;
    if (kind == SELECT_SYMBOL_CROSS) {
        set->DrawCrossStitchSymbol(dc, symbolId, x, y, side, side, white, ink);
    } else if (kind == SELECT_SYMBOL_KNOT) {
        set->DrawFrenchKnotPixels(dc, symbolId, x, y, side, ink);
    } else if (kind == SELECT_SYMBOL_BACKSTITCH) {
        COutputDevice device(CDC::FromHandle(dc));
        // Backstitches use the full width instead, one pixel in from each end. The line is a
        // quarter of the height thick, but at least 1: a height of 40 gives 10.
        int middle = rect.top + height / 2;
        POINT from{rect.left + 1, middle};
        POINT to{rect.right - 1, middle};
        set->DrawBackstitchSymbolLine(&device, from, to, kSampleDashRepeat, ink, std::max(1, height / 4), symbolId, TRUE);
    }
}

// Without a parent the main window is used. The kind is clamped to 0..2, the range of the table of
// first cell ids.
CSelectSymbolDlg::CSelectSymbolDlg(CWnd* parent, int kind)
    : CHelpDialog(IDD_SELECT_SYMBOL, parent ? parent : CWnd::FromHandle(GetMainWindowHandle())),
      m_kind(std::clamp(kind, 0, 2))
{
}

// Defined here, where the header of the font setter is included, because std::unique_ptr needs the
// complete type to delete it.
CSelectSymbolDlg::~CSelectSymbolDlg() = default;

// Replaces the template's controls with its own, in this order: the layout area is measured, the
// symbols counted, the cell size found and one button created per symbol.
BOOL CSelectSymbolDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // Each pass destroys the first child still left, so the loop ends when the window has none.
    while (HWND child = ::GetWindow(m_hWnd, GW_CHILD))
        ::DestroyWindow(child);
    SetWindowText("Select Symbol");
    const int W = std::max(GetSystemCharWidth(), 1);
    const int H = std::max(GetSystemCharHeight(), 1);
    int frameWidth = GetFrameLayoutWidth(), frameHeight = GetFrameLayoutHeight();
    // Used when the frame reports no usable size, so that the grid still has an area to fill.
    if (frameWidth <= 0 || frameHeight <= 0) {
        frameWidth = 1016;
        frameHeight = 760;
    }
    const int aw = frameWidth - W;
    // With H = 16 and a frame height of 760 this gives 688; the grid starts at 64, below the
    // buttons, and has 624 pixels.
    const int ah = frameHeight - 9 * H / 2;
    AddSelectSymbolControl(m_hWnd, "Close", BS_PUSHBUTTON | WS_BORDER | WS_TABSTOP, W + 2, H, 6 * W, 2 * H,
                           SELECT_SYMBOL_CLOSE);
    AddSelectSymbolControl(m_hWnd, "Help", BS_PUSHBUTTON | WS_BORDER | WS_TABSTOP, 8 * W + 2, H, 8 * W, 2 * H, 9);
    m_count = SelectableSymbolCount(GetSymbolSet(), m_kind);
    const int left = H / 2, top = 4 * H;
    const int width = aw - left, height = ah - top;
    // Cells grow only while the grid still fits the free area.
    if (m_kind == SELECT_SYMBOL_BACKSTITCH) {
        const LineSymbolCells cells = GrowLineSymbolCells(width, height, m_count, H);
        m_cellWidth = cells.width;
        m_cellHeight = cells.height;
        m_cellsPerLine = std::max(cells.perColumn, 1);
    } else {
        int c = 10, n = 10;
        // The next size is tested before it is taken, so c stays at the last one that fits. Knot
        // cells also stop at 98. A width of 1000 with cells of 30 gives 33 per row.
        while ((m_kind != SELECT_SYMBOL_KNOT || c < kLargestKnotCell) &&
               SymbolCellsFit(c + 1, c + 1, width, height, m_count)) {
            ++c;
            n = width / c;
        }
        m_cellWidth = m_cellHeight = c;
        m_cellsPerLine = std::max(n, 1);
    }
    const int n = m_cellsPerLine;
    for (int p = 0; p < m_count; ++p) {
        // Backstitch cells run down the columns, the others along the rows. With 20 per line,
        // position 23 is column 1, row 3 for backstitches and row 1, column 3 otherwise.
        const bool columnWise = m_kind == SELECT_SYMBOL_BACKSTITCH;
        const int x = left + (columnWise ? p / n : p % n) * m_cellWidth;
        const int y = top + (columnWise ? p % n : p / n) * m_cellHeight;
        AddSelectSymbolControl(m_hWnd, "", BS_OWNERDRAW | WS_BORDER, x, y, m_cellWidth, m_cellHeight,
                               SelectSymbolCellId(m_kind, p));
    }
    MoveWindow(0, 0, frameWidth, frameHeight, TRUE);
    // Created last, when all the buttons already exist in the window.
    m_fontSetter = std::make_unique<CNormalFontSetter>(m_hWnd);
    return TRUE;
}

BOOL CSelectSymbolDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) != BN_CLICKED)
        return CHelpDialog::OnCommand(wParam, lParam);
    // Undoes SelectSymbolCellId: 3005 in a knot dialog is position 5. Close and Help fall outside
    // 0..m_count - 1 and are handled further down.
    const int position = id - SelectSymbolCellId(m_kind, 0);
    if (position >= 0 && position < m_count) {
        // The position is kept apart from the dialog's result, whose values
        // 1 and 2 would read as OK and Cancel.
        m_chosen = position;
        EndDialog(IDOK);
        return TRUE;
    }
    if (id == SELECT_SYMBOL_CLOSE) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

LRESULT CSelectSymbolDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        DrawCell(reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    // The font setter is released while the window handle it was given still exists.
    if (message == WM_DESTROY)
        m_fontSetter.reset();
    return CBaseDialog::WindowProc(message, wParam, lParam);
}

// Draws one button from its control id alone, so any repaint works without stored state. Ids
// outside the grid are ignored.
void CSelectSymbolDlg::DrawCell(DRAWITEMSTRUCT* item)
{
    CSymbolSet* set = GetSymbolSet();
    if (!item || !set)
        return;
    const int position = (int)item->CtlID - SelectSymbolCellId(m_kind, 0);
    if (position < 0 || position >= m_count)
        return;
    const int symbolId = GetSymbolIdAt(m_kind, position);
    HDC dc = item->hDC;
    const int x = item->rcItem.left, y = item->rcItem.top;
    const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0);
    if (m_kind == SELECT_SYMBOL_CROSS) {
        FillSymbolCell(dc, item->rcItem, white);
        // A margin of 2 pixels on every side: a cell of 30 leaves 26 for the symbol.
        set->DrawCrossStitchSymbol(dc, symbolId, x + 2, y + 2, m_cellWidth - 4, m_cellHeight - 4, white, black);
    } else if (m_kind == SELECT_SYMBOL_KNOT) {
        FillSymbolCell(dc, item->rcItem, white);
        DrawKnotSymbolCell(dc, x + m_cellWidth / 2, y + m_cellHeight / 2, (m_cellWidth - 2) / 3, symbolId, black);
    } else {
        const int w = m_cellWidth, h = m_cellHeight;
        FillSymbolCell(dc, RECT{x, y, x + w - 2, y + h - 2}, white);
        // The sample runs from x + 2 to x + w - 4, a length of w - 6, and the argument after the
        // end points is a third of that. A cell 96 wide gives 90 and 30.
        DrawLineSymbolSample(dc, {x + 2, y + (h - 2) / 2}, {x + w - 4, y + (h - 2) / 2}, (w - 6) / 3, black,
                             symbolId);
    }
}

// Returns the position in the grid, not a symbol id; GetSymbolIdAt converts it. The result of
// DoModal is not needed, because only a click on a cell stores a position.
int RunSelectSymbolDialog(CWnd* parent, int kind)
{
    CSelectSymbolDlg dialog(parent, kind);
    dialog.DoModal();
    return dialog.GetChosen();
}

// A negative result means that no cell was chosen, and the caller's present value is handed back
// unchanged.
int ShowSelectSymbolDialog(CWnd* parent, int kind, int current)
{
    int chosen = RunSelectSymbolDialog(parent, kind);
    return chosen >= 0 ? chosen : current;
}
