// The chart symbols dialog on a thread chart's entries, and the Select
// Symbol chooser, driven through their controls.
#include "palette/chart_symbols_dlg.h"

#include "palette/select_symbol_dlg.h"
#include "palette/symbol_set.h"
#include "palette_fixture.h"
#include "platform/base/folders.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/scroll_bars.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "resources/palette_dialogs.h"
#include "support/modal_expectations.h"
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class ChartSymbolsTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        // The dialog's state outlives a single opening, since a null chart reopens the previous
        // one. It is cleared before and after each test so that no test reopens another's chart.
        ResetChartSymbolsState();
        RegisterPaletteDialogTemplates();
        m_set = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        SetSymbolSet(m_set.get());
        CChartColumn column;
        // Four entries numbered 310 to 313 in one column, with reds 0, 40, 80 and 120. The id -1
        // means no symbol, so a later id of 0 or more must have come from the dialog.
        for (int i = 0; i < 4; ++i) {
            CChartEntry entry;
            entry.SetNumber(std::to_string(310 + i).c_str());
            entry.SetName(("Shade " + std::to_string(i)).c_str());
            entry.SetRed(40 * i);
            entry.SetCrossStitchSymbolId(-1);
            entry.SetBackstitchSymbolId(-1);
            entry.SetFrenchKnotSymbolId(-1);
            column.AddEntry(entry);
        }
        m_chart.AddColumn(column, TRUE);
    }
    void TearDown() override
    {
        ResetChartSymbolsState();
        SetSymbolSet(nullptr);
        PaletteTest::TearDown();
    }

    // Runs the dialog (chart null: reopening) with act on it.
    int Run(CThreadChart* chart, std::function<void(HWND)> act)
    {
        // Requests other than dialog 144 are passed on with nullopt, which lets a message box
        // raised from inside act reach its own expectation. The IDCANCEL returned here does not
        // decide the result once act has closed the dialog: tests that click IDOK get 1 from
        // ShowChartSymbols.
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 144)
                return std::nullopt;
            act(request.window);
            return IDCANCEL;
        });
        return ShowChartSymbols(chart, 0);
    }

    // Converts a cell's place in the symbol set to the id stored in a chart entry; the two need
    // not be equal.
    int CrossId(int position) const { return m_set->GetCrossStitchId(position); }

    std::unique_ptr<CSymbolSet> m_set;
    CThreadChart m_chart;
};

void ClickSymbolsItem(HWND dialog, int id)
{
    SimulateClick(GetDlgItem(dialog, id));
}

