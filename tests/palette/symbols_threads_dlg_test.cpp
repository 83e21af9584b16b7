// The Symbols and Threads dialog driven through its controls: the rows of
// the used colours, the symbol colour buttons, the symbol grid, the thread
// number edits, scrolling, OK and Cancel.
#include "palette/symbols_threads_dlg.h"

#include "chart/cell.h"
#include "lines/line_segment.h"
#include "palette/symbol_grid.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "palette_fixture.h"
#include "platform/base/folders.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "resources/palette_dialogs.h"
#include "support/modal_expectations.h"
#include "threads/chart_list_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Each test fills the document with Colours, opens the dialog through Run or a hook of its own,
// and checks the controls or the colours. The dialog works on shared state, the document and the
// current symbol set, so SetUp and TearDown both reset the symbols and threads state to keep one
// test's choices out of the next.
class SymbolsThreadsTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        ResetSymbolsAndThreadsState();
        RegisterPaletteDialogTemplates();
        // The fixture owns the set and SetSymbolSet gets a bare pointer, so m_set has to live as
        // long as that pointer is in use.
        m_set = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
        SetSymbolSet(m_set.get());
        // Saved as entry 0 of the thread lists. The tests then look for the DMC numbers in column
        // 1 of the dialog, after the names in column 0.
        CChartListItem item;
        item.m_menuName = "DMC";
        item.m_fileName = "dmc.lst";
        item.Save(0);
    }
    void TearDown() override
    {
        ResetSymbolsAndThreadsState();
        // Withdraws the pointer while the set still exists; m_set is destroyed with the fixture,
        // after TearDown.
        SetSymbolSet(nullptr);
        PaletteTest::TearDown();
    }
    // Colours 1..count, each with a DMC number; the first `used` of them
    // stitched once.
    void Colours(int count, int used)
    {
        Doc().SetLastColourIndex(count);
        for (int c = 1; c <= count; ++c) {
            CString number;
            // Colour 1 gets the number 101 and colour 2 gets 102, the values the tests compare
            // with.
            number.Format("%d", 100 + c);
            Colour(c).SetThreadNumber("DMC", number);
            Colour(c).SetChartRgb("", RGB(10 * c, 20, 30));
            // -1 means no symbol; it is also what an invalid id is reset to when the dialog opens.
            Colour(c).SetCrossStitchSymbolId(-1);
        }
        // Ten cells to a line: colour 1 goes to (0, 0), colour 10 to (9, 0) and colour 11 to (0,
        // 1), so no colour overwrites another's cell.
        for (int c = 1; c <= used; ++c)
            Doc().SetCellAt((c - 1) % 10, (c - 1) / 10, CCell(c));
    }
    // Opens the dialog; act runs while it is open, then presses `last`.
    int Run(std::function<void(HWND)> act, int last, int firstRow = 0)
    {
        bool opened = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            // Only the dialog with template 144 is handled here. Any other request, such as a
            // message box raised while opening, gets no answer from this hook.
            if (request.kind != ModalKind::Dialog || request.id != 144)
                return std::nullopt;
            opened = true;
            act(request.window);
            SimulateClick(GetDlgItem(request.window, last));
            // The same value is returned whichever button was pressed. The OK test still gets 1
            // from Run, so the click decides the result and not this value.
            return IDCANCEL;
        });
        const int result = ShowSymbolsAndThreads(firstRow, FALSE);
        // Without this check a dialog that never opened would skip every expectation in act and
        // the test could still pass.
        EXPECT_TRUE(opened);
        return result;
    }

    std::unique_ptr<CSymbolSet> m_set;
};

int ScrollPosition(HWND dialog)
{
    // The scroll bar is a control of its own (id 13), hence SB_CTL rather than the dialog's own
    // bars. It exists only when the rows do not fit.
    return GetScrollPos(GetDlgItem(dialog, 13), SB_CTL);
}

