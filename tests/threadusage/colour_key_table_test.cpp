// The colour key table's counting, row filters, row reshaping and cache.
#include "key_table_fixture.h"

#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct PlacedCell {
    int x, y;
    CCell cell;
};

struct CountCase {
    const char* what;
    std::vector<PlacedCell> cells;
    BOOL split;
    int cross, rising, falling;
};

TEST_F(ThreadUsageTest, CountsQuartersIntoWholeAndHalfStitches)
{
    const CCell whole(3), quarter(3, 0, 0, 0), falling(3, 0, 0, 3), rising(0, 3, 3, 0);
    const CountCase cases[] = {
        {"one quarter is one whole stitch", {{0, 0, quarter}}, FALSE, 1, 0, 0},
        {"five quarters are two", {{0, 0, whole}, {1, 0, quarter}}, FALSE, 2, 0, 0},
        {"a falling half split off", {{0, 0, falling}}, TRUE, 0, 0, 1},
        {"a rising half split off", {{0, 0, rising}}, TRUE, 0, 1, 0},
        {"a whole cell is no half stitch", {{0, 0, whole}}, TRUE, 1, 0, 0},
        {"unsplit halves count as cross", {{0, 0, falling}, {1, 0, rising}}, FALSE, 1, 0, 0},
        {"two split halves round up apart", {{0, 0, falling}, {1, 0, falling}, {2, 0, falling}}, TRUE, 0, 0, 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const PlacedCell& p : c.cells)
            Cell(p.x, p.y, p.cell);
        CColourKeyTable table(&Doc(), 0);
        table.SetSplitHalfStitches(c.split);
        table.Build(TRUE, FALSE, FALSE);
        EXPECT_EQ(table.GetCrossStitchCount(3), c.cross);
        EXPECT_EQ(table.GetRisingHalfStitchCount(3), c.rising);
        EXPECT_EQ(table.GetFallingHalfStitchCount(3), c.falling);
        // Empty quarters count into colour 0, which is cleared.
        EXPECT_EQ(table.GetCrossStitchCount(0), 0);
        TearDown();
    }
}

TEST_F(ThreadUsageTest, CountsStitchRecordsAndLineObjects)
{
    CStitchCell record;
    *record.GetPart(0) = CCell(4);     // a quarter part: four bytes of colour 4
    *record.GetPart(5) = CCell(0, 0, 0, 5); // a half part: one byte of colour 5
    Doc().SetStitchCellAt(2, 2, record);
    Doc().AddLineObject(CLineObject(4, 4, 6, 0));
    CColourKeyTable table(&Doc(), 0);
    table.Build(TRUE, FALSE, FALSE);
    EXPECT_EQ(table.GetPartStitchCount(4), 1);
    EXPECT_EQ(table.GetCrossStitchCount(4), 0);
    EXPECT_EQ(table.GetCrossStitchCount(5), 1);
    EXPECT_EQ(table.GetCrossStitchCount(6), 1);
    // The row value sums every counter and length.
    EXPECT_DOUBLE_EQ(table.GetRowValue(4), 1.0);
}

TEST_F(ThreadUsageTest, DesignWithoutStitchesKeepsNoRowsInAnyFilter)
{
    Doc().SetLastColourIndex(12);
    CColourKeyTable table(&Doc(), 2);
    table.Build(TRUE, FALSE, FALSE);
    EXPECT_EQ(table.GetRowCount(), 13);
    EXPECT_EQ(table.GetText(0, 0), "");
    for (int column = 0; column < table.GetColumnCount(); ++column)
        EXPECT_EQ(table.GetText(12, column).IsEmpty() || column == 0, true);
    using Filter = int (CColourKeyTable::*)();
    const Filter filters[] = {&CColourKeyTable::BuildCrossStitchRows, &CColourKeyTable::BuildPartStitchRows,
                              &CColourKeyTable::BuildBackstitchRows,  &CColourKeyTable::BuildSpecialtyStitchRows,
                              &CColourKeyTable::BuildFrenchKnotRows,  &CColourKeyTable::BuildKnotAndBeadRows,
                              &CColourKeyTable::BuildBeadRows,        &CColourKeyTable::BuildThreadRows};
    for (Filter filter : filters)
        EXPECT_EQ((table.*filter)(), 0);
    EXPECT_EQ(table.BuildStitchRows(0xFF), 0);
    EXPECT_EQ(table.BuildUsedRows(FALSE), 0);
}

