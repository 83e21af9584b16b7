// The base of the Symbols and Threads dialog and the chart symbols dialog:
// both are made at run time on the blank template, as large as the main
// frame, with rows of colours down the left and the grid of every symbol
// of one kind beside them. Whenever their structure changes they end with
// 2, for the main frame to open them again.
#pragma once

#include "foundation/base_dialog.h"
#include "palette/symbol_grid.h"

#include <functional>
#include <memory>

class CNormalFontSetter;

class CSymbolRowsDialog : public CHelpDialog {
public:
    explicit CSymbolRowsDialog(CWnd* parent);
    ~CSymbolRowsDialog() override;

    int GetRowsOnPage() const { return m_rows; }
    // The dialog ended itself to be built again, not because it was
    // cancelled or closed.
    bool WantsRebuild() const { return m_rebuild; }

protected:
    BOOL OnInitDialog() override;
    // Makes the controls; rowsOnly makes only those of the rows' page.
    virtual void Build(bool rowsOnly) = 0;

    // The layout units of the run from the system font: character width W
    // and height H, row height R, row symbol width S (four rows' heights
    // for lines), name and number column widths C and T in characters; the
    // dialog titled and sized to the frame unless rowsOnly; the area aw by
    // ah left for the controls.
    void SetUpUnits(int kind, int nameChars, int numberChars, const char* title, bool rowsOnly);
    // The rows' scroll bar at x, from the list's top down the page.
    void AddRowsScrollBar(int x, int id, int maximum, int first);
    // OK, Cancel and Help one under another at x.
    void AddEndButtons(int x, int width);
    // OK, Cancel, Help and a kind button: TRUE when the command was one of
    // them. A new kind ends the dialog to be built again from the first row.
    BOOL OnSymbolDialogCommand(int id, int& kind, int& firstRow);
    // The page of rows made again after a scroll, the controls of the old
    // page destroyed first.
    void RebuildRows(const std::function<bool(int id)>& isRowControl);
    void Redraw(int id);
    void EndWith(int result);

    std::unique_ptr<CNormalFontSetter> m_fontSetter;
    int W = 8, H = 16, R = 24, S = 24, C = 0, T = 0, aw = 0, ah = 0;
    int m_listTop = 0;
    int m_gx = 0;
    int m_rows = 0;
    CSymbolGrid m_grid;
    int m_current = 0;

private:
    bool m_rebuild = false;
};