TEST_F(SymbolsThreadsTest, RowsSymbolColoursGridAndEditsChangeTheColoursAndOkKeepsThem)
{
    Colours(3, 2);
    // Symbol index 3 is used below, so the shipped set must hold at least four symbols.
    ASSERT_GT(m_set->GetCrossStitchCount(), 3);
    const int chosenId = m_set->GetCrossStitchId(3);
    EXPECT_EQ(Run(
                  [&](HWND dialog) {
                      // Used colours only, no scroll bar for two rows.
                      EXPECT_NE(GetDlgItem(dialog, 1001), nullptr);
                      // A row's button has the id 1000 plus the row number. Colour 3 exists but is
                      // not stitched, so 1003 must be missing.
                      EXPECT_NE(GetDlgItem(dialog, 1002), nullptr);
                      EXPECT_EQ(GetDlgItem(dialog, 1003), nullptr);
                      EXPECT_EQ(GetDlgItem(dialog, 13), nullptr);
                      EXPECT_TRUE(IsSymbolDialogRowShown(2));
                      EXPECT_FALSE(IsSymbolDialogRowShown(3));
                      EXPECT_EQ(IsDlgButtonChecked(dialog, 14), 1u);
                      EXPECT_EQ(IsDlgButtonChecked(dialog, 19), 1u);
                      // The DMC column (1) holds the numbers.
                      char text[32] = "";
                      // The id of an edit is 6000 + 256 * column + row: column 1, row 2 gives
                      // 6258.
                      GetDlgItemText(dialog, 6000 + 256 + 2, text, sizeof text);
                      EXPECT_STREQ(text, "102");

                      // The row is chosen first because the colour button and the grid cell act on
                      // the current row; without this click they would change colour 1.
                      SimulateClick(GetDlgItem(dialog, 1002));
                      SimulateClick(GetDlgItem(dialog, 25)); // Red
                      // Grid cells are numbered from 2000 by symbol index, so 2003 is the symbol
                      // whose id is kept in chosenId.
                      SimulateClick(GetDlgItem(dialog, 2003));
                      SetDlgItemText(dialog, 6000 + 256 + 2, "B5200");
                      // Setting the text from code moves no focus, so the notification that ends
                      // an edit is sent by hand.
                      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(6000 + 256 + 2, EN_KILLFOCUS),
                                  (LPARAM)GetDlgItem(dialog, 6000 + 256 + 2));
                      // Column 0 holds the colour's name, so its edit is 6000 + 2.
                      SetDlgItemText(dialog, 6000 + 2, "Winter white");
                      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(6000 + 2, EN_KILLFOCUS),
                                  (LPARAM)GetDlgItem(dialog, 6000 + 2));

                      // The red button is framed in black, and the grid
                      // cell of the chosen symbol is yellow (one user).
                      PumpPendingMessages();
                      const WindowImage image = CaptureWindow(dialog);
                      RECT red{}, cell{};
                      GetWindowRect(GetDlgItem(dialog, 25), &red);
                      GetWindowRect(GetDlgItem(dialog, 2003), &cell);
                      // The button is sampled at its outermost corner, where the frame is. The
                      // cell is sampled just inside its lower right corner to read its background.
                      POINT redAt{red.left, red.top}, cellAt{cell.right - 2, cell.bottom - 2};
                      ScreenToClient(dialog, &redAt);
                      ScreenToClient(dialog, &cellAt);
                      EXPECT_EQ(image.At(redAt.x, redAt.y), RGB(0, 0, 0));
                      // Three pixels further in lies past the frame, on the button's own colour.
                      EXPECT_EQ(image.At(redAt.x + 3, redAt.y + 3), RGB(255, 0, 0));
                      EXPECT_EQ(image.At(cellAt.x, cellAt.y), RGB(255, 255, 0));
                  },
                  IDOK),
              1);
    // Read after the dialog has closed, so these values are what OK left in the document's
    // colours.
    EXPECT_EQ(Colour(2).GetCrossStitchSymbol().GetColour(), RGB(255, 0, 0));
    EXPECT_EQ(Colour(2).GetCrossStitchSymbol().GetId(), chosenId);
    CString number;
    EXPECT_EQ(*Colour(2).GetThreadNumber(&number, "DMC"), CString("B5200"));
    EXPECT_EQ(Colour(2).GetName(), CString("Winter white"));
}

