// Edit Conversion Charts: the colours of one chart, twenty at a time, with
// their equivalent numbers in a second chart, both colours as swatches;
// the table can go to the clipboard and OK writes the charts back.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/windows/button.h"
#include "threads/chart_dialog_controls.h"
#include "threads/registered_charts.h"

#include <array>
#include <vector>

class CEditConversionChartsDlg;
class CThreadChart;

// A swatch of the dialog's swatch colours: a white frame around the entry.
class CConversionColourButton : public CButton {
public:
    void SetPaletteIndex(int index) { m_paletteIndex = index; }
    void SetOwner(CEditConversionChartsDlg* dialog) { m_owner = dialog; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;

private:
    int m_paletteIndex = 0;
    CEditConversionChartsDlg* m_owner = nullptr;
};

class CEditConversionChartsDlg : public CScrolledRowsDialog {
public:
    static constexpr int kVisibleRows = 20;

    explicit CEditConversionChartsDlg(CWnd* parent);
    ~CEditConversionChartsDlg() override;

    COLORREF GetSwatchColour(int index) const;
    int GetRowCount() const { return m_numbers.GetSize(); }
    // The lines Copy to Clipboard puts there; empty without a valid pair.
    CStringArray* BuildClipboardLines(CStringArray* lines);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void StoreVisibleRows() override;
    void ShowScrolledRows() override;

private:
    BOOL HasValidPair() const;
    void UpdateControls();
    void RebuildRows();
    void LoadVisibleRows();
    void ShowTexts();
    void WriteBackEquivalents();
    void RefreshSwatches();
    void OnListChange();

    CRegisteredCharts m_charts;
    CStringArray m_numbers;
    CStringArray m_equivalents;
    // Row position to row index: the rows in the order shown.
    std::vector<int> m_rowOrder;
    int m_colourChart = -1;
    int m_conversionChart = -1;
    std::array<CConversionColourButton, kVisibleRows> m_sourceSwatches;
    std::array<CConversionColourButton, kVisibleRows> m_equivalentSwatches;
    std::array<COLORREF, 2 * kVisibleRows> m_swatchColours{};
    std::array<CString, kVisibleRows> m_editTexts;
    std::array<CString, kVisibleRows> m_labelTexts;
    bool m_showing = false;
};

constexpr UINT IDD_EDIT_CONVERSION_CHARTS = 188;
