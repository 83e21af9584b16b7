// The Palette and Chart Selection dialog: the palette files and thread
// charts a conversion matching to "Palettes and Charts" takes its colours
// from, as the selection string of the conversion settings.
#pragma once

#include "foundation/help_topic_dialog.h"
#include "platform/base/cstring.h"

class CComboBox;

constexpr UINT IDD_PALETTE_CHART_SELECTION = 410;

class CPaletteAndChartSelectionDlg : public CHelpTopicDialog {
public:
    // The caller's palette and chart lists offer the names (not owned).
    CPaletteAndChartSelectionDlg(HWND callerPalettes, HWND callerCharts, const CString& selection, CWnd* parent);

    CString m_selection;
    int m_totalColours = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void CountPaletteColours();
    void Add();
    void Remove();
    void RemoveAll();
    void FillSources(BOOL palettes, BOOL charts);

    HWND m_callerPalettes;
    HWND m_callerCharts;
    int m_focusedSource = 0; // 0 none, else the list's id
    CString m_entryPrefix;
    CString m_countFormat;
};
