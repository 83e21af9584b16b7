// The Symbols and Threads dialog: the colours of the active design in rows
// (thread numbers per key chart, own name, swatch, symbol of one stitch
// kind) beside a grid of every symbol of that kind. Built at run time on
// the blank template; whenever its structure changes it ends with 2 and
// the main frame opens it again (message 1290).
#pragma once

#include "palette/symbol_rows_dialog.h"

#include <vector>

class CColourKeyTable;

// Opens the dialog with firstRow colours scrolled off; 1 after OK. After
// Cancel the colours are those of the opening.
int ShowSymbolsAndThreads(int firstRow, BOOL threadNamesMode);
// The colour's row is on the page last shown (the symbol colour cycle of
// a reassignment reads this).
BOOL IsSymbolDialogRowShown(int colour);
// The program-wide state of the dialog back to that of the start.
void ResetSymbolsAndThreadsState();

class CSymbolsThreadsDlg : public CSymbolRowsDialog {
public:
    CSymbolsThreadsDlg(CWnd* parent, CColourKeyTable* table) : CSymbolRowsDialog(parent), m_table(table) {}

    int GetCurrentColour() const { return m_current; }
    // Layout values, for the tests: grid cell size (and height of
    // backstitch cells), cells per row (per column for lines).
    int GetCellSize() const { return m_grid.GetCellWidth(); }
    int GetCellsPerLine() const { return m_grid.GetCellsPerLine(); }

protected:
    void Build(bool rowsOnly) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Row {
        int colour;
        int y;
    };
    void Scroll(int code, int position);
    void DrawItem(DRAWITEMSTRUCT* item);
    void DrawRow(HDC dc, int colour, const RECT& area);
    void DrawCell(HDC dc, int position, const RECT& rect);
    void PaintSwatches(HDC dc);
    void RedrawRow(int colour);
    void RedrawCellOf(int colour);
    int SymbolIdOf(int colour);
    int CellIdOf(int symbolId) const;
    void StoreEdit(int id);

    CColourKeyTable* m_table;
    int m_xe = 0;
    int m_listedCount = 0;
    std::vector<Row> m_shownRows;
};
