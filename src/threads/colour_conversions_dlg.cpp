/*
 * Fills in missing thread numbers for one target chart across the colours of the active document.
 * The dialog lists the charts and passes the chosen name to GenerateApproximations, which can also
 * be called directly. That method reads the chart entries, loads the target, and walks the colour
 * table; each colour lacking a number gets a stored equivalent from its source chart or, unless it
 * is a blend, the nearest target colour. Chart files are loaded when first needed and kept for the
 * rest of the run.
 */
#include "threads/colour_conversions_dlg.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/progress_windows.h"
#include "palette/blend_names.h"
#include "palette/palette_bar.h"
#include "palette/palette_colour.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "shell/info_bar_refresh.h"
#include "threads/chart_registry.h"
#include "threads/chart_dialog_controls.h"
#include "threads/thread_chart.h"
#include "threadusage/colour_key_table.h"

#include <memory>
#include <vector>

namespace {

constexpr int kChartCombo = 1073;
constexpr int kMaxListCharts = 200;

// The items of the current chart list (or the bead list), read without
// their list files.
void ReadChartList(std::vector<std::unique_ptr<CThreadChart>>& charts)
{
    // Appends to the vector and stops at the first entry that cannot be read, so a second call in
    // bead mode puts the bead charts after the thread charts.
    for (int i = 0; i < kMaxListCharts; ++i) {
        auto chart = std::make_unique<CThreadChart>();
        if (!chart->ReadMenuEntry(i))
            return;
        charts.push_back(std::move(chart));
    }
}

// The equivalent of a number of the source chart in the target chart;
// empty when the source chart does not list the number or holds no
// equivalent.
CString EquivalentOf(CThreadChart& source, const CString& number, const CString& target)
{
    int column = 0, index = 0;
    if (!source.FindByNumber(number, &column, &index))
        return CString();
    return source.GetEquivalent(column, index, source.FindOrAddEquivalentChart(target));
}

} // namespace

CColourConversionsDlg::CColourConversionsDlg(int mode, CWnd* parent) : CHelpDialog(189, parent), m_mode(mode) {}

BOOL CColourConversionsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    std::vector<std::unique_ptr<CThreadChart>> charts;
    ReadChartList(charts);
    if (m_mode != 0) {
        // The bead mode is a shared switch that decides which list is read, so it is turned off
        // again straight after the read.
        SetBeadChartMode(TRUE);
        ReadChartList(charts);
        SetBeadChartMode(FALSE);
    }
    for (const auto& chart : charts)
        ::SendDlgItemMessage(m_hWnd, kChartCombo, CB_ADDSTRING, 0, (LPARAM)(const char*)chart->GetName());
    return TRUE;
}

void CColourConversionsDlg::OnOK()
{
    // With nothing chosen the index is -1, and OK just closes the dialog.
    if ((int)::SendDlgItemMessage(m_hWnd, kChartCombo, CB_GETCURSEL, 0, 0) >= 0)
        GenerateApproximations(SelectedComboText(m_hWnd, kChartCombo), TRUE);
    EndDialog(IDOK);
}