// One colour per kind of stitch, half stitches split: 1 three crosses,
// 2 one quarter part (four bytes of a record's quarter part = 1), 3 a
// thin line of 2 cells and a thick one of 1.5, 4 two French knots,
// 5 three beads, 6 one rising half stitch, 7 one falling half stitch and
// one whole cross. Each filter keeps the colours its kinds name, in
// palette order, each with the row value of its own rule.
TEST_F(ThreadUsageTest, EachRowFilterKeepsItsKindsWithItsRowValue)
{
    for (int x = 0; x < 3; ++x)
        Cell(x, 0, CCell(1));
    CStitchCell record;
    *record.GetPart(0) = CCell(2);
    Doc().SetStitchCellAt(0, 2, record);
    auto line = [&](int colour, int x0, int x1, int y, bool thick, bool bead) {
        CLineSegment segment;
        segment.SetStartFixed(CIntPoint(x0, y));
        segment.SetEndFixed(CIntPoint(x1, y));
        segment.SetColour(colour);
        segment.SetThick(thick);
        if (bead)
            segment.SetBeadFlag(TRUE);
        Doc().AddLine(segment);
    };
    line(3, 256, 768, 1024, false, false);
    line(3, 256, 640, 1280, true, false);
    for (int k = 0; k < 2; ++k)
        line(4, 256 * k + 128, 256 * k + 128, 1536 + 128, false, false);
    for (int k = 0; k < 3; ++k)
        line(5, 256 * k + 128, 256 * k + 128, 1792 + 128, false, true);
    Cell(5, 5, CCell(0, 6, 6, 0));
    Cell(6, 5, CCell(7, 0, 0, 7));
    Cell(7, 5, CCell(7));
    using Rows = std::vector<std::pair<int, double>>;
    const struct {
        const char* what;
        std::function<int(CColourKeyTable&)> filter;
        Rows rows;
    } cases[] = {
        {"crosses", [](CColourKeyTable& t) { return t.BuildCrossStitchRows(); }, {{1, 3}, {7, 1}}},
        {"parts", [](CColourKeyTable& t) { return t.BuildPartStitchRows(); }, {{2, 1}}},
        // 2 + 1.5 cells of line.
        {"backstitch", [](CColourKeyTable& t) { return t.BuildBackstitchRows(); }, {{3, 3.5}}},
        {"knots", [](CColourKeyTable& t) { return t.BuildFrenchKnotRows(); }, {{4, 2}}},
        {"knots and beads", [](CColourKeyTable& t) { return t.BuildKnotAndBeadRows(); }, {{4, 2}, {5, 3}}},
        {"beads", [](CColourKeyTable& t) { return t.BuildBeadRows(); }, {{5, 3}}},
        // Every kind; the value is the whole stitches of the row alone.
        {"stitch kinds, every bit", [](CColourKeyTable& t) { return t.BuildStitchRows(0xFF); },
         {{1, 3}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 1}}},
        {"stitch kinds, backstitch and beads", [](CColourKeyTable& t) { return t.BuildStitchRows(0x12); },
         {{3, 0}, {5, 0}}},
        {"stitch kinds, the two halves", [](CColourKeyTable& t) { return t.BuildStitchRows(0xC0); },
         {{6, 0}, {7, 1}}},
        {"stitch kinds, parts and knots", [](CColourKeyTable& t) { return t.BuildStitchRows(0x24); },
         {{2, 0}, {4, 0}}},
        // Every counter and length: 7 has one cross and one half.
        {"used", [](CColourKeyTable& t) { return t.BuildUsedRows(FALSE); },
         {{1, 3}, {2, 1}, {3, 3.5}, {4, 2}, {5, 3}, {6, 1}, {7, 2}}},
        // The same without the beads.
        {"threads", [](CColourKeyTable& t) { return t.BuildThreadRows(); },
         {{1, 3}, {2, 1}, {3, 3.5}, {4, 2}, {6, 1}, {7, 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreeColourKeyTableCache();
        CColourKeyTable table(&Doc(), 0);
        table.SetSplitHalfStitches(TRUE);
        ASSERT_EQ(c.filter(table), (int)c.rows.size());
        for (int r = 0; r < (int)c.rows.size(); ++r) {
            EXPECT_EQ(table.GetRowColour(r), c.rows[(size_t)r].first) << r;
            EXPECT_DOUBLE_EQ(table.GetRowValue(r), c.rows[(size_t)r].second) << r;
        }
    }
}

// Column 0 names each colour, a chart column gives its thread number in
// that chart; a blend has no numbers in the chart columns and its
// description in column 0. A chart on the design's hidden list is
// blanked only when the build asks for it; an empty name on the list
// hides the name column.
TEST_F(ThreadUsageTest, CellsNameEachColourAndBlankHiddenCharts)
{
    Thread(1, "Black", "310");
    Colour(1).SetThreadNumber("Anchor", "403");
    CPaletteColour& blend = Colour(2);
    blend.Clear();
    blend.SetThreadNumber("DMC + DMC", "310 + 321");
    blend.SetName("Black + Red");
    Doc().SetLastColourIndex(2);
    const int dmcColumn = 1, anchorColumn = 2;
    const struct {
        const char* what;
        std::vector<const char*> hidden;
        BOOL blank;
        const char* name;
        const char* dmc;
        const char* anchor;
    } cases[] = {
        {"nothing hidden", {}, TRUE, "Black", "310", "403"},
        {"anchor hidden, not blanked", {"Anchor"}, FALSE, "Black", "310", "403"},
        {"anchor hidden and blanked", {"Anchor"}, TRUE, "Black", "310", ""},
        {"the names hidden", {""}, TRUE, "", "310", "403"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FreeColourKeyTableCache();
        Doc().GetPrintSettings().Clear();
        for (const char* name : c.hidden)
            Doc().GetPrintSettings().Add(name);
        CColourKeyTable table(&Doc(), 1);
        table.Build(FALSE, c.blank, FALSE);
        ASSERT_EQ(table.GetRowCount(), 3);
        ASSERT_EQ(ColumnOf(table, "DMC"), dmcColumn);
        ASSERT_EQ(ColumnOf(table, "Anchor"), anchorColumn);
        EXPECT_EQ(table.GetText(1, 0), c.name);
        EXPECT_EQ(table.GetText(1, dmcColumn), c.dmc);
        EXPECT_EQ(table.GetText(1, anchorColumn), c.anchor);
        // The blend: each thread's chart, number and name, joined by
        // " + "; no chart cells.
        EXPECT_EQ(table.GetText(2, 0), "DMC 310 Black + DMC 321 Red");
        EXPECT_EQ(table.GetText(2, dmcColumn), "");
        EXPECT_EQ(table.GetText(2, anchorColumn), "");
        // The extra column is empty and untitled.
        EXPECT_TRUE(table.IsExtraColumn(3));
        EXPECT_EQ(table.GetText(1, 3), "");
    }
}

// Built for all colour schemes, each cell holds the longest text any
// scheme gives the colour, the current scheme's when none is strictly
// longer: the name "Dark Red" of the second scheme over "Red", DMC 321
// over 3 and 315 (as long: the first kept), Anchor 1005 where the current
// scheme has none. Without all schemes the current scheme's alone.
TEST_F(ThreadUsageTest, AllSchemesGiveEachCellItsLongestText)
{
    Thread(1, "Red", "321");
    Doc().SetLastColourIndex(1);
    Doc().DuplicatePalette(0);
    Doc().DuplicatePalette(0);
    ASSERT_EQ(Doc().GetPaletteCount(), 3);
    Doc().SetPaletteChartName(1, "Second");
    Doc().SetPaletteChartName(2, "Third");
    CPaletteColour& second = Doc().GetColourRef("Second", 1);
    second.SetName("Dark Red");
    second.SetThreadNumber("DMC", "3");
    second.SetThreadNumber("Anchor", "1005");
    Doc().GetColourRef("Third", 1).SetThreadNumber("DMC", "315");
    ASSERT_EQ(Doc().GetChartName(), Doc().GetPaletteChartName(0));
    const struct {
        BOOL allSchemes;
        const char* name;
        const char* dmc;
        const char* anchor;
    } cases[] = {{TRUE, "Dark Red", "321", "1005"}, {FALSE, "Red", "321", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.allSchemes);
        FreeColourKeyTableCache();
        CColourKeyTable table(&Doc(), 0);
        table.Build(FALSE, FALSE, c.allSchemes);
        EXPECT_EQ(table.GetText(1, 0), c.name);
        EXPECT_EQ(table.GetText(1, ColumnOf(table, "DMC")), c.dmc);
        EXPECT_EQ(table.GetText(1, ColumnOf(table, "Anchor")), c.anchor);
    }
}

// The palette bar's current colour alone: two rows, both of that colour,
// the first empty, the second its name and numbers, blank in a hidden
// chart's column.
TEST_F(ThreadUsageTest, CurrentColourTableHasTheColourAlone)
{
    Thread(4, "Green", "700");
    Colour(4).SetThreadNumber("Anchor", "229");
    Doc().SetLastColourIndex(6);
    Cell(1, 1, CCell(4));
    Cell(2, 1, CCell(4));
    Doc().GetPrintSettings().Add("Anchor");
    const int before = GetCurrentThreadColour();
    SetCurrentThreadColour(4);
    CColourKeyTable table(&Doc(), 1);
    table.BuildCurrentColour();
    SetCurrentThreadColour(before);
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetRowColour(0), 4);
    EXPECT_EQ(table.GetRowColour(1), 4);
    const int dmc = ColumnOf(table, "DMC"), anchor = ColumnOf(table, "Anchor");
    ASSERT_GT(dmc, 0);
    ASSERT_GT(anchor, 0);
    for (int column : {0, dmc, anchor})
        EXPECT_EQ(table.GetText(0, column), "") << column;
    EXPECT_EQ(table.GetText(1, 0), "Green");
    EXPECT_EQ(table.GetText(1, dmc), "700");
    EXPECT_EQ(table.GetText(1, anchor), "");
}

TEST_F(ThreadUsageTest, ShortLinesClearTheFlagAndFailTheFilter)
{
    // 1/256 cell stays under 0.01; 13/256 (0.0508) passes it but not 0.1.
    const int lengths[2] = {1, 13};
    for (int i = 0; i < 2; ++i) {
        CLineSegment line;
        line.SetStartFixed(CIntPoint(256, 256 * (i + 1)));
        line.SetEndFixed(CIntPoint(256 + lengths[i], 256 * (i + 1)));
        line.SetColour(7 + i);
        Doc().AddLine(line);
    }
    CColourKeyTable table(&Doc(), 0);
    table.Build(TRUE, FALSE, FALSE);
    EXPECT_FALSE(Doc().HasSingleBackstitch(7));
    EXPECT_TRUE(Doc().HasSingleBackstitch(8));
    EXPECT_NEAR(table.GetSingleBackstitchLength(8), 13.0 / 256, 1e-9);
    EXPECT_EQ(table.BuildBackstitchRows(), 0);
}

TEST_F(ThreadUsageTest, RemoveRowMovesEveryLaterRowUp)
{
    Doc().CDesign::AllocateGrid(20, 20);
    Doc().SetLastColourIndex(11);
    for (int colour = 1; colour <= 11; ++colour) {
        Thread(colour, ("Name " + std::to_string(colour)).c_str(), std::to_string(100 + colour).c_str());
        for (int k = 0; k < colour; ++k)
            Cell(colour - 1, k, CCell(colour));
    }
    CColourKeyTable table(&Doc(), 0);
    table.Build(TRUE, FALSE, FALSE);
    ASSERT_EQ(table.GetRowCount(), 12);
    const int dmc = ColumnOf(table, "DMC");
    ASSERT_GT(dmc, 0);
    table.RemoveRow(5);
    ASSERT_EQ(table.GetRowCount(), 11);
    for (int row = 5; row < 11; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(table.GetRowColour(row), row + 1);
        EXPECT_EQ(table.GetCrossStitchCount(row), row + 1);
        EXPECT_DOUBLE_EQ(table.GetRowValue(row), row + 1);
        EXPECT_EQ(std::string(table.GetText(row, 0)), "Name " + std::to_string(row + 1));
        EXPECT_EQ(std::string(table.GetText(row, dmc)), std::to_string(101 + row));
    }
    EXPECT_EQ(table.GetRowColour(4), 4);
}

// The cached table of one build must not answer a build that counts
// another area or splits half stitches.
TEST_F(ThreadUsageTest, CacheHoldsOnlyForTheSameAreaAndSplitting)
{
    Cell(0, 0, CCell(1));
    Cell(8, 8, CCell(2));
    Cell(5, 0, CCell(3, 0, 0, 3));
    CColourKeyTable whole(&Doc(), 0);
    EXPECT_EQ(whole.BuildCrossStitchRows(), 3);

    CColourKeyTable area(&Doc(), 0);
    area.SetArea(0, 0, 6, 6);
    area.SetArea(0, 0, 0, 0); // all zero leaves the area as it was
    ASSERT_EQ(area.BuildCrossStitchRows(), 2);
    EXPECT_EQ(area.GetRowColour(0), 1);
    EXPECT_EQ(area.GetRowColour(1), 3);
    // Counting an area leaves the design's usage flags alone: colour 2 is
    // still used outside it.
    EXPECT_TRUE(Doc().HasCrossStitches(2));

    CColourKeyTable split(&Doc(), 0);
    split.SetSplitHalfStitches(TRUE);
    split.Build(TRUE, FALSE, FALSE);
    EXPECT_EQ(split.GetCrossStitchCount(3), 0);
    EXPECT_EQ(split.GetFallingHalfStitchCount(3), 1);

    // The same arguments within one command share the table; a change
    // of the design ends the sharing.
    CColourKeyTable again(&Doc(), 0);
    again.SetSplitHalfStitches(TRUE);
    Colour(3).SetName("Renamed");
    again.Build(TRUE, FALSE, FALSE);
    EXPECT_EQ(again.GetText(3, 0), "");
    Doc().SetChanged(TRUE);
    again.Build(TRUE, FALSE, FALSE);
    EXPECT_EQ(again.GetText(3, 0), "Renamed");
}

TEST_F(ThreadUsageTest, MoreChartsThanColumnsAreRefusedWithAMessage)
{
    // The message comes once per registry size in a run of the program, so
    // a registry one smaller is built first: whatever size an earlier test
    // (or an earlier round of this one) left reported, 500 is then new.
    for (int i = 2; i < 499; ++i)
        WriteChartMenuEntry(i, ("Chart " + std::to_string(i)).c_str(), 1.0, 1.0, "CHART.LST");
    {
        ExpectMessageBox smaller("499 thread charts are registered, more than the colour key can show.\n"
                                 "Only the first 397 are listed.",
                                 IDOK);
        CColourKeyTable table(&Doc(), 2);
        table.Build(TRUE, TRUE, FALSE);
    }
    WriteChartMenuEntry(499, "Chart 499", 1.0, 1.0, "CHART.LST");
    ExpectMessageBox box("500 thread charts are registered, more than the colour key can show.\n"
                         "Only the first 397 are listed.",
                         IDOK);
    CColourKeyTable table(&Doc(), 2);
    table.Build(TRUE, TRUE, FALSE);
    EXPECT_EQ(table.GetColumnCount(), CColourKeyTable::kMaxColumns);
    table.SetExtraCell(3, 1, "x");
    EXPECT_EQ(table.GetText(3, CColourKeyTable::kMaxColumns - 1), "x");
}

} // namespace