TEST_F(ChartSymbolsTest, PickedSymbolsStayOnOkAndResetClearsOnlyTheKind)
{
    const int result = Run(&m_chart, [&](HWND dialog) {
        // Entry 0 is current at first; row 2 is entry 2.
        ClickSymbolsItem(dialog, 4000 + 5);
        // Row controls are numbered from 1000 and cross-stitch cells from 4000. Clicking a row
        // makes its entry current, so the next cell click, position 7, goes to entry 2 and not to
        // entry 0.
        ClickSymbolsItem(dialog, 1002);
        ClickSymbolsItem(dialog, 4000 + 7);
        ClickSymbolsItem(dialog, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(m_chart.IsModified());
    EXPECT_EQ(m_chart.GetEntry(0, 0).GetCrossStitchSymbolId(), CrossId(5));
    EXPECT_EQ(m_chart.GetEntry(0, 2).GetCrossStitchSymbolId(), CrossId(7));

    // Reset in kind 17 clears the knots only; the kind switch reopens.
    m_chart.GetEntryAt(1)->SetFrenchKnotSymbolId(m_set->GetFrenchKnotId(0));
    // Entry 1 gets a backstitch symbol beside its knot so that a reset reaching beyond the current
    // kind would show.
    m_chart.GetEntryAt(1)->SetBackstitchSymbolId(m_set->GetBackstitchId(0));
    // Switching the kind ends this run with 0, and the chart's edits stay pending until the
    // null-chart run below reopens the dialog in the new kind.
    EXPECT_EQ(Run(&m_chart, [](HWND dialog) { ClickSymbolsItem(dialog, 17); }), 0);
    ExpectMessageBox reset("Do you wish to reset the symbols?", IDYES);
    EXPECT_EQ(Run(nullptr, [](HWND dialog) {
                  ClickSymbolsItem(dialog, 24);
                  ClickSymbolsItem(dialog, IDOK);
              }),
              1);
    EXPECT_EQ(GetChartEntryFrenchKnotId(1), 0) << "no chart is edited once the dialog is closed";
    EXPECT_EQ(m_chart.GetEntry(0, 1).GetFrenchKnotSymbolId(), -1);
    EXPECT_EQ(m_chart.GetEntry(0, 1).GetBackstitchSymbolId(), m_set->GetBackstitchId(0));
    EXPECT_EQ(m_chart.GetEntry(0, 0).GetCrossStitchSymbolId(), CrossId(5));
}

// Reassign Symbols, offered for cross stitches only, asks first and on Yes
// gives every entry a cross-stitch symbol of its own.
TEST_F(ChartSymbolsTest, ReassignAsksAndGivesEveryEntryACrossStitchSymbol)
{
    auto crossIds = [this] {
        std::vector<int> ids;
        for (int i = 0; i < 4; ++i)
            ids.push_back(m_chart.GetEntry(0, i).GetCrossStitchSymbolId());
        return ids;
    };
    // No comes first, while the chart still has no symbols; after Yes the check for four ids of -1
    // could not hold.
    for (int answer : {IDNO, IDYES}) {
        ExpectMessageBox box("Do you wish to auto assign the Cross Stitch symbols?", answer);
        EXPECT_EQ(Run(&m_chart, [](HWND dialog) {
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 23)));
                      ClickSymbolsItem(dialog, 23);
                      ClickSymbolsItem(dialog, IDOK);
                  }),
                  1);
        ASSERT_EQ(box.Seen().size(), 1u);
        EXPECT_EQ(box.Seen()[0].caption, "Symbols and Threads");
        const std::vector<int> ids = crossIds();
        if (answer == IDNO) {
            EXPECT_EQ(ids, std::vector<int>(4, -1));
            continue;
        }
        // The ids must be real and differ from one another: each occurs once among the four.
        for (int id : ids) {
            EXPECT_GE(id, 0);
            EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1) << id;
        }
    }
    // Another kind offers no reassignment.
    EXPECT_EQ(Run(&m_chart, [](HWND dialog) { ClickSymbolsItem(dialog, 15); }), 0);
    EXPECT_EQ(Run(nullptr, [](HWND dialog) {
                  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 23)));
                  ClickSymbolsItem(dialog, IDCANCEL);
              }),
              0);
}

// Cancel after a rebuild gives the chart back as before the first opening.
TEST_F(ChartSymbolsTest, CancelAfterAKindSwitchRestoresTheChart)
{
    EXPECT_EQ(Run(&m_chart, [](HWND dialog) {
                  // This pick is made before the switch, so the later Cancel has to undo an edit
                  // from an earlier opening as well as its own.
                  ClickSymbolsItem(dialog, 4000 + 3);
                  ClickSymbolsItem(dialog, 15);
              }),
              0);
    EXPECT_EQ(m_chart.GetEntry(0, 0).GetCrossStitchSymbolId(), CrossId(3)) << "kept for the reopened dialog";
    EXPECT_EQ(Run(nullptr, [&](HWND dialog) {
                  // The backstitch of entry 0: an ordinary entry for every kind.
                  ClickSymbolsItem(dialog, 6000 + 2);
                  // Read while the dialog is open, because the chart entry getters answer for the
                  // chart being edited.
                  EXPECT_EQ(GetChartEntryBackstitchId(0), m_set->GetBackstitchId(2));
                  // Entry 1 has no backstitch symbol: its area is light blue.
                  const WindowImage image = CaptureWindow(GetDlgItem(dialog, 1001));
                  // Guards the pixel read below against an empty or tiny capture; the centre is
                  // sampled to stay clear of the edges.
                  ASSERT_GT(image.width, 8);
                  EXPECT_EQ(image.At(image.width / 2, image.height / 2), RGB(128, 128, 255));
                  ClickSymbolsItem(dialog, IDCANCEL);
              }),
              0);
    EXPECT_EQ(m_chart.GetEntry(0, 0).GetCrossStitchSymbolId(), -1);
    EXPECT_EQ(m_chart.GetEntry(0, 0).GetBackstitchSymbolId(), -1);
}

