// Choosing a tool in the running program: Copy, Move and Cut while "Set
// Area" is the current stitch take the print area at once, and the Object
// toolbar comes and goes with the object tool.
#include "tools/frame_tool_fixture.h"

#include "printsettings/print_options.h"
#include "stitches/stitch_codes.h"

namespace {

constexpr int kSetAreaStitch = 4138;
constexpr int kMoveCommand = 4011;
constexpr int kEditObjectsCommand = 4386;
constexpr int kZoomToolCommand = 4074;

class CurrentToolFrameTest : public FrameToolTest {
protected:
    // Colour 1 at (2, 3), colour 2 at (4, 5) inside the print area from
    // (2, 3) to (5, 6), right and bottom exclusive: 3 x 3 cells; colour 3
    // at (7, 7) outside it.
    void SetUp() override
    {
        FrameToolTest::SetUp();
        if (HasFatalFailure())
            return;
        doc->SetCellAt(2, 3, CCell(1));
        doc->SetCellAt(4, 5, CCell(2));
        doc->SetCellAt(7, 7, CCell(3));
        doc->GetPrintOptions().SetPrintAreaRect(RECT{2, 3, 5, 6});
        Command(kSetAreaStitch);
        ASSERT_EQ(GetCurrentStitchCode(), 0xFFF5);
    }
};

} // namespace

// Move with "Set Area" cuts the print area without a drag and carries it
// under the mouse as Paste (46) does; a click stamps it with its top-left
// cell at the click. The expected cells are the fixture's, moved by hand.
TEST_F(CurrentToolFrameTest, MoveWithSetAreaCarriesThePrintAreaAsPaste)
{
    Command(kMoveCommand);
    EXPECT_EQ(GetCurrentToolId(), 46);
    EXPECT_EQ(GetCurrentToolGroup(), 3);
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(GetFloatingCopy()->GetWidth(), 3);
    EXPECT_EQ(GetFloatingCopy()->GetHeight(), 3);
    EXPECT_EQ(Shown(2, 3), CCell());
    EXPECT_EQ(Shown(4, 5), CCell());
    EXPECT_EQ(Shown(7, 7), CCell(3));

    Click(10, 10);
    EXPECT_EQ(Shown(10, 10), CCell(1));
    EXPECT_EQ(Shown(12, 12), CCell(2));
    EXPECT_EQ(Shown(2, 3), CCell());
}

// Copy and Cut end at once, the area on the clipboard (Cut also takes it
// out of the design). The menu's Copy and Cut act on the selected objects
// while the Set Area tool runs, so the tools are chosen as other commands
// choose them.
TEST_F(CurrentToolFrameTest, CopyAndCutWithSetAreaTakeThePrintAreaAndEnd)
{
    struct Case {
        int tool;
        bool cut;
    };
    for (const Case c : {Case{43, false}, Case{45, true}}) {
        ReplaceFloatingCopy(nullptr);
        doc->SetCellAt(2, 3, CCell(1));
        SelectTool(4, c.tool);
        EXPECT_NE(GetCurrentToolId(), c.tool) << c.tool;
        ASSERT_NE(GetFloatingCopy(), nullptr) << c.tool;
        EXPECT_EQ(GetFloatingCopy()->GetWidth(), 3) << c.tool;
        EXPECT_EQ(GetFloatingCopy()->GetHeight(), 3) << c.tool;
        // The copy read back from the clipboard holds the area's top-left
        // cell, the fixture's colour 1, first.
        EXPECT_EQ(*GetFloatingCopy()->GetCellAt(0, 0), CCell(1)) << c.tool;
        EXPECT_EQ(Shown(2, 3), c.cut ? CCell() : CCell(1)) << c.tool;
        EXPECT_EQ(Shown(7, 7), CCell(3)) << c.tool;
    }
}

// Without a print area, or with one wholly outside the design (a damaged
// file's), Move waits for its rectangle as it does with any other stitch.
TEST_F(CurrentToolFrameTest, WithoutAPrintAreaMoveTakesADraggedRectangle)
{
    for (const RECT area : {RECT{-1, -1, -1, -1}, RECT{5000, 5000, 6000, 6000}}) {
        doc->GetPrintOptions().SetPrintAreaRect(area);
        Command(kMoveCommand);
        EXPECT_EQ(GetCurrentToolId(), 44);
        EXPECT_EQ(Shown(2, 3), CCell(1));
    }
    Drag(2, 3, 2, 3);
    EXPECT_EQ(GetCurrentToolId(), 44);
    Click(9, 9);
    EXPECT_EQ(Shown(9, 9), CCell(1));
    EXPECT_EQ(Shown(2, 3), CCell());
}

// The Object toolbar shows while the object selection tool runs (149) and
// goes when another tool takes over.
TEST_F(CurrentToolFrameTest, TheObjectToolbarComesAndGoesWithTheObjectTool)
{
    CFrameToolBar& objects = frame->GetDocToolBar(CMainFrame::kObjectBar);
    EXPECT_FALSE(objects.IsVisible());
    Command(kEditObjectsCommand);
    ASSERT_EQ(GetCurrentToolId(), 149);
    EXPECT_TRUE(objects.IsVisible());
    Command(kZoomToolCommand);
    ASSERT_NE(GetCurrentToolId(), 149);
    EXPECT_FALSE(objects.IsVisible());
}
