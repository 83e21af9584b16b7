// The symbol editor driven through its controls and its menu as a user
// does: drawing reaches the symbol file on OK, the symbol commands move
// through and change the lists, Cancel returns to the file.
#include "palette/select_symbol_dlg.h"
#include "palette/symbol_editor_dlg.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_box.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"
#include "platform/windows/window_capture.h"
#include "platform/windows/window_dc.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"
#include "symbol_editor_fixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

TEST_F(SymbolEditorTest, DrawingShowsOnScreenAndReachesTheFileOnOk)
{
    const int firstId = m_set->GetCrossStitchId(0);
    EXPECT_EQ(Run(
                  [&](CSymbolEditorDlg& editor, HWND dialog) {
                      {
                          ExpectMessageBox box("Do you wish to clear the current symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4156));
                      }
                      CSymbolBitmapEditButton& big = editor.GetEditControl(CSymbolEditorDlg::kEdit64);
                      CSymbolBitmapEditButton& small = editor.GetEditControl(CSymbolEditorDlg::kEdit16);
                      const int c = big.GetCellSize();
                      ASSERT_GT(c, 2);
                      // The 64-pixel picture's (4, 8) lands on the 16's
                      // (1, 2) and the 32's (2, 4), not on the 24's.
                      ClickPixel(big, 4, 8);
                      ClickPixel(big, 5, 8);
                      ClickPixel(big, 5, 8, true);
                      EXPECT_TRUE(small.GetPixel(1, 2));
                      EXPECT_TRUE(big.IsEditedApart());
                      EXPECT_EQ(editor.GetCurrentEditControl(), &big);

                      // On screen: the grid line at k c + 1 is black every
                      // eighth k, grey every fourth, silver otherwise; a set
                      // pixel is black inside its grid lines, a clear one
                      // white; the current control has a red frame of two
                      // pixels, over the first grid line.
                      PumpPendingMessages();
                      const WindowImage image = CaptureWindow(big.m_hWnd);
                      const int y = 3 * c + 3;
                      EXPECT_EQ(image.At(1, y), RGB(255, 0, 0));
                      EXPECT_EQ(image.At(2, y), RGB(255, 255, 255));
                      EXPECT_EQ(image.At(c + 1, y), RGB(192, 192, 192));
                      EXPECT_EQ(image.At(4 * c + 1, y), RGB(128, 128, 128));
                      EXPECT_EQ(image.At(8 * c + 1, y), RGB(0, 0, 0));
                      EXPECT_EQ(image.At(4 * c + 2, 8 * c + 2), RGB(0, 0, 0));
                      EXPECT_EQ(image.At(5 * c + 2, 8 * c + 2), RGB(255, 255, 255));
                      EXPECT_EQ(image.At(0, 0), RGB(255, 0, 0));
                      EXPECT_EQ(image.At(1, 1), RGB(255, 0, 0));

                      // Drawing in the 16 makes it current and apart.
                      ClickPixel(small, 15, 15);
                      EXPECT_EQ(editor.GetCurrentEditControl(), &small);
                      EXPECT_FALSE(big.GetPixel(63, 63)); // big is apart now
                  },
                  IDOK),
              IDOK);

    // The file holds the pictures bottom row first.
    CSymbolSet saved(ProgramSymbolPath());
    const CStitchSymbol* symbol = saved.GetCrossStitchSymbolAt(0);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetId(), firstId);
    EXPECT_EQ(CountSetBits(symbol->GetBits64(), 512), 1);
    EXPECT_EQ(symbol->GetBits64()[(63 - 8) * 8], 0x08);
    // The 16's (15, 15) carried over to the 32's (30..31, 30..31) and the
    // 24's (23, 23): 16 * 30 / 32 = 16 * 23 / 24 = 15.
    EXPECT_EQ(CountSetBits(symbol->GetBits32(), 128), 5);
    EXPECT_EQ(symbol->GetBits32()[(31 - 4) * 4], 0x20);
    EXPECT_EQ(symbol->GetBits32()[0 * 4 + 3], 0x03);
    EXPECT_EQ(symbol->GetBits32()[1 * 4 + 3], 0x03);
    EXPECT_EQ(CountSetBits(symbol->GetBits24(), 96), 1);
    EXPECT_EQ(symbol->GetBits24()[0 * 4 + 2], 0x01);
    EXPECT_EQ(CountSetBits(symbol->GetBits16(), 64), 2);
    EXPECT_EQ(symbol->GetBits16()[(15 - 2) * 4], 0x40);
    EXPECT_EQ(symbol->GetBits16()[0 * 4 + 1], 0x01);
    EXPECT_TRUE(symbol->IsEditedApart(3));
    EXPECT_TRUE(symbol->IsEditedApart(0));
    EXPECT_FALSE(symbol->IsEditedApart(1));
}