void CColourConversionsDlg::GenerateApproximations(const CString& chart, BOOL showProgress)
{
    std::unique_ptr<CStatusWnd> status;
    if (showProgress)
        status = std::make_unique<CStatusWnd>("Chart Approximations", "Generating Approximations", this);

    std::vector<std::unique_ptr<CThreadChart>> charts;
    ReadChartList(charts);
    // Marks the boundary in the vector: positions below it are thread charts, the rest bead
    // charts.
    const int threadCharts = (int)charts.size();
    if (m_mode != 0) {
        SetBeadChartMode(TRUE);
        ReadChartList(charts);
        SetBeadChartMode(FALSE);
    }
    int target = -1;
    for (int i = 0; i < threadCharts; ++i)
        if (charts[(size_t)i]->GetName().CompareNoCase(chart) == 0)
            target = i;
    // Bead charts are searched only if no thread chart has the name, so a thread chart wins when
    // both lists contain it. Case is ignored.
    if (target < 0)
        for (int i = threadCharts; i < (int)charts.size(); ++i)
            if (charts[(size_t)i]->GetName().CompareNoCase(chart) == 0)
                target = i;
    CTavelDoc* document = GetActiveDocument();
    if (target < 0 || !document)
        return;
    const bool beadTarget = target >= threadCharts;
    std::vector<bool> loaded(charts.size(), false);
    if (beadTarget) {
        SetBeadChartMode(TRUE);
        // List indexes start at 0 in each mode: with 12 thread charts, position 14 is bead chart
        // 2.
        charts[(size_t)target]->LoadByIndex(target - threadCharts);
        SetBeadChartMode(FALSE);
    } else {
        charts[(size_t)target]->LoadByIndex(target);
    }
    loaded[(size_t)target] = true;
    // Stays valid through the loop, because the vector no longer changes and the chart lives on
    // the heap.
    const CThreadChart& targetChart = *charts[(size_t)target];

    CColourKeyTable table(document, 0);
    table.Build(TRUE, TRUE, FALSE);
    const int rows = table.GetRowCount();
    // Row 0 is skipped, so the progress line counts from 1 to rows - 1.
    for (int r = 1; r < rows; ++r) {
        if (status) {
            CString line;
            line.Format("Colour %d of %d", r, rows - 1);
            status->SetLine2(line);
        }
        const int index = table.GetRowColour(r);
        CPaletteColour& entry = document->GetColourRef(document->GetChartName(), index);
        CString existing;
        // An existing number in the target chart is never overwritten.
        if (!entry.GetThreadNumber(&existing, chart)->IsEmpty())
            continue;
        // Beads are matched only to bead charts and threads only to thread charts.
        if (IsBeadColour(index) != (beadTarget ? TRUE : FALSE))
            continue;
        CString number, chartName;
        entry.GetFirstThreadNumber(&number);
        entry.GetFirstChartName(&chartName);
        if (status)
            status->SetLine3(chartName + ": " + number);

        // Only thread charts are searched, by exact name. A colour from any other chart keeps -1
        // and takes the nearest target colour.
        int source = -1;
        for (int i = 0; i < threadCharts && source < 0; ++i)
            if (charts[(size_t)i]->GetName() == chartName)
                source = i;
        CString found;
        if (source >= 0) {
            CThreadChart& sourceChart = *charts[(size_t)source];
            // Several colours often share a source chart, so its list file is read once and
            // remembered.
            if (!loaded[(size_t)source]) {
                sourceChart.LoadByIndex(source);
                loaded[(size_t)source] = true;
            }
            if (entry.GetBlendCount() < 2) {
                // A stored equivalent is preferred; the nearest colour is used only when there is
                // none.
                found = EquivalentOf(sourceChart, number, chart);
                if (found.IsEmpty())
                    found = targetChart.FindNearestNumber(entry.GetChartRgb(""));
            } else {
                // A blend converts component by component: each component
                // the source chart lists adds its equivalent, after " + "
                // once something stands before it; a component the chart
                // does not list adds nothing, and no nearest colour is
                // sought for a blend.
                CString full;
                entry.GetFirstThreadFullNumber(&full);
                CStringArray parts;
                SplitBlendName(full, parts);
                for (int p = 0; p < parts.GetSize(); ++p) {
                    int column = 0, row = 0;
                    if (!sourceChart.FindByNumber(parts[p], &column, &row))
                        continue;
                    // With components A, B and C where B is not listed, the result is A's
                    // equivalent, " + " and C's.
                    if (!found.IsEmpty())
                        found += " + ";
                    found += sourceChart.GetEquivalent(column, row, sourceChart.FindOrAddEquivalentChart(chart));
                }
            }
        } else {
            found = targetChart.FindNearestNumber(entry.GetChartRgb(""));
        }
        // Stored even when empty, as for a blend with no listed component.
        entry.SetThreadNumber(chart, found);
        SetActiveDocumentChanged(TRUE);
        RedrawPaletteButton(index);
        RefreshInfoBar();
    }
}
