// The envelope tool in the view: corners dragged with the mouse, the
// floating copy mapped into the outline and stamped with the right button.
// The tool is started as the TrueType text dialog starts it.
#include "frame_tool_fixture.h"

#include "foundation/program_settings.h"
#include "tools/envelope_tool.h"

namespace {

class EnvelopeTest : public FrameToolTest {
protected:
    void TearDown() override
    {
        SetShowCopyEcho(1);
        FrameToolTest::TearDown();
    }
    // A 2 x 2 copy, colour 1 over colour 2, floating for the envelope tool.
    CDesign* FloatTwoByTwo()
    {
        auto* copy = new CDesign;
        copy->CopyColoursFrom(*doc);
        copy->AllocateGrid(2, 2);
        for (int x = 0; x < 2; x++) {
            copy->SetCellAt(x, 0, CCell(1));
            copy->SetCellAt(x, 1, CCell(2));
        }
        ReplaceFloatingCopy(copy);
        StartEnvelopeTool();
        LoadEnvelopeShape(0, nullptr, nullptr);
        return copy;
    }
    int StitchedCells()
    {
        int count = 0;
        for (int y = 0; y < 20; y++)
            for (int x = 0; x < 20; x++)
                count += *doc->GetCellAt(x, y) != CCell() ? 1 : 0;
        return count;
    }
};

TEST_F(EnvelopeTest, StraightSquareMapsTheCopyUpsideDown)
{
    CDesign* copy = FloatTwoByTwo();
    ASSERT_EQ(GetCurrentToolGroup(), 36);
    // Corners at the cell corners (0, 0), (10, 0), (10, 10), (0, 10): two
    // drags of the mouse.
    DragPixels(0, 0, 100, 0);
    EXPECT_EQ(GetEnvelopeOutline().step, 2);
    DragPixels(100, 100, 0, 100);
    const EnvelopeOutline outline = GetEnvelopeOutline();
    ASSERT_EQ(outline.step, 12);
    EXPECT_EQ(outline.points[4].x, 2560);
    EXPECT_EQ(outline.points[7].y, 1280);
    RightClick(5, 5);
    EXPECT_EQ(GetCurrentToolId(), 0);
    // The copy was enlarged to 15 x 15 and its top row lies along the
    // bottom side.
    EXPECT_EQ(copy->GetWidth(), 15);
    EXPECT_EQ(*doc->GetCellAt(5, 9), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(5, 0), CCell(2));
    EXPECT_EQ(*doc->GetCellAt(10, 5), CCell());
}

// The right button before the outline is complete (two corners of four)
// stamps nothing; with the copy echo off no preview is drawn, yet the right
// button on a complete outline still stamps the copy, as with the echo on:
// colour 1 along the bottom side, colour 2 along the top.
TEST_F(EnvelopeTest, TheRightButtonStampsOnlyACompleteOutlineEchoOrNot)
{
    FloatTwoByTwo();
    DragPixels(0, 0, 100, 0);
    ASSERT_EQ(GetEnvelopeOutline().step, 2);
    RightClick(5, 5);
    EXPECT_EQ(StitchedCells(), 0);
    EXPECT_EQ(GetCurrentToolId(), 0);

    SetShowCopyEcho(0);
    FloatTwoByTwo();
    DragPixels(0, 0, 100, 0);
    DragPixels(100, 100, 0, 100);
    ASSERT_EQ(GetEnvelopeOutline().step, 12);
    RightClick(5, 5);
    EXPECT_EQ(*doc->GetCellAt(5, 9), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(5, 0), CCell(2));
}

} // namespace
