// The Symbols and Threads dialog: the colours of the active design in rows
// (thread numbers per key chart, own name, swatch, symbol of one stitch
// kind) beside a grid of every symbol of that kind. Built at run time on
// the blank template; whenever its structure changes it ends with 2 and
// the main frame opens it again (message 1290).
#pragma once

#include "foundation/base_dialog.h"
#include "palette/symbol_grid.h"

#include <memory>
#include <vector>

class CColourKeyTable;
class CNormalFontSetter;

// Opens the dialog with firstRow colours scrolled off; 1 after OK. After
// Cancel the colours are those of the opening.
int ShowSymbolsAndThreads(int firstRow, BOOL threadNamesMode);
// The colour's row is on the page last shown (the symbol colour cycle of
// a reassignment reads this).
BOOL IsSymbolDialogRowShown(int colour);
// The program-wide state of the dialog back to that of the start.
void ResetSymbolsAndThreadsState();

class CSymbolsThreadsDlg : public CBaseDialog {
public:
    CSymbolsThreadsDlg(CWnd* parent, CColourKeyTable* table);
    ~CSymbolsThreadsDlg() override;

    int GetCurrentColour() const { return m_current; }
    // Layout values, for the tests: rows on the page, grid cell size (and
    // height of backstitch cells), cells per row (per column for lines).
    int GetRowsOnPage() const { return m_rows; }
    int GetCellSize() const { return m_grid.GetCellWidth(); }
    int GetCellsPerLine() const { return m_grid.GetCellsPerLine(); }
    // The dialog ended itself to be built again (a change of kind or of
    // the charts shown), not because it was cancelled or closed.
    bool WantsRebuild() const { return m_rebuild; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    struct Row {
        int colour;
        int y;
    };
    void Build(bool rowsOnly);
    void Scroll(int code, int position);
    void DrawItem(DRAWITEMSTRUCT* item);
    void DrawRow(HDC dc, int colour, const RECT& area);
    void DrawCell(HDC dc, int position, const RECT& rect);
    void PaintSwatches(HDC dc);
    void Redraw(int id);
    void RedrawRow(int colour);
    void RedrawCellOf(int colour);
    int SymbolIdOf(int colour);
    int CellIdOf(int symbolId) const;
    void StoreEdit(int id);
    void EndWith(int result);

    CColourKeyTable* m_table;
    bool m_rebuild = false;
    std::unique_ptr<CNormalFontSetter> m_fontSetter;
    // Layout units of the run.
    int W = 8, H = 16, R = 24, S = 24, C = 0, T = 0, aw = 0, ah = 0;
    int m_listTop = 0;
    int m_xe = 0;
    int m_gx = 0;
    int m_rows = 0;
    CSymbolGrid m_grid;
    int m_current = 0;
    int m_listedCount = 0;
    std::vector<Row> m_shownRows;
};