// Rows are numbered by their place on the page: a chart of 3,200 entries
// scrolled to its end has no row id among the symbol cells'.
TEST_F(ChartSymbolsTest, LongChartsKeepRowAndCellIdsApart)
{
    // With 3,200 entries, ids counted from the start of the chart would run from 1000 to 4199 and
    // collide with the cells from 4000. Entry 3001 would share id 4001 with the cell clicked
    // below.
    CThreadChart longChart;
    CChartColumn column;
    for (int i = 0; i < 3200; ++i) {
        CChartEntry entry;
        // No symbol ids are set here, so the check for -1 on the first entry relies on a new entry
        // starting without one.
        entry.SetNumber(std::to_string(i).c_str());
        column.AddEntry(entry);
    }
    longChart.AddColumn(column, TRUE);
    Run(&longChart, [&](HWND dialog) {
        SendMessage(dialog, WM_VSCROLL, SB_BOTTOM, (LPARAM)GetDlgItem(dialog, 13));
        // After scrolling to the bottom, 1000 is the top row of the last page, not entry 0.
        ClickSymbolsItem(dialog, 1000);
        ClickSymbolsItem(dialog, 4000 + 1);
        ClickSymbolsItem(dialog, IDOK);
    });
    EXPECT_EQ(longChart.GetEntry(0, 0).GetCrossStitchSymbolId(), -1) << "the first entry is scrolled off";
    int set = 0;
    // Which entry heads the last page depends on how many rows fit, so the last 200 are searched
    // and exactly one must have the symbol.
    for (int i = 3000; i < 3200; ++i)
        set += longChart.GetEntry(0, i).GetCrossStitchSymbolId() == CrossId(1) ? 1 : 0;
    EXPECT_EQ(set, 1);
}

TEST_F(ChartSymbolsTest, SelectSymbolGrowsKnotCellsTo98AndCloseKeepsTheDefault)
{
    int cell = 0;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_SELECT_SYMBOL)
            return std::nullopt;
        auto* dialog = static_cast<CSelectSymbolDlg*>(request.data);
        // The width is read while the dialog is still open and checked after it has returned.
        cell = dialog->GetCellWidth();
        char caption[32] = "";
        GetWindowText(request.window, caption, sizeof caption);
        EXPECT_STREQ(caption, "Select Symbol");
        if (dialog->GetKind() == SELECT_SYMBOL_KNOT)
            ClickSymbolsItem(request.window, SELECT_SYMBOL_CLOSE);
        else
            ClickSymbolsItem(request.window, SelectSymbolCellId(dialog->GetKind(), 4));
        return IDCANCEL;
    });
    // Knots take the close button, so the passed default 6 comes back. The other two kinds click
    // cell 4, whose position replaces the default.
    EXPECT_EQ(ShowSelectSymbolDialog(nullptr, SELECT_SYMBOL_KNOT, 6), 6);
    EXPECT_EQ(cell, 98);
    EXPECT_EQ(ShowSelectSymbolDialog(nullptr, SELECT_SYMBOL_CROSS, 6), 4);
    EXPECT_EQ(ShowSelectSymbolDialog(nullptr, SELECT_SYMBOL_BACKSTITCH, 6), 4);
}

} // namespace
