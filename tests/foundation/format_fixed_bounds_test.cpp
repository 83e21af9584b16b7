#include "foundation/string_helpers.h"

#include <climits>

#include <gtest/gtest.h>

// The decimal count is held to 0..300: a negative one rounds to whole
// numbers, and a huge one neither overflows nor builds a string beyond 300
// fraction digits.
TEST(FormatFixedBoundsTest, DecimalCountIsHeldToItsRange)
{
    EXPECT_STREQ(FormatFixed(2.5, -1), "3");
    EXPECT_STREQ(FormatFixed(-2.5, -100), "-3");
    EXPECT_STREQ(FormatFixed(2.5, INT_MIN), "3");
    const CString many = FormatFixed(1.0, 1000);
    EXPECT_EQ(many.GetLength(), 302);
    EXPECT_STREQ(many.Left(4), "1.00");
    EXPECT_EQ(FormatFixed(0.5, INT_MAX).GetLength(), 302);
}