TEST_F(SymbolEditorTest, SymbolCommandsMoveThroughAndChangeTheListsAndCancelRestoresTheFile)
{
    const int crossCount = m_set->GetCrossStitchCount();
    const int knotCount = m_set->GetFrenchKnotCount();
    ASSERT_GE(crossCount, 3);
    EXPECT_EQ(Run(
                  [&](CSymbolEditorDlg& editor, HWND dialog) {
                      // Previous from the first shows the last; Next from
                      // the last the first.
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4155));
                      EXPECT_EQ(editor.crossStitchPosition, crossCount - 1);
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4154));
                      EXPECT_EQ(editor.crossStitchPosition, 0);

                      // Deleting the last shows the one before it.
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4155));
                      {
                          ExpectMessageBox box("Do you wish to delete the current symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4153));
                      }
                      EXPECT_EQ(m_set->GetCrossStitchCount(), crossCount - 1);
                      EXPECT_EQ(editor.crossStitchPosition, crossCount - 2);

                      // New on the french-knot tab: an empty symbol with the
                      // lowest free id, shown. Unfix Grids is greyed there.
                      ChooseTab(dialog, 1);
                      ASSERT_EQ(editor.GetCurrentTab(), 1);
                      EXPECT_FALSE(ChooseMenuCommand(dialog, 4165));
                      const int freeId = m_set->NextFreeFrenchKnotId();
                      {
                          ExpectMessageBox box("Do you wish to create a new symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4092));
                      }
                      EXPECT_EQ(m_set->GetFrenchKnotCount(), knotCount + 1);
                      EXPECT_EQ(editor.frenchKnotPosition, knotCount);
                      EXPECT_EQ(m_set->GetFrenchKnotId(knotCount), freeId);
                      EXPECT_EQ(CountSetBits(editor.GetEditControl(CSymbolEditorDlg::kEditKnot).GetBits(), 512), 0);

                      // The backstitch tab: no TrueType symbols; Rotate turns
                      // the pattern end for end and upside down.
                      ChooseTab(dialog, 2);
                      EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 1346)));
                      CSymbolBitmapEditButton& line = editor.GetEditControl(CSymbolEditorDlg::kEditLine);
                      {
                          ExpectMessageBox box("Do you wish to clear the current symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4156));
                      }
                      ClickPixel(line, 3, 1);
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4111));
                      EXPECT_TRUE(line.GetPixel(124, 6));
                      EXPECT_FALSE(line.GetPixel(3, 1));
                      // Stored as bit 6 of pattern byte 124.
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4157));
                      const BYTE* pattern = m_set->GetBackstitchSymbolAt(0)->GetPattern();
                      EXPECT_EQ(pattern[124], 0x40);
                      EXPECT_EQ(CountSetBits(pattern, 128), 1);

                      ChooseTab(dialog, 0);
                      EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1346)));
                      {
                          ExpectMessageBox box("Do you wish to delete the current symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4153));
                      }
                      EXPECT_EQ(m_set->GetCrossStitchCount(), crossCount - 2);
                  },
                  IDCANCEL),
              IDCANCEL);
    // Cancel reads the file as last saved: Save To File kept the first
    // deletion, the new knot and the pattern; the second deletion is gone.
    EXPECT_EQ(m_set->GetCrossStitchCount(), crossCount - 1);
    EXPECT_EQ(m_set->GetFrenchKnotCount(), knotCount + 1);
    EXPECT_EQ(m_set->GetBackstitchSymbolAt(0)->GetPattern()[124], 0x40);
}

