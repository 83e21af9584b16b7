#include "foundation/scroll_bar_steps.h"

#include "platform/windows/messages.h"

#include <gtest/gtest.h>

namespace {

// A bar over 10 .. 50 at 30, lines of 3 and pages of 15, the thumb at 44;
// every expected position worked by hand from the request's meaning.
TEST(ScrollBarSteps, EachRequestMovesWithinTheRange)
{
    struct Case {
        int code, position, expected;
        bool moves;
    };
    const Case cases[] = {
        {SB_LINEUP, 30, 27, true},      {SB_LINEDOWN, 30, 33, true},   {SB_PAGEUP, 30, 15, true},
        {SB_PAGEDOWN, 30, 45, true},    {SB_THUMBTRACK, 30, 44, true}, {SB_THUMBPOSITION, 30, 44, true},
        {SB_TOP, 30, 10, true},         {SB_BOTTOM, 30, 50, true},
        // Past either end the position stops at it.
        {SB_LINEUP, 11, 10, true},      {SB_PAGEUP, 20, 10, true},     {SB_PAGEDOWN, 40, 50, true},
        {SB_LINEDOWN, 49, 50, true},
        // The end of a scroll moves nothing; a position outside is brought in.
        {SB_ENDSCROLL, 30, 30, false},  {SB_ENDSCROLL, 70, 50, false},
    };
    for (const Case& c : cases) {
        int to = -1;
        EXPECT_EQ(ScrollBarStep(c.code, 44, c.position, 3, 15, 10, 50, &to), c.moves) << c.code << " " << c.position;
        EXPECT_EQ(to, c.expected) << c.code << " " << c.position;
    }
}

// A list shorter than its page: the range's end lies below its start, and
// every request leaves the bar at the start.
TEST(ScrollBarSteps, ARangeEndingBeforeItsStartHoldsTheBarAtTheStart)
{
    for (int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_THUMBTRACK}) {
        int to = -1;
        EXPECT_TRUE(ScrollBarStep(code, 5, 0, 1, 8, 0, -3, &to));
        EXPECT_EQ(to, 0) << code;
    }
}

} // namespace
