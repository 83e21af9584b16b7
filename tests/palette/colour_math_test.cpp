#include "palette/colour_math.h"

#include <gtest/gtest.h>

namespace {

struct HsvCase {
    int r, g, b, h, s, v;
};

TEST(ColourMath, RgbToHsvOfKnownColours)
{
    const HsvCase cases[] = {
        {255, 0, 0, 0, 240, 240},   {0, 255, 0, 80, 240, 240},  {0, 0, 255, 160, 240, 240},
        {255, 255, 0, 40, 240, 240}, {128, 128, 128, 0, 0, 120}, {0, 0, 0, 0, 0, 0},
        {255, 255, 255, 0, 0, 240},
    };
    for (const HsvCase& c : cases) {
        int h = -1, s = -1, v = -1;
        RgbToHsv(c.r, c.g, c.b, &h, &s, &v);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(v, c.v) << c.r << "," << c.g << "," << c.b;
    }
}

TEST(ColourMath, NegativeIntermediateHueWrapsAround)
{
    int h, s, v;
    RgbToHsv(255, 0, 128, &h, &s, &v);
    EXPECT_EQ(h, 221);
    EXPECT_EQ(s, 240);
    EXPECT_EQ(v, 240);
}

TEST(ColourMath, HsvToRgb)
{
    int r = 1, g = 2, b = 3;
    HsvToRgb(77, 0, 240, &r, &g, &b);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 255);

    HsvToRgb(0, 240, 240, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(255, 0, 0));
    HsvToRgb(80, 240, 240, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(0, 255, 0));
    HsvToRgb(40, 240, 240, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(255, 255, 0));
    // Hue 80, saturation 240, value 120: the green of the list-file example.
    HsvToRgb(80, 240, 120, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), RGB(0, 127, 0));

    // A hue off the circle leaves the outputs alone.
    r = 1, g = 2, b = 3;
    HsvToRgb(240, 240, 240, &r, &g, &b);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 2);
    EXPECT_EQ(b, 3);
}

TEST(ColourMath, DistanceTreatsHueAsACircle)
{
    // Hues 10 and 230 turn to 130 and 110: a difference of 20, not 220.
    std::int64_t across = ColourDistanceHsv(10, 230, 240, 240, 240, 240, FALSE);
    std::int64_t a = -20LL * 480 * 480 / 240;
    // Their middle, 120, is cyan: weight 40.
    EXPECT_EQ(across, 4 * a * a * 40);
    EXPECT_EQ(ColourDistanceHsv(10, 230, 240, 240, 240, 240, TRUE), 4 * a * a / 40);

    // Equal hues, saturations 100 and 140, values 200: D = (40 x 400)^2.
    std::int64_t d = 40LL * 400 * 40 * 400;
    EXPECT_EQ(ColourDistanceHsv(0, 0, 100, 140, 200, 200, FALSE), d * 100);
    // Hue 40 (yellow) weighs 40.
    EXPECT_EQ(ColourDistanceHsv(40, 40, 100, 140, 200, 200, TRUE), d / 40);
    // Half way between 0 and 40 the weight is 70.
    EXPECT_EQ(ColourDistanceHsv(20, 20, 100, 140, 200, 200, TRUE), d / 70);

    EXPECT_EQ(ColourDistance(RGB(12, 200, 99), RGB(12, 200, 99)), 0);
    EXPECT_GT(ColourDistance(RGB(255, 0, 0), RGB(0, 0, 255)), ColourDistance(RGB(255, 0, 0), RGB(240, 20, 0)));
}

TEST(ColourMath, NearestRgbAndGreyTakeTheFirstOfEquals)
{
    const int table[] = {10, 10, 10, 200, 0, 0, 201, 1, 2, 250, 250, 250};
    EXPECT_EQ(FindNearestRgb(table, 4, 198, 0, 0), 1); // 200,0,0 and 201,1,2 are equal in quarters
    EXPECT_EQ(FindNearestRgb(table, 4, 255, 255, 255), 3);
    EXPECT_EQ(FindNearestRgb(table, 0, 1, 2, 3), 0);
    EXPECT_EQ(FindNearestGrey(table, 4, 67), 1);
    EXPECT_EQ(FindNearestGrey(table, 4, 70), 2);
    EXPECT_EQ(FindNearestGrey(table, 4, 240), 3);
    EXPECT_EQ(GetGreyLevel(1, 2, 4), 2);
}

TEST(ColourMath, NearestByHsvDistance)
{
    const int hsv[] = {160, 240, 240, 0, 240, 240, 0, 240, 240};
    EXPECT_EQ(FindNearestColourHsv(hsv, 3, 250, 10, 10), 1);
    EXPECT_EQ(FindNearestColourHsv(hsv, 3, 0, 0, 255), 0);
    EXPECT_EQ(FindNearestColourHsv(hsv, 0, 0, 0, 255), 0);
}

TEST(ColourMath, WeightedSearchHonoursDirection)
{
    // Three reds: dark, mid and light.
    const int rgb[] = {80, 0, 0, 160, 0, 0, 255, 0, 0};
    int hsv[9];
    for (int i = 0; i < 3; ++i)
        RgbToHsv(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2], &hsv[3 * i], &hsv[3 * i + 1], &hsv[3 * i + 2]);

    EXPECT_EQ(FindNearestColourWeighted(rgb, hsv, 3, 150, 0, 0, 0), 1);
    // With direction the distance looks at hue and saturation only, all
    // equal here, so the first allowed entry wins.
    EXPECT_EQ(FindNearestColourWeighted(rgb, hsv, 3, 150, 0, 0, -1), 0);
    EXPECT_EQ(FindNearestColourWeighted(rgb, hsv, 3, 150, 0, 0, +1), 1);

    // No entry is at least as light as white: the last entry whose distance
    // came below the start value is taken.
    const int greysRgb[] = {0, 0, 0, 100, 100, 100};
    const int greysHsv[] = {0, 0, 0, 0, 0, 94};
    EXPECT_EQ(FindNearestColourWeighted(greysRgb, greysHsv, 2, 255, 255, 255, +1), 1);
    EXPECT_EQ(FindNearestColourWeighted(greysRgb, greysHsv, 2, 255, 255, 255, 0), 1);
    EXPECT_EQ(FindNearestColourWeighted(greysRgb, greysHsv, 0, 255, 255, 255, +1), 0);
}

} // namespace