TEST_F(SymbolEditorTest, BrushBoxKeepsItsSizeBetweenOneAndTwenty)
{
    Run(
        [&](CSymbolEditorDlg& editor, HWND dialog) {
            HWND box = GetDlgItem(dialog, 1215);
            struct Case {
                const char* typed;
                int size;
                const char* shown;
            } cases[] = {{"25", 20, "20"}, {"0", 1, "1"}, {"7", 7, "7"}, {"x", 1, "1"}};
            for (const Case& c : cases) {
                SetWindowText(box, c.typed);
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1215, EN_CHANGE), (LPARAM)box);
                EXPECT_EQ(editor.GetBrushSize(), c.size) << c.typed;
                SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1215, EN_KILLFOCUS), (LPARAM)box);
                EXPECT_EQ(DialogItemText(dialog, 1215), c.shown) << c.typed;
            }
            // The spin steps from the box's value, within 1..20.
            NMUPDOWN step{};
            step.hdr.hwndFrom = GetDlgItem(dialog, 1216);
            step.hdr.idFrom = 1216;
            step.hdr.code = UDN_DELTAPOS;
            step.iDelta = 1;
            SendMessage(dialog, WM_NOTIFY, 1216, (LPARAM)&step);
            EXPECT_EQ(editor.GetBrushSize(), 2);
            EXPECT_EQ(DialogItemText(dialog, 1215), "2");
        },
        IDCANCEL);
}

// A damaged or emptied list: the editor shows clear pictures and its
// symbol commands find nothing to work on, instead of dividing by a count
// of zero or reading a symbol that is not there. The last symbol of a list
// is kept.
TEST_F(SymbolEditorTest, EmptyListsAndTheLastSymbolOfAListAreSafe)
{
    while (m_set->GetCrossStitchCount() > 0)
        m_set->DeleteCrossStitchSymbol(0);
    while (m_set->GetFrenchKnotCount() > 1)
        m_set->DeleteFrenchKnotSymbol(0);
    m_set->SaveFile();
    EXPECT_EQ(Run(
                  [&](CSymbolEditorDlg& editor, HWND dialog) {
                      for (int command : {4154, 4155, 4153, 4010})
                          ASSERT_TRUE(ChooseMenuCommand(dialog, command)) << command;
                      ClickPixel(editor.GetEditControl(CSymbolEditorDlg::kEdit64), 1, 1);
                      EXPECT_EQ(editor.crossStitchPosition, 0);
                      ChooseTab(dialog, 1);
                      ExpectMessageBox box("Do you wish to delete the current symbol?", IDYES);
                      box.Then("The last symbol of a list cannot be deleted.", IDOK);
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4153));
                      EXPECT_EQ(m_set->GetFrenchKnotCount(), 1);
                  },
                  IDOK),
              IDOK);
    CSymbolSet saved(ProgramSymbolPath());
    EXPECT_EQ(saved.GetCrossStitchCount(), 0);
    EXPECT_EQ(saved.GetFrenchKnotCount(), 1);
}

