#include "threads/colour_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ColourNames, DefaultPaletteTable)
{
    EXPECT_STREQ(DefaultPaletteTable[0].name, "");
    EXPECT_STREQ(DefaultPaletteTable[0].dmcNumber, "");
    EXPECT_STREQ(DefaultPaletteTable[0].anchorNumber, "");
    EXPECT_STREQ(DefaultPaletteTable[1].name, "Black");
    EXPECT_STREQ(DefaultPaletteTable[4].name, "White");
    EXPECT_STREQ(DefaultPaletteTable[4].dmcNumber, "Blanc");
    EXPECT_STREQ(DefaultPaletteTable[4].anchorNumber, "1");
    EXPECT_STREQ(DefaultPaletteTable[40].name, "Very Dark Turquoise");
    EXPECT_STREQ(DefaultPaletteTable[40].dmcNumber, "519");
    EXPECT_STREQ(DefaultPaletteTable[40].anchorNumber, "167");
    EXPECT_STREQ(DefaultPaletteTable[64].name, "Dark Burgundy");
    EXPECT_STREQ(DefaultPaletteTable[64].dmcNumber, "3685");
    EXPECT_STREQ(DefaultPaletteTable[64].anchorNumber, "70");

    // The DMC numbers are all different.
    for (int i = 1; i < kDefaultPaletteRows; ++i)
        for (int j = i + 1; j < kDefaultPaletteRows; ++j)
            EXPECT_STRNE(DefaultPaletteTable[i].dmcNumber, DefaultPaletteTable[j].dmcNumber) << i << " " << j;
}

struct VariegatedCase {
    const char* chart;
    const char* number;
    int result;
};

TEST(ColourNames, VariegatedThreads)
{
    const VariegatedCase cases[] = {
        {"DMC", "48", 400},
        {"DMC", "126", 400},
        {"DMC", "127", 0},
        {"DMC", "47", 0},
        {"DMC", "115 ", 400},
        {"dmc", "100", 0},
        {"Anchor", "1200", 260},
        {"Anchor", "1300", 0},
        {"Goodwear", "101", 220},
        {"Goodwear", "011", 0},
        {"Goodwear", "0", 0},
        {"Sulky", "2001", 1},
        {"Sulky", "20001", 0},
        {"Sulky", "1001", 0},
        {"RA Rayon King", "2583", 1},
        {"RA Rayon King", "2372", 0},
        {"RA Rayon Mini King", "6844", 1},
        {"DMC 30", "100", 1},
        {"DMC 50", "47", 0},
        {"Madeira Rayon 40", "2199", 1},
        {"Madeira Metallic", "380", 1},
        {"Madeira Metallic", "astro 3", 1},
        {"Madeira Metallic", "Astro 3", 0},
        {"Madeira Metallic", "astr", 0},
        {"FuFu", "99", 1},
        {"FuFu", "100", 0},
        {"Coats", "100", 0},
    };
    for (const VariegatedCase& c : cases)
        EXPECT_EQ(IsVariegatedThread(c.chart, c.number), c.result) << c.chart << " / " << c.number;
}

} // namespace
