// What the Symbols and Threads dialog and the chart symbols dialog share:
// their three symbol kinds (the ids of the kind radio buttons), the grid of
// every symbol of the kind beside their rows, a row's symbol, the kind
// radio buttons, and the paging of the rows.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

constexpr int SYMBOL_KIND_CROSS_STITCHES = 14;
constexpr int SYMBOL_KIND_LINES = 15;
constexpr int SYMBOL_KIND_FRENCH_KNOTS = 17;

// The symbol set's count of symbols of the kind and the id at a place in
// it; 0 and -1 without a symbol set.
int CountSymbolsOfKind(int kind);
int SymbolIdOfKindAt(int kind, int position);

// A visible child control of the dialog.
HWND AddSymbolDialogControl(HWND dialog, const char* className, const char* text, DWORD style, int x, int y, int w,
                            int h, int id);

// Whether count cells of w by h fit into an area of width by height.
bool SymbolCellsFit(int w, int h, int width, int height, int count);
// Line symbol cells laid out in columns: from 12 by 1 they grow 12 wider
// and one taller at a time while they fit and are lower than twice the
// character height.
struct LineSymbolCells {
    int width = 12;
    int height = 1;
    int perColumn = 10;
};
LineSymbolCells GrowLineSymbolCells(int width, int height, int count, int charHeight);

class CSymbolGrid {
public:
    // Lays out cells for every symbol of the kind in the area and makes
    // their owner-drawn buttons, ids firstId + place. Cross stitch cells
    // grow from 10 pixels while the grid fits, then snap to the symbol
    // bitmaps' sizes, in rows; knot cells grow up to twice the rows' symbol
    // width; line cells grow 12 pixels wider and one taller at a time up to
    // twice the character height, in columns. Cells never grow beyond the
    // area, so an empty symbol list cannot grow them without end.
    void Build(HWND dialog, int kind, RECT area, int charHeight, int rowSymbolWidth, int firstId);
    // The cell of the symbol at the place, on white when no entry uses the
    // symbol, yellow for one, red for more.
    void DrawCell(HDC dc, int position, const RECT& rect, int users) const;

    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    // Cells per row; per column for lines.
    int GetCellsPerLine() const { return m_cellsPerLine; }

private:
    int m_kind = SYMBOL_KIND_CROSS_STITCHES;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    int m_cellsPerLine = 1;
};

// A row's symbol in ink on the area of width by height at (x, y), and the
// frame that marks the current row's.
void DrawRowSymbol(HDC dc, int kind, int symbolId, int x, int y, int width, int height, COLORREF ink);
void FrameRowSymbol(HDC dc, int x, int y, int width, int height);

// The three kind radio buttons, one under another from the top, the kind's
// checked.
void AddSymbolKindButtons(HWND dialog, const CString& crossStitchText, int kind, int x, int charWidth,
                          int charHeight);

// The first row shown after a scroll bar action on rows per page, within
// 0..maximum.
int ScrolledFirstRow(int code, int position, int first, int rows, int maximum);
