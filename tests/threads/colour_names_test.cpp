/*
 * Checks the default thread palette and the variegated-thread lookup against values written out by
 * hand. One test samples a few palette rows and compares the DMC numbers pairwise, a second runs
 * chart and number pairs through IsVariegatedThread, and a third compares the 64 named rows in
 * order. The tests share no state and can run in any order. Palette positions matter as much as
 * contents, so inserting or reordering a row breaks them.
 */
#include "threads/colour_names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Samples rows from the start, middle and end, then compares each pair of DMC numbers once by
// starting j at i + 1. Anchor numbers get no such check because they do repeat.
TEST(ColourNames, DefaultPaletteTable)
{
    // Row 0 names no colour, so the loops over named colours start at 1.
    EXPECT_STREQ(DefaultPaletteTable[0].name, "");
    EXPECT_STREQ(DefaultPaletteTable[0].dmcNumber, "");
    EXPECT_STREQ(DefaultPaletteTable[0].anchorNumber, "");
    EXPECT_STREQ(DefaultPaletteTable[1].name, "Black");
    EXPECT_STREQ(DefaultPaletteTable[4].name, "White");
    // Thread numbers are text, not integers: white's DMC number is a word.
    EXPECT_STREQ(DefaultPaletteTable[4].dmcNumber, "Blanc");
    EXPECT_STREQ(DefaultPaletteTable[4].anchorNumber, "1");
    EXPECT_STREQ(DefaultPaletteTable[40].name, "Very Dark Turquoise");
    EXPECT_STREQ(DefaultPaletteTable[40].dmcNumber, "519");
    // Dark Turquoise in row 39 has Anchor 167 too, so an Anchor number alone does not identify a
    // row.
    EXPECT_STREQ(DefaultPaletteTable[40].anchorNumber, "167");
    // Index 64 is the last row, since the 65 rows include the blank one.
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
    // Compared exactly, not as true or false: a match may give 400, 260, 220 or 1 depending on the
    // chart, and 0 means no match.
    int result;
};

TEST(ColourNames, VariegatedThreads)
{
    // Several cases sit on either side of a limit: DMC 47 gives 0 and 48 gives 400, 126 gives 400
    // and 127 gives 0. Others fix how text is matched: "115 " with a trailing space still counts,
    // while "Astro 3" and the shortened "astr" fail where "astro 3" succeeds.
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
    // EXPECT_EQ lets the remaining cases run after a mismatch, and the message names the failing
    // pair.
    for (const VariegatedCase& c : cases)
        EXPECT_EQ(IsVariegatedThread(c.chart, c.number), c.result) << c.chart << " / " << c.number;
}

// Every named row of the default palette's names, each a name with its
// DMC and Anchor numbers, listed by hand (row 0 stays empty).
TEST(ColourNames, EveryRowOfTheDefaultPaletteTable)
{
    // Order is significant, as each entry is matched by position and not by name.
    const struct {
        const char* name;
        const char* dmc;
        const char* anchor;
    } rows[64] = {
        {"Black", "310", "403"},
        {"Dark Grey", "317", "400"},
        {"Light Grey", "318", "399"},
        {"White", "Blanc", "1"},
        {"Dark Claret", "902", "45"},
        {"Dark Dusty Pink", "356", "5975"},
        {"Dusty Pink", "3779", "868"},
        {"Coral", "351", "11"},
        {"Brick Red", "347", "13"},
        {"Red", "666", "46"},
        {"Light Gold", "676", "891"},
        {"Gold", "726", "297"},
        {"Orange", "721", "324"},
        {"Brown", "400", "351"},
        {"Pale Yellow", "746", "275"},
        {"Light Yellow", "445", "288"},
        {"Yellow", "307", "289"},
        {"Lime Green", "907", "254"},
        {"Light Olive Green", "3364", "843"},
        {"Olive Green", "471", "265"},
        {"Dark Olive Green", "520", "263"},
        {"Pale Yellow Green", "369", "213"},
        {"Yellow Green", "772", "264"},
        {"Pale Green", "472", "253"},
        {"Light Green", "704", "254"},
        {"Green", "703", "238"},
        {"Dark Green", "986", "246"},
        {"Medium Green", "3346", "257"},
        {"Dark Grass Green", "906", "256"},
        {"Grass Green", "905", "257"},
        {"Light Grass Green", "3348", "265"},
        {"Pale Grass Green", "966", "206"},
        {"Light Grey Green", "564", "203"},
        {"Grey Green", "562", "210"},
        {"Dark Grey Green", "924", "851"},
        {"Pale Turquoise", "3756", "274"},
        {"Turquoise", "828", "975"},
        {"Medium Turquoise", "747", "158"},
        {"Dark Turquoise", "598", "167"},
        {"Very Dark Turquoise", "519", "167"},
        {"Light Cornflower Blue", "3325", "159"},
        {"Cornflower Blue", "3755", "977"},
        {"Dark Cornflower Blue", "322", "978"},
        {"Very Dark Cornflower Blue", "312", "147"},
        {"Light Navy Blue", "825", "162"},
        {"Navy Blue", "820", "134"},
        {"Blue Purple", "340", "118"},
        {"Light Blue Purple", "3747", "117"},
        {"Light Royal Blue", "799", "130"},
        {"Royal Blue", "798", "131"},
        {"Dark Royal Blue", "797", "132"},
        {"Dark Purple", "327", "101"},
        {"Dark Blue Purple", "333", "119"},
        {"Purple", "3746", "118"},
        {"Lilac", "208", "111"},
        {"Pale Pink", "211", "108"},
        {"Light Pink", "3609", "85"},
        {"Dusty Purple", "554", "96"},
        {"Dark Dusty Purple", "552", "100"},
        {"Medium Pink", "3608", "86"},
        {"Dark Pink", "604", "60"},
        {"Very Dark Pink", "602", "77"},
        {"Burgundy", "3731", "76"},
        {"Dark Burgundy", "3685", "70"},
    };
    // An assertion that ends the test, because the loop below reads up to index 64 and would run
    // past a shorter table.
    ASSERT_EQ(kDefaultPaletteRows, 65);
    // The hand-written list has no blank row, so palette row i pairs with rows[i - 1]: White is
    // palette row 4 and rows[3].
    for (int i = 1; i <= 64; ++i) {
        EXPECT_STREQ(DefaultPaletteTable[i].name, rows[i - 1].name) << i;
        EXPECT_STREQ(DefaultPaletteTable[i].dmcNumber, rows[i - 1].dmc) << i;
        EXPECT_STREQ(DefaultPaletteTable[i].anchorNumber, rows[i - 1].anchor) << i;
    }
}

} // namespace