TEST_F(SymbolEditorTest, CopyMoveUnfixGridsClipboardAndReload)
{
    const int count = m_set->GetCrossStitchCount();
    const int secondId = m_set->GetCrossStitchId(1);
    std::vector<BYTE> first(m_set->GetCrossStitchSymbolAt(0)->GetBits64(),
                            m_set->GetCrossStitchSymbolAt(0)->GetBits64() + 512);
    EXPECT_EQ(Run(
                  [&](CSymbolEditorDlg& editor, HWND dialog) {
                      // Copy appends the shown symbol under a new id and
                      // shows the copy.
                      const int freeId = m_set->NextFreeCrossStitchId();
                      {
                          ExpectMessageBox box("Do you wish to create a new symbol based on the current symbol?",
                                               IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4010));
                      }
                      ASSERT_EQ(m_set->GetCrossStitchCount(), count + 1);
                      EXPECT_EQ(editor.crossStitchPosition, count);
                      EXPECT_EQ(m_set->GetCrossStitchId(count), freeId);
                      EXPECT_EQ(std::vector<BYTE>(m_set->GetCrossStitchSymbolAt(count)->GetBits64(),
                                                  m_set->GetCrossStitchSymbolAt(count)->GetBits64() + 512),
                                first);

                      // Move the copy to position 1, chosen in Select Symbol:
                      // the ids go with their symbols.
                      ScopedModalHook chooser([](const ModalRequest& request) -> std::optional<INT_PTR> {
                          if (request.kind != ModalKind::Dialog || request.id != 144)
                              return std::nullopt;
                          SimulateClick(GetDlgItem(request.window, SelectSymbolCellId(SELECT_SYMBOL_CROSS, 1)));
                          return IDOK;
                      });
                      {
                          ExpectMessageBox box("Do you wish to move the current symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4011));
                      }
                      EXPECT_EQ(editor.crossStitchPosition, 1);
                      EXPECT_EQ(m_set->GetCrossStitchId(1), freeId);
                      EXPECT_EQ(m_set->GetCrossStitchId(2), secondId);

                      // Unfix Grids: an edit in the 16 reaches every size
                      // again, even one edited apart.
                      CSymbolBitmapEditButton& big = editor.GetEditControl(CSymbolEditorDlg::kEdit64);
                      CSymbolBitmapEditButton& small = editor.GetEditControl(CSymbolEditorDlg::kEdit16);
                      big.SetEditedApart(TRUE);
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4165));
                      EXPECT_FALSE(big.IsEditedApart());
                      {
                          ExpectMessageBox box("Do you wish to clear the current symbol?", IDYES);
                          ASSERT_TRUE(ChooseMenuCommand(dialog, 4156));
                      }
                      ClickPixel(small, 0, 0);
                      EXPECT_TRUE(big.GetPixel(3, 3));
                      EXPECT_FALSE(big.GetPixel(4, 4));

                      // The 16 through the clipboard into the 24: a design
                      // of 16 x 16 cells centred at offset (4, 4).
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4166));
                      CSymbolBitmapEditButton& mid = editor.GetEditControl(CSymbolEditorDlg::kEdit24);
                      ClickPixel(mid, 20, 20); // makes it current
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4167));
                      EXPECT_TRUE(mid.GetPixel(4, 4));
                      EXPECT_FALSE(mid.GetPixel(20, 20));
                      EXPECT_FALSE(mid.GetPixel(5, 4));

                      // Reload From File drops all of it.
                      ASSERT_TRUE(ChooseMenuCommand(dialog, 4158));
                      EXPECT_EQ(m_set->GetCrossStitchCount(), count);
                      EXPECT_EQ(editor.crossStitchPosition, 1);
                      EXPECT_EQ(m_set->GetCrossStitchId(1), secondId);
                  },
                  IDCANCEL),
              IDCANCEL);
}

// A damaged file can give two symbols one id: the editor stores into the
// symbol it shows, by its position, never into the other one.
TEST_F(SymbolEditorTest, RepeatedIdsKeepEditsOnTheSymbolShown)
{
    m_set->GetCrossStitchSymbolAt(1)->SetId(m_set->GetCrossStitchId(0));
    m_set->RebuildIdMaps();
    const std::vector<BYTE> second(m_set->GetCrossStitchSymbolAt(1)->GetBits64(),
                                   m_set->GetCrossStitchSymbolAt(1)->GetBits64() + 512);
    Run(
        [&](CSymbolEditorDlg& editor, HWND dialog) {
            ExpectMessageBox box("Do you wish to clear the current symbol?", IDYES);
            ASSERT_TRUE(ChooseMenuCommand(dialog, 4156));
            ClickPixel(editor.GetEditControl(CSymbolEditorDlg::kEdit64), 0, 63);
        },
        IDOK);
    EXPECT_EQ(CountSetBits(m_set->GetCrossStitchSymbolAt(0)->GetBits64(), 512), 1);
    EXPECT_EQ(m_set->GetCrossStitchSymbolAt(0)->GetBits64()[0], 0x80);
    EXPECT_EQ(std::vector<BYTE>(m_set->GetCrossStitchSymbolAt(1)->GetBits64(),
                                m_set->GetCrossStitchSymbolAt(1)->GetBits64() + 512),
              second);
}

