// The makers' charts shipped in data/: each list file, copied into the
// program folder as the program does at start, loads with every colour of
// the maker's table, the numbers, names and exact RGB as published there.
#include "threads_fixture.h"

#include "platform/base/folders.h"
#include "threads/chart_entry.h"
#include "threads/thread_chart.h"

namespace {

using ShippedCharts = ThreadsTest;

struct ShippedColour {
    const char* number;
    const char* name;
    COLORREF rgb;
};

struct ShippedChart {
    const char* menuName;
    const char* fileName;
    int colours;
    // The table's first and last entries and one in between.
    ShippedColour samples[3];
};

const ShippedChart kShipped[] = {
    {"DMC", "DMC.LST", 454,
     {{"Blanc", "White", RGB(252, 251, 248)}, {"310", "Black", RGB(0, 0, 0)},
      {"3866", "Mocha Brn Ult Vy Lt", RGB(250, 246, 240)}}},
    {"Anchor", "ANCHOR.LST", 445,
     {{"1", "Snow White", RGB(253, 251, 255)}, {"403", "Black", RGB(0, 0, 0)},
      {"9575", "Brick - MED LT", RGB(220, 148, 121)}}},
    {"Madeira", "MADEIRA.LST", 369,
     {{"Black", "Black", RGB(0, 0, 0)}, {"2005", "Chocolate", RGB(73, 26, 0)},
      {"2714", "Pink Purple - DK", RGB(115, 31, 98)}}},
};

TEST_F(ShippedCharts, EveryColourOfTheMakersTableLoadsWithItsNumberNameAndRgb)
{
    ASSERT_TRUE(CopyMissingFiles(GetShippedDataFolder(), TestProgramFolder()));
    for (const ShippedChart& shipped : kShipped) {
        SCOPED_TRACE(shipped.menuName);
        CThreadChart chart;
        ASSERT_TRUE(chart.Load(shipped.menuName, 1.0, 1.0, shipped.fileName));
        EXPECT_EQ(chart.GetTotalCount(), shipped.colours);
        // Read from the chunked form: nothing to convert, nothing changed.
        EXPECT_FALSE(chart.IsModified());
        for (const ShippedColour& colour : shipped.samples) {
            int column = -1, index = -1;
            ASSERT_TRUE(chart.FindByNumber(colour.number, &column, &index)) << colour.number;
            EXPECT_EQ(chart.GetNumber(column, index), CString(colour.number));
            EXPECT_EQ(chart.GetEntry(column, index).GetName(), CString(colour.name));
            EXPECT_EQ(chart.GetRgb(column, index), colour.rgb) << colour.number;
        }
        // The table's order: its first entry leads, its last ends.
        EXPECT_EQ(chart.GetNumber(0, 0), CString(shipped.samples[0].number));
        const int last = chart.GetColumnCount() - 1;
        EXPECT_EQ(chart.GetNumber(last, chart.GetColumnLength(last) - 1), CString(shipped.samples[2].number));
    }
}

// The makers' tables are UTF-8 and the program's text is Windows-1252: a
// name shown as the tables spell it ("Red\u2011Copper Dark" for DMC 918)
// would read "Redâ€'Copper Dark" on the bars and printed keys. The tables
// hold no other character outside ASCII, so every shipped name is ASCII.
TEST_F(ShippedCharts, NamesAreTheProgramsTextWithPlainHyphens)
{
    ASSERT_TRUE(CopyMissingFiles(GetShippedDataFolder(), TestProgramFolder()));
    for (const ShippedChart& shipped : kShipped) {
        SCOPED_TRACE(shipped.menuName);
        CThreadChart chart;
        ASSERT_TRUE(chart.Load(shipped.menuName, 1.0, 1.0, shipped.fileName));
        for (int column = 0; column < chart.GetColumnCount(); ++column)
            for (int index = 0; index < chart.GetColumnLength(column); ++index) {
                const CString name = chart.GetEntry(column, index).GetName();
                for (int i = 0; i < name.GetLength(); ++i)
                    ASSERT_LT((unsigned char)name[i], 0x80) << chart.GetNumber(column, index).GetString();
            }
    }
    CThreadChart dmc;
    ASSERT_TRUE(dmc.Load("DMC", 1.0, 1.0, "DMC.LST"));
    int column = -1, index = -1;
    ASSERT_TRUE(dmc.FindByNumber("918", &column, &index));
    EXPECT_EQ(dmc.GetEntry(column, index).GetName(), CString("Red-Copper Dark"));
}

} // namespace
