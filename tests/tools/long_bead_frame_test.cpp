// The bead tool of a cross-stitch design with a long bead, in the running
// program: two clicks lay a bead from end to end, and the right button
// after the first end ends the bead instead of erasing. Without a bead
// colour and with no bead chart installed, Add Colours says so.
#include "frame_tool_fixture.h"

#include "support/modal_expectations.h"

#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "stitches/stitch_codes.h"

#include <string>
#include <vector>

namespace {

using LongBeadTest = FrameToolTest;

constexpr int kBeads = 4230;

// A long bead (5 mm by 2.5 mm; at 10-pixel cells and 14 squares an inch
// about 28 by 14 pixels) is laid by two clicks, one at each end. The right
// button after the first end of the next bead forgets that end: the bead
// under the pointer stays, and the next click is a new first end. With no
// end placed, the same right button erases that bead.
TEST_F(LongBeadTest, TheRightButtonAfterTheFirstEndEndsTheBead)
{
    CPaletteColour& bead = doc->GetColourRef(doc->GetChartName(), 2);
    bead.SetIsBead(TRUE);
    bead.SetBeadLength(5.0);
    bead.SetBeadDiameter(2.5);
    Command(kBeads);
    ASSERT_EQ(GetCurrentToolId(), 29);
    SetCurrentBeadColour(2);
    Click(2, 2);
    ASSERT_EQ(GetCurrentToolGroup(), 15);
    Click(6, 2);
    EXPECT_EQ(GetCurrentToolGroup(), 0);
    const int laid = doc->GetLineCount();
    ASSERT_GT(laid, 0);
    Click(10, 10);
    ASSERT_EQ(GetCurrentToolGroup(), 15);
    RightClick(4, 2);
    EXPECT_EQ(GetCurrentToolGroup(), 0);
    EXPECT_EQ(doc->GetLineCount(), laid);
    Click(12, 12);
    EXPECT_EQ(GetCurrentToolGroup(), 15);
    EXPECT_EQ(doc->GetLineCount(), laid);
    RightClick(4, 2);
    RightClick(4, 2);
    EXPECT_LT(doc->GetLineCount(), laid);
}

// A design with no bead colour: choosing Beads opens Add Colours on the
// bead charts, but the program folder of the tests holds none of their
// colour lists (only the thread lists), so the dialog's caption tells the
// user why its list is empty. Cancelled, the tool stays the stitch it was.
TEST_F(LongBeadTest, BeadsWithNoBeadChartSayThatOneIsNeeded)
{
    Command(4389);
    const int cross = GetCurrentStitchCode();
    std::vector<std::string> captions;
    {
        ModalRecorder dialogs([&captions](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 162)
                return std::nullopt;
            char text[200] = "";
            GetWindowText(request.window, text, sizeof text);
            captions.push_back(text);
            return IDCANCEL;
        });
        Command(kBeads);
    }
    EXPECT_EQ(captions, std::vector<std::string>{"Add Colours - a bead chart is needed, and none is installed"});
    EXPECT_EQ(GetCurrentStitchCode(), cross);
}

} // namespace
