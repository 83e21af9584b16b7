/*
 * Lays out, creates and paints symbol cells for dialogs that make their controls at run time.
 * Build counts the symbols of a kind in the shared symbol set, picks a cell size for the area and
 * creates one owner-drawn button per symbol. DrawCell paints such a button from its position with
 * the kind and cell size that Build stored, so Build has to run first. The symbol set is fetched
 * afresh on each use and may be absent, which leaves the grid without cells. The free functions
 * serve the rows beside the grid.
 */
#include "palette/symbol_grid.h"

#include "chart/line_stitch_names.h"
#include "foundation/scroll_step.h"
#include "palette/symbol_cell_drawing.h"
#include "palette/symbol_set.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"

#include <algorithm>

int CountSymbolsOfKind(int kind)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return 0;
    switch (kind) {
    case SYMBOL_KIND_LINES: return set->GetBackstitchCount();
    case SYMBOL_KIND_FRENCH_KNOTS: return set->GetFrenchKnotCount();
    default: return set->GetCrossStitchCount();
    }
}

// The position is an index in list order, not an id. The set's getters also give -1 for a position
// outside the list.
int SymbolIdOfKindAt(int kind, int position)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return -1;
    switch (kind) {
    case SYMBOL_KIND_LINES: return set->GetBackstitchId(position);
    case SYMBOL_KIND_FRENCH_KNOTS: return set->GetFrenchKnotId(position);
    default: return set->GetCrossStitchId(position);
    }
}

HWND AddSymbolDialogControl(HWND dialog, const char* className, const char* text, DWORD style, int x, int y, int w,
                            int h, int id)
{
    // For a child window the menu parameter carries the control id; the cast through INT_PTR
    // widens it to pointer size first.
    return CreateWindowEx(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, dialog, (HMENU)(INT_PTR)id,
                          nullptr, nullptr);
}

bool SymbolCellsFit(int w, int h, int width, int height, int count)
{
    // Only whole cells count: 12 by 12 cells in an area of 100 by 50 give 8 * 4 = 32 places. With
    // a count of 0 the product test always holds, so the size tests are what end the growing
    // loops. w and h must be positive, as they divide.
    return width >= 1 && height >= 1 && w <= width && h <= height && (width / w) * (height / h) >= count;
}

LineSymbolCells GrowLineSymbolCells(int width, int height, int count, int charHeight)
{
    LineSymbolCells cells;
    // Each step is tested before it is taken. With a character height of 16 and enough room, 31
    // steps lead from 12 by 1 to 384 by 32. If not even the first step fits, the defaults stay,
    // perColumn included.
    while (cells.height < 2 * charHeight && SymbolCellsFit(cells.width + 12, cells.height + 1, width, height, count)) {
        cells.width += 12;
        cells.height += 1;
        cells.perColumn = height / cells.height;
    }
    return cells;
}

void CSymbolGrid::Build(HWND dialog, int kind, RECT area, int charHeight, int rowSymbolWidth, int firstId)
{
    m_kind = kind;
    const int count = CountSymbolsOfKind(kind);
    const int width = area.right - area.left, height = area.bottom - area.top;
    auto fits = [&](int w, int h) { return SymbolCellsFit(w, h, width, height, count); };
    if (kind == SYMBOL_KIND_CROSS_STITCHES) {
        int c = 10;
        // Tests one pixel more than c, so c ends as the largest size that fits, or stays 10 when
        // 11 is already too large.
        while (fits(c + 1, c + 1))
            ++c;
        // Symbols are drawn at their own bitmap sizes: 16, 24, 32 or 64.
        if (c >= 18 && c <= 25)
            c = 18;
        else if (c >= 26 && c <= 33)
            c = 26;
        else if (c >= 36 && c <= 65)
            c = 34;
        else if (c >= 66)
            c = 66;
        // The snapped sizes are a bitmap size plus 2, for the one-pixel inset on each side in
        // DrawCell. Snapping never enlarges c (30 becomes 26, 50 becomes 34), so the grid still
        // fits.
        m_cellWidth = m_cellHeight = c;
        m_cellsPerLine = std::max(width / c, 1);
    } else if (kind == SYMBOL_KIND_LINES) {
        const LineSymbolCells cells = GrowLineSymbolCells(width, height, count, charHeight);
        m_cellWidth = cells.width;
        m_cellHeight = cells.height;
        m_cellsPerLine = std::max(cells.perColumn, 1);
    } else {
        int c = 10;
        while (c < 2 * rowSymbolWidth && fits(c + 1, c + 1))
            ++c;
        m_cellWidth = m_cellHeight = c;
        m_cellsPerLine = std::max(height / c, 1);
    }
    // Each branch keeps this at 1 or more, because the loop divides by it.
    const int n = m_cellsPerLine;
    const bool lines = kind == SYMBOL_KIND_LINES;
    for (int p = 0; p < count; ++p) {
        // Lines fill columns downwards, the other kinds fill rows. With 10 cells per line,
        // position 23 is column 2, row 3 for lines and column 3, row 2 otherwise.
        const int x = area.left + (lines ? p / n : p % n) * m_cellWidth;
        const int y = area.top + (lines ? p % n : p / n) * m_cellHeight;
        // The id carries the position: subtracting firstId gives back what DrawCell expects. The
        // ids from firstId to firstId + count - 1 must be free in the dialog.
        AddSymbolDialogControl(dialog, WC_BUTTON, "", BS_OWNERDRAW | (lines ? 0 : WS_BORDER), x, y, m_cellWidth,
                               m_cellHeight, firstId + p);
    }
}

