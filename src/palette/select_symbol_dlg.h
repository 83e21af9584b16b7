// The symbol chooser: the modal "Select Symbol" dialog with a grid of the
// program's symbols of one kind, built at run time on the blank template
// over the main window, and the translations between a palette colour,
// its symbol id and a position in the symbol set's lists.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/windows_types.h"

#include <memory>

class CDesign;
class CNormalFontSetter;

// Symbol kinds of the chooser: 0 cross stitch, 1 French knot, 2 backstitch.
constexpr int SELECT_SYMBOL_CROSS = 0;
constexpr int SELECT_SYMBOL_KNOT = 1;
constexpr int SELECT_SYMBOL_BACKSTITCH = 2;

// The position of the clicked symbol in the kind's list, or current when
// the dialog is closed without a choice.
int ShowSelectSymbolDialog(CWnd* parent, int kind, int current);
// The clicked position, or -1 when the dialog is closed without a choice.
int RunSelectSymbolDialog(CWnd* parent, int kind);
// The control id of the cell of the symbol at position in the kind's list.
int SelectSymbolCellId(int kind, int position);

// Draws symbol id of the kind from the symbol set into the rectangle,
// ink on white.
void DrawSymbolSample(HDC dc, const RECT& rect, int kind, int symbolId, COLORREF ink);

// The symbol id a palette colour of the design's current scheme has for
// the kind; -1 for no colour.
int GetColourSymbolId(CDesign* design, int colour, int kind);
// The lowest palette colour whose symbol of the kind is symbolId; 0 when
// no colour has it.
int FindColourWithSymbol(CDesign* design, int kind, int symbolId);
// List position <-> symbol id in the symbol set; -1 for an id outside the
// list, position 0 for an id no symbol has.
int GetSymbolIdAt(int kind, int position);
int FindSymbolPosition(int kind, int symbolId);

class CSelectSymbolDlg : public CHelpDialog {
public:
    CSelectSymbolDlg(CWnd* parent, int kind);
    ~CSelectSymbolDlg() override;

    int GetKind() const { return m_kind; }
    // The clicked position, -1 while none was clicked (the caller keeps its
    // current one).
    int GetChosen() const { return m_chosen; }
    int GetSymbolCount() const { return m_count; }
    // The grid: cell width and height, and cells a row (a column for
    // backstitches).
    int GetCellWidth() const { return m_cellWidth; }
    int GetCellHeight() const { return m_cellHeight; }
    int GetCellsPerLine() const { return m_cellsPerLine; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void DrawCell(DRAWITEMSTRUCT* item);

    int m_kind;
    int m_chosen = -1;
    int m_count = 0;
    int m_cellWidth = 10;
    int m_cellHeight = 10;
    int m_cellsPerLine = 10;
    std::unique_ptr<CNormalFontSetter> m_fontSetter;
};

constexpr UINT IDD_SELECT_SYMBOL = 144;
constexpr int SELECT_SYMBOL_CLOSE = 12;
