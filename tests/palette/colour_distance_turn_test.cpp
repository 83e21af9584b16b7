#include "palette/colour_math.h"

#include <gtest/gtest.h>

// Hues turn by half the circle only when one is below 60 and the other above
// 180; saturation and value are 240 throughout, so only the hue term counts.
// Expected: 4 a^2 / w with a = (h2 - h1) x 480 x 480 / 240 and w the hue
// weight at their mean, worked by hand.
TEST(ColourDistanceTurnTest, HuesTurnOnlyStrictlyBelow60AndAbove180)
{
    struct Case {
        int hue1, hue2;
        std::int64_t distance;
    };
    const Case cases[] = {
        {10, 230, 36864000},    // turned to 130 and 110: a difference of 20
        {60, 200, 1313698909},  // 60 is not below 60: not turned
        {200, 60, 1313698909},
        {20, 180, 1348169142},  // 180 is not above 180
        {59, 200, 681705781},   // turned to 179 and 80
        {20, 181, 328668891},   // turned to 140 and 61
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColourDistanceHsv(c.hue1, c.hue2, 240, 240, 240, 240, TRUE), c.distance)
            << c.hue1 << " " << c.hue2;
}