void CSymbolGrid::DrawCell(HDC dc, int position, const RECT& rect, int users) const
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return;
    const int symbolId = SymbolIdOfKindAt(m_kind, position);
    const COLORREF usage = users == 0 ? RGB(255, 255, 255) : users == 1 ? RGB(255, 255, 0) : RGB(255, 0, 0);
    const int x = rect.left, y = rect.top;
    const int w = m_cellWidth, h = m_cellHeight;
    if (m_kind == SYMBOL_KIND_CROSS_STITCHES) {
        FillSymbolCell(dc, rect, usage);
        set->DrawCrossStitchSymbol(dc, symbolId, x + 1, y + 1, w - 2, h - 2, usage, RGB(0, 0, 0));
    } else if (m_kind == SYMBOL_KIND_FRENCH_KNOTS) {
        FillSymbolCell(dc, rect, usage);
        DrawKnotSymbolCell(dc, x + w / 2, y + h / 2, (w - 2) / 3, symbolId, RGB(0, 0, 0));
    } else {
        // The fill stops two pixels short at the right and bottom, which separates the borderless
        // line cells. A cell of 120 by 10 is filled 118 by 8, with the line from 2 to 116 at
        // height 4.
        FillSymbolCell(dc, RECT{x, y, x + w - 2, y + h - 2}, usage);
        DrawLineSymbolSample(dc, {x + 2, y + (h - 2) / 2}, {x + w - 4, y + (h - 2) / 2}, (w - 6) / 3, RGB(0, 0, 0),
                             symbolId);
    }
}

void DrawRowSymbol(HDC dc, int kind, int symbolId, int x, int y, int width, int height, COLORREF ink)
{
    if (kind == SYMBOL_KIND_CROSS_STITCHES) {
        if (CSymbolSet* set = GetSymbolSet())
            set->DrawCrossStitchSymbol(dc, symbolId, x + 1, y + 1, width - 2, height - 2, RGB(255, 255, 255), ink);
    } else if (kind == SYMBOL_KIND_LINES) {
        DrawLineSymbolSample(dc, {x + 2, y + height / 2}, {x + width - 2, y + height / 2}, width - 4, ink, symbolId);
    } else {
        DrawKnotSymbolCell(dc, x + width / 2, y + height / 2, (height - 2) / 3, symbolId, ink);
    }
}

void FrameRowSymbol(HDC dc, int x, int y, int width, int height)
{
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(dc, pen);
    // The null brush keeps the rectangle hollow, so a symbol already drawn there stays visible.
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, x + 1, y + 1, x + width - 1, y + height - 1);
    // Both old objects go back first, since a pen must not be deleted while it is selected into a
    // device context. The stock brush needs no deletion.
    SelectObject(dc, oldBrush);
    SelectObject(dc, old);
    DeleteObject(pen);
}

void AddSymbolKindButtons(HWND dialog, const CString& crossStitchText, int kind, int x, int charWidth, int charHeight)
{
    const int W = charWidth, H = charHeight;
    // The button ids are the kind constants themselves, so the command id of a click is already
    // the new kind.
    const struct {
        int id;
        CString text;
        int width;
    } kinds[] = {{SYMBOL_KIND_CROSS_STITCHES, crossStitchText, 13 * W},
                 {SYMBOL_KIND_LINES, GetLineStitchTerm(TRUE), 13 * W},
                 {SYMBOL_KIND_FRENCH_KNOTS, "French Knots/Beads", 15 * W}};
    // WS_GROUP on the first button alone puts the three into one group, in which checking one
    // clears the others. Their tops lie at H, 3H and 5H.
    for (int i = 0; i < 3; ++i) {
        HWND radio = AddSymbolDialogControl(dialog, WC_BUTTON, kinds[i].text,
                                            BS_AUTORADIOBUTTON | WS_TABSTOP | (i == 0 ? WS_GROUP : 0), x,
                                            H * (1 + 2 * i), kinds[i].width, 3 * H / 2 + 2, kinds[i].id);
        ::SendMessage(radio, BM_SETCHECK, kinds[i].id == kind ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

// With 20 rows a page step moves the list by 18. An action for which ScrollStepTarget gives no
// target leaves first as it is.
int ScrolledFirstRow(int code, int position, int first, int rows, int maximum)
{
    // A page keeps two rows of the last one in sight; the rows are rebuilt
    // only when the thumb is let go.
    return ScrollStepTarget(code, first, position, {1, rows - 2, 0, maximum, false}).value_or(first);
}
