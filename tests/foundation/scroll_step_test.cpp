#include "foundation/scroll_step.h"

#include "platform/windows/messages.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct ScrollCase {
    int code;
    int current;
    int thumb;
    std::optional<int> target;
};

} // namespace

// A bar of 3 a line and 10 a page over 5..40, worked by hand: a step is
// added to or taken from the current position and then held to 5..40.
TEST(ScrollStepTest, EachCodeMovesByItsStepWithinTheRange)
{
    const ScrollStep step{3, 10, 5, 40};
    const ScrollCase cases[] = {
        {SB_LINEDOWN, 20, 0, 23},   {SB_LINEUP, 20, 0, 17},      {SB_PAGEDOWN, 20, 0, 30},
        {SB_PAGEUP, 20, 0, 10},     {SB_PAGEDOWN, 35, 0, 40},    {SB_PAGEUP, 12, 0, 5},
        {SB_LINEUP, 6, 0, 5},       {SB_LINEDOWN, 39, 0, 40},    {SB_THUMBPOSITION, 20, 33, 33},
        {SB_THUMBTRACK, 20, 8, 8},  {SB_THUMBPOSITION, 20, 90, 40}, {SB_THUMBTRACK, 20, -4, 5},
        {SB_TOP, 20, 0, 5},         {SB_BOTTOM, 20, 0, 40},      {SB_ENDSCROLL, 20, 0, std::nullopt},
        {99, 20, 0, std::nullopt},
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(ScrollStepTarget(c.code, c.current, c.thumb, step), c.target)
            << "code " << c.code << " from " << c.current;
}

TEST(ScrollStepTest, ABarThatDoesNotTrackMovesOnlyWhenTheThumbIsLetGo)
{
    const ScrollStep step{1, 4, 0, 30, false};
    EXPECT_EQ(ScrollStepTarget(SB_THUMBTRACK, 10, 25, step), std::nullopt);
    EXPECT_EQ(ScrollStepTarget(SB_THUMBPOSITION, 10, 25, step), 25);
    EXPECT_EQ(ScrolledPosition(SB_THUMBTRACK, 10, 25, step), 10);
}

// A list shorter than its page has its last position below its first: every
// code, top and bottom too, stays at the first.
TEST(ScrollStepTest, ARangeWhoseLastIsBelowItsFirstHoldsTheFirst)
{
    const ScrollStep step{1, 10, 0, -6};
    for (int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_TOP, SB_LINEUP})
        EXPECT_EQ(ScrollStepTarget(code, 0, 0, step), 0) << "code " << code;
    EXPECT_EQ(ScrollStepTarget(SB_THUMBPOSITION, 0, 3, step), 0);
}

// A code that does not move the bar leaves it where it stands, brought
// back into the range when the range has shrunk under it.
TEST(ScrollStepTest, ACodeThatDoesNotMoveLeavesThePositionHeldToTheRange)
{
    const ScrollStep step{1, 5, 0, 12};
    EXPECT_EQ(ScrolledPosition(SB_ENDSCROLL, 7, 0, step), 7);
    EXPECT_EQ(ScrolledPosition(SB_ENDSCROLL, 20, 0, step), 12);
    EXPECT_EQ(ScrolledPosition(SB_PAGEDOWN, 7, 0, step), 12);
}
