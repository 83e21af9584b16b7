// The Edit Thread Charts dialog: the colours of the makers' charts as a
// grid of colour cells under a strip of maker tabs and a strip of chart
// tabs. It edits thread or fabric charts (saved to their list files) or
// chooses one colour, several colours with counts, or the parts of a
// blend, which it hands back in the caller's result column.
//
// A cell key names an entry of the current chart: column * 65536 + entry.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/windows/button.h"
#include "platform/windows/tool_tip_ctrl.h"
#include "shell/drag_drop_button.h"
#include "threads/chart_column.h"

#include <array>
#include <memory>
#include <vector>

class CEditThreadChartsDlg;
class CThreadChart;

constexpr UINT IDD_EDIT_THREAD_CHARTS = 162;
constexpr int CHART_GRID_COLUMNS = 6;
constexpr int CHART_GRID_ROWS = 35;
constexpr int CHART_FIRST_CELL_ID = 4096;
constexpr int CHART_STRIP_SIZE = 257;
constexpr int CHART_MAX_CHARTS = 200;

// One colour cell of the grid.
class CChartColourCellButton : public CDragDropButton {
public:
    explicit CChartColourCellButton(CEditThreadChartsDlg* dialog);
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

    int m_key = 0;
    int m_toolRegistered = 0;

protected:
    void OnLButtonDown(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CEditThreadChartsDlg* m_dialog;
};

// One swatch of the strip of chosen colours.
class CChartColourButton : public CButton {
public:
    COLORREF GetColour() const { return m_colour; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    COLORREF m_colour = 0;
};

class CEditThreadChartsDlg : public CHelpDialog {
public:
    CEditThreadChartsDlg(int fabric, CChartColumn* result, int addColours, int edit, int correctedColours, int blend,
                         int addBlend, CWnd* parent);
    ~CEditThreadChartsDlg() override;

    // The remembered chart and thread number of the next dialog, and the
    // chart order setting read at start.
    static CString& RememberedChart();
    static CString& RememberedNumber();
    static int& ChartOrder();

    CString GetModeCaption() const;

    // Charts.
    void LoadChartList();
    void PrepareChart(int index);
    int GetChartCount() const { return (int)m_charts.size(); }
    CThreadChart* GetChart(int index);
    CThreadChart* GetCurrentChart() { return m_current; }
    int GetTabChartIndex();
    void FillChartTabs(BOOL rebuildMakers, BOOL initial);
    CString GetMakerTabText();
    void OnSelectChartTab();
    void OnSelectMakerTab();
    void UpdateInfoLines();
    void UpdateSaveButtons();
    void AskSaveChangedCharts();
    void OnOkButton();
    void OnSave();
    void OnSaveAll();
    void OnSortChart();
    void DoPrintChart();
    void OnSymbols();
    void OnSetupCharts();

    // The grid (chart_colour_grid.cpp).
    void BuildGridControls();
    void LayoutGrid();
    int GetMaxFirstColumn();
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnCellClick(int key);
    void OnCellDoubleClick(int key);
    int IsCellHighlighted(int key);
    void InvalidateCell(int key);
    int GetCellControlId(int key);
    BOOL IsValidCell(int key);
    static void SplitCellKey(int key, int* column, int* entry);
    CString GetCellLabel(int key);
    CString GetCellNumber(int key);
    CString GetCellChartName(int key);
    COLORREF GetEntryCorrectedRgb(int key);
    COLORREF GetCellSlotColour(int controlId) const;
    void UpdateSelectionStrip(int key, int count);
    void OnNumbersKillFocus();
    // While a thread number is typed: the entry of that number is brought
    // into view and highlighted.
    void OnNumbersTyped();
    void OnCellDropped();
    // The clipboard of the cell commands: filled with one entry of the
    // current chart, pasted in front of an entry of the current chart.
    void FillClipboard(const CChartEntry& entry);
    void PasteClipboard(int column, int entry);
    CButtonDragRecord& GetDragRecord() { return m_drag; }
    CChartColourCellButton* GetCell(int screenColumn, int row);
    CChartColourButton* GetStripButton(int i) { return m_strip[(size_t)i].get(); }
    int GetStripCount() const { return m_stripCount; }
    int GetVisibleRows() const { return m_visibleRows; }
    int GetVisibleColumns() const { return m_visibleColumns; }
    int GetSelectedKey() const { return m_selectedKey; }

    // Editing (chart_editing_commands.cpp).
    void ShowCellMenu(int x, int y);
    void UpdateControlStates();
    void UpdateColourEdits(BOOL fromRgb);
    // The colour into the red, green and blue edits, the others and the
    // selected cell brought in line with them.
    void ShowColourInEdits(COLORREF rgb);
    void OnColourEditKillFocus(int id);
    void OnColourSpin(int id, int delta);
    void OnDefineColour();
    void OnEditNames();
    void OnAddColoursButton();
    void RunChartCommand(int id);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Spreads the dialog over the main frame's client area: the tabs grow,
    // the controls right of them move along, those below move down and
    // stretch.
    void FitToMainFrame();
    void HideControl(int id);
    void DeleteCharts();
    // The selected entry of the current chart, when it exists.
    bool SelectedEntry(int* column, int* entry);
    // A chart column left without entries disappears into its neighbour.
    void ApplyEmptyColumnRule(int column);
    RECT GridArea();
    int TextHeight();
    void SetText(int id, const CString& text);
    CString GetText(int id);

    CButtonDragRecord m_drag;
    CToolTipCtrl m_toolTip;
    int m_fabric;
    int m_lastCellWidth = -1;
    int m_lastCellHeight = -1;
    int m_selectedKey = -1;
    // The entry the typed number names, highlighted until it is chosen
    // (choose-many modes).
    int m_foundKey = -1;
    int m_correctedColours;
    int m_edit;
    int m_addColours;
    int m_blend;
    int m_addBlend;
    int m_multiSelect;
    std::vector<std::unique_ptr<CThreadChart>> m_charts;
    std::vector<int> m_loaded;
    std::vector<int> m_orderState;
    CThreadChart* m_current = nullptr;
    int m_visibleRows = CHART_GRID_ROWS;
    int m_visibleColumns = CHART_GRID_COLUMNS;
    std::array<std::array<std::unique_ptr<CChartColourCellButton>, CHART_GRID_ROWS>, CHART_GRID_COLUMNS> m_cells;
    std::array<CStatic, CHART_GRID_COLUMNS> m_titles;
    std::array<std::unique_ptr<CChartColourButton>, CHART_STRIP_SIZE> m_strip;
    int m_stripCount = 0;
    CChartColumn m_clipboard;
    // The chart the clipboard's entries come from (its list file) and its
    // equivalent charts, which give their equivalents' places.
    CString m_clipboardFile;
    CStringArray m_clipboardCharts;
    CChartColumn* m_result;
    // The colour of each grid slot (row * 6 + screen column).
    std::array<COLORREF, CHART_GRID_COLUMNS * CHART_GRID_ROWS> m_slots{};
    bool m_gridBuilt = false;
    bool m_numbersGuard = false;

    friend class CChartColourCellButton;
};