TEST_F(SymbolsThreadsTest, CancelRestoresTheColoursOfTheOpening)
{
    Colours(3, 3);
    // Gives colour 1 a known symbol and a black symbol colour, so that a restored value can be
    // told from the green and the symbol index 5 chosen below.
    Colour(1).SetCrossStitchSymbolId(m_set->GetCrossStitchId(0));
    Colour(1).GetCrossStitchSymbol().SetColour(RGB(0, 0, 0));
    EXPECT_EQ(Run(
                  [&](HWND dialog) {
                      // No row is clicked first: Run opens with firstRow 0, and colour 1 is then
                      // the current one.
                      SimulateClick(GetDlgItem(dialog, 26)); // Green, on colour 1
                      SimulateClick(GetDlgItem(dialog, 2005));
                      SetDlgItemText(dialog, 6000 + 256 + 1, "999");
                      SendMessage(dialog, WM_COMMAND, MAKEWPARAM(6000 + 256 + 1, EN_KILLFOCUS), 0);
                      // The change reaches the document's colour while the dialog is still open,
                      // so Cancel has to put the old values back and not merely drop the edits.
                      EXPECT_EQ(Colour(1).GetCrossStitchSymbol().GetColour(), RGB(0, 255, 0));
                  },
                  IDCANCEL),
              0);
    EXPECT_EQ(Colour(1).GetCrossStitchSymbol().GetColour(), RGB(0, 0, 0));
    EXPECT_EQ(Colour(1).GetCrossStitchSymbol().GetId(), m_set->GetCrossStitchId(0));
    CString number;
    EXPECT_EQ(*Colour(1).GetThreadNumber(&number, "DMC"), CString("101"));
}

TEST_F(SymbolsThreadsTest, NoUsedColourListsNoRowsAndInvalidSymbolsAreReported)
{
    Colours(2, 0);
    // The colour is not stitched and so gets no row, yet its invalid id must still be found and
    // reported.
    Colour(1).SetCrossStitchSymbolId(999999);
    // Must be in place before Run, since the message comes up in the course of showing the dialog.
    ExpectMessageBox box("One or more symbols contained invalid references and have been reassigned", IDOK);
    Run(
        [](HWND dialog) {
            EXPECT_EQ(GetDlgItem(dialog, 1001), nullptr);
            EXPECT_EQ(GetDlgItem(dialog, 13), nullptr);
        },
        IDCANCEL);
    // Cancel brings back the colours as they were after the clearing.
    EXPECT_EQ(Colour(1).GetCrossStitchSymbol().GetId(), -1);
}

// The French Knots/Beads kind lists the colours of the design's french
// knots and of its beads, and no other: a knot of colour 1, a bead of
// colour 2 and a cross of colour 3 give the rows of colours 1 and 2.
TEST_F(SymbolsThreadsTest, TheFrenchKnotKindListsTheColoursOfKnotsAndOfBeads)
{
    Colours(3, 0);
    // The cross is there to be left out: its colour 3 is used in the design, but not by a knot or
    // a bead.
    Doc().SetCellAt(0, 0, CCell(3));
    CLineSegment knot, bead;
    // Start and end are the same point for the knot and for the bead; in this set-up the bead
    // differs in kind only by the flag set below.
    knot.SetStartFixed(CIntPoint(512, 512));
    knot.SetEndFixed(CIntPoint(512, 512));
    knot.SetColour(1);
    bead.SetStartFixed(CIntPoint(1024, 1024));
    bead.SetEndFixed(CIntPoint(1024, 1024));
    bead.SetColour(2);
    bead.SetBeadFlag(TRUE);
    Doc().AddLine(knot);
    Doc().AddLine(bead);
    // Choosing the kind ends the dialog for it to be opened again (the
    // main frame does that); the next opening shows the kind.
    EXPECT_EQ(Run([](HWND) {}, SYMBOL_KIND_FRENCH_KNOTS), 0);
    Run(
        [](HWND dialog) {
            EXPECT_EQ(IsDlgButtonChecked(dialog, SYMBOL_KIND_FRENCH_KNOTS), 1u);
            EXPECT_NE(GetDlgItem(dialog, 1001), nullptr);
            EXPECT_NE(GetDlgItem(dialog, 1002), nullptr);
            EXPECT_EQ(GetDlgItem(dialog, 1003), nullptr);
        },
        IDCANCEL);
}

