// Select Fill Style (4496): the quick way to make a library pattern the
// current fill style. The patterns of one group are shown as a scrolling
// grid of 18 samples, sorted by name, size or density; the user chooses
// how the pattern's colours and line weights are used, and OK sets the
// fill style, adds it to the pattern pad and starts the fill tool.
#pragma once

#include "foundation/base_dialog.h"
#include "motifs/fill_dialog_support.h"
#include "platform/base/cstring.h"

#include <memory>
#include <vector>

class CPatternLibrary;

constexpr UINT IDD_SELECT_FILL_STYLE = 4496;
constexpr int SELECT_SORT_LIST = 2488;
constexpr int SELECT_COLOURS_LIST = 1305;
constexpr int SELECT_LINES_LIST = 1291;
constexpr int SELECT_REPEAT_SETTINGS = 2487;
// The 18 samples, three rows of six, scroll position + 0 .. + 17.
constexpr int kSelectSampleIds[18] = {2312, 2306, 2307, 2308, 2309, 2310, 2313, 2311, 2314,
                                      2315, 2316, 2317, 2318, 2319, 2320, 2321, 2322, 2323};

// The order the dialog lists a group's patterns in: sort 0 by name, 1 by
// the area of one repeat, 2 by density (most line per cell first); equal
// keys by name.
std::vector<CString> SortPatternsOfGroup(const CPatternLibrary& library, const CString& group, int sort);

class CSelectFillStyleDlg : public CHelpDialog {
public:
    explicit CSelectFillStyleDlg(CWnd* parent);
    ~CSelectFillStyleDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    int FindSelected();
    void FillLists(int index, const CString& group, const CString& name);
    void ApplySelection();
    void SetFillStyleFromSelection();
    void ClickSample(int offset);
    void DrawSample(int offset, const DRAWITEMSTRUCT* item);
    CString ComboText(int id);

    std::unique_ptr<CPatternLibrary> m_library;
    int m_sort = 0;
    int m_colours = 0;
    int m_lineThickness = 0;
    CSampleScroller m_samples;
};