// The brush footprint follows the mouse over a picture and goes at the
// editor's tick once the cursor is elsewhere; painting the picture again
// takes it away too.
TEST_F(SymbolEditorTest, BrushFootprintFollowsTheMouseAndGoesWhenItLeaves)
{
    Run(
        [&](CSymbolEditorDlg& editor, HWND dialog) {
            CSymbolBitmapEditButton& big = editor.GetEditControl(CSymbolEditorDlg::kEdit64);
            const int c = big.GetCellSize();
            RECT bigRect{}, okRect{};
            GetWindowRect(big.m_hWnd, &bigRect);
            GetWindowRect(GetDlgItem(dialog, IDOK), &okRect);
            SetCursorPos(bigRect.left + 10 * c, bigRect.top + 10 * c);
            // The mouse moves over the picture with no button held: the
            // footprint of the one-pixel brush follows it, black over the
            // clear (white) pixels, and the pixel it leaves turns white
            // again. Read from what was drawn on the window: a repaint
            // would take the footprint away.
            ASSERT_EQ(big.GetBrushSize(), 1);
            auto centre = [c](int pixel) { return pixel * c + c / 2 + 1; };
            HDC shown = GetDC(big.m_hWnd);
            SimulateMouseMove(big.m_hWnd, 10 * c + 1, 10 * c + 1);
            EXPECT_TRUE(big.IsHighlightShown());
            EXPECT_FALSE(big.GetPixel(10, 10));
            EXPECT_EQ(GetPixel(shown, centre(10), centre(10)), RGB(0, 0, 0));
            SimulateMouseMove(big.m_hWnd, 12 * c + 1, 10 * c + 1);
            EXPECT_EQ(GetPixel(shown, centre(12), centre(10)), RGB(0, 0, 0));
            EXPECT_EQ(GetPixel(shown, centre(10), centre(10)), RGB(255, 255, 255));
            ReleaseDC(big.m_hWnd, shown);
            // The cursor still over the picture: the tick keeps it.
            SendMessage(dialog, WM_TIMER, 102, 0);
            EXPECT_TRUE(big.IsHighlightShown());
            SetCursorPos(okRect.left + 2, okRect.top + 2);
            SendMessage(dialog, WM_TIMER, 102, 0);
            EXPECT_FALSE(big.IsHighlightShown());
        },
        IDCANCEL);
}

// The Edit menu: Mirror and Flip work on all four cross-stitch sizes,
// Darken, Lighten and the Adjust commands on the current edit control
// only. With every size edited apart, one pixel in the 16 and one in the
// 64 (current) are followed by hand: mirror (0,0) -> (w-1,0), flip ->
// (w-1,h-1); then in the 64 alone left (62,63), up (62,62), darken the
// 3 x 3 block 61..63, lighten back to (62,62), right and down (63,63).
TEST_F(SymbolEditorTest, EditMenuCommandsReachTheTabsSizesOrTheCurrentControl)
{
    auto setPixels = [](CSymbolBitmapEditButton& control, int size) {
        std::vector<std::pair<int, int>> set;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (control.GetPixel(x, y))
                    set.emplace_back(x, y);
        return set;
    };
    using Pixels = std::vector<std::pair<int, int>>;
    Run(
        [&](CSymbolEditorDlg& editor, HWND dialog) {
            {
                ExpectMessageBox box("Do you wish to clear the current symbol?", IDYES);
                ASSERT_TRUE(ChooseMenuCommand(dialog, 4156));
            }
            CSymbolBitmapEditButton& e16 = editor.GetEditControl(CSymbolEditorDlg::kEdit16);
            CSymbolBitmapEditButton& e24 = editor.GetEditControl(CSymbolEditorDlg::kEdit24);
            CSymbolBitmapEditButton& e32 = editor.GetEditControl(CSymbolEditorDlg::kEdit32);
            CSymbolBitmapEditButton& e64 = editor.GetEditControl(CSymbolEditorDlg::kEdit64);
            for (CSymbolBitmapEditButton* control : {&e16, &e24, &e32, &e64})
                control->SetEditedApart(TRUE);
            ClickPixel(e16, 0, 0);
            ClickPixel(e64, 0, 0);
            ASSERT_EQ(editor.GetCurrentEditControl(), &e64);
            const struct {
                int command;
                Pixels in16, in64;
            } steps[] = {
                {4152, {{15, 0}}, {{63, 0}}},
                {4151, {{15, 15}}, {{63, 63}}},
                {4161, {{15, 15}}, {{62, 63}}},
                {4163, {{15, 15}}, {{62, 62}}},
                {4159, {{15, 15}}, {{61, 61}, {62, 61}, {63, 61}, {61, 62}, {62, 62}, {63, 62}, {61, 63}, {62, 63}, {63, 63}}},
                {4160, {{15, 15}}, {{62, 62}}},
                {4162, {{15, 15}}, {{63, 62}}},
                {4164, {{15, 15}}, {{63, 63}}},
            };
            for (const auto& step : steps) {
                ASSERT_TRUE(ChooseMenuCommand(dialog, step.command));
                EXPECT_EQ(setPixels(e16, 16), step.in16) << step.command;
                EXPECT_EQ(setPixels(e64, 64), step.in64) << step.command;
                EXPECT_TRUE(setPixels(e24, 24).empty()) << step.command;
                EXPECT_TRUE(setPixels(e32, 32).empty()) << step.command;
            }
        },
        IDCANCEL);
}

} // namespace