// 40 used colours: the scroll range is 0 to listed - rows + 1, a page
// moves by rows - 2 and stops at the end.
TEST_F(SymbolsThreadsTest, ScrollingMovesThePageAndClampsAtTheEnd)
{
    Colours(40, 40);
    Run(
        [](HWND dialog) {
            auto* self = static_cast<CSymbolsThreadsDlg*>(CWnd::FromHandle(dialog));
            const int rows = self->GetRowsOnPage();
            // More than 3 rows makes a page move by at least two, and fewer than 40 makes sure
            // that there is something to scroll.
            ASSERT_GT(rows, 3);
            ASSERT_LT(rows, 40);
            int low = -1, high = -1;
            GetScrollRange(GetDlgItem(dialog, 13), SB_CTL, &low, &high);
            EXPECT_EQ(low, 0);
            // With 10 rows on a page the last position is 40 - 10 + 1 = 31.
            EXPECT_EQ(high, 40 - rows + 1);
            SendMessage(dialog, WM_VSCROLL, SB_PAGEDOWN, (LPARAM)GetDlgItem(dialog, 13));
            EXPECT_EQ(ScrollPosition(dialog), std::min(rows - 2, 40 - rows + 1));
            EXPECT_EQ(GetDlgItem(dialog, 1001), nullptr);
            // With 10 rows a page moves to position 8, so rows 9 and 10 stay in view from the page
            // before; row 9 is the one looked for here.
            EXPECT_NE(GetDlgItem(dialog, 1000 + rows - 1), nullptr);
            SendMessage(dialog, WM_VSCROLL, SB_BOTTOM, (LPARAM)GetDlgItem(dialog, 13));
            // The bar is already at its end, so this page down must leave the position where it
            // is.
            SendMessage(dialog, WM_VSCROLL, SB_PAGEDOWN, (LPARAM)GetDlgItem(dialog, 13));
            EXPECT_EQ(ScrollPosition(dialog), 40 - rows + 1);
            EXPECT_NE(GetDlgItem(dialog, 1040), nullptr);
            EXPECT_TRUE(IsSymbolDialogRowShown(40));
            EXPECT_FALSE(IsSymbolDialogRowShown(1));
        },
        IDCANCEL);
}

// With no symbol of the kind the grid cells stop growing at the free area
// and no cell is made.
TEST_F(SymbolsThreadsTest, AnEmptySymbolListMakesAnEmptyGrid)
{
    Colours(2, 2);
    // Deletes at index 0 each time, as the remaining symbols move down, until the count is 0.
    while (m_set->GetCrossStitchCount())
        m_set->DeleteCrossStitchSymbol(0);
    Run(
        [](HWND dialog) {
            auto* self = static_cast<CSymbolsThreadsDlg*>(CWnd::FromHandle(dialog));
            RECT client{};
            GetClientRect(dialog, &client);
            EXPECT_LE(self->GetCellSize(), client.right);
            // Even without symbols a line holds at least one cell, so the count per line is never
            // 0.
            EXPECT_GE(self->GetCellsPerLine(), 1);
            EXPECT_EQ(GetDlgItem(dialog, 2000), nullptr);
            // The rows of the colours do not depend on the symbols and are still made.
            EXPECT_NE(GetDlgItem(dialog, 1001), nullptr);
        },
        IDOK);
}

TEST_F(SymbolsThreadsTest, ThreadNamesModeHasNoSymbolControls)
{
    Colours(2, 2);
    bool opened = false;
    // Run always passes FALSE, so this test needs its own hook to open the same template 144 with
    // TRUE.
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 144)
            return std::nullopt;
        opened = true;
        char caption[64] = "";
        GetWindowText(request.window, caption, sizeof caption);
        EXPECT_STREQ(caption, "Thread Names");
        EXPECT_EQ(GetDlgItem(request.window, 1001), nullptr);
        EXPECT_EQ(GetDlgItem(request.window, 24), nullptr);
        EXPECT_EQ(GetDlgItem(request.window, 2000), nullptr);
        // The thread edits keep their numbering in this mode: column 1, row 1 is 6257.
        EXPECT_NE(GetDlgItem(request.window, 6000 + 256 + 1), nullptr);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    EXPECT_EQ(ShowSymbolsAndThreads(0, TRUE), 0);
    EXPECT_TRUE(opened);
}

} // namespace
