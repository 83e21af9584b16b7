/*
 * Exercises a chart built in memory as columns of entries, without list files or an active
 * document. Small helpers make the entries and columns, which the tests then reach by column and
 * index, by a flat position or by number. Edits that move entries are checked against the whole
 * layout, so a neighbour shifted by mistake shows up too. Changes to entries and titles raise the
 * chart's modified flag, so the change test clears it before measuring a step.
 */
#include "threads/thread_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

CChartEntry Colour(const char* number, int r, int g, int b)
{
    CChartEntry e;
    e.SetNumber(number);
    e.SetRed(r);
    e.SetGreen(g);
    e.SetBlue(b);
    // Cleared last, so the entry starts unmodified whatever the setters did to the flag.
    e.SetModified(FALSE);
    return e;
}

// Gives the numbers the greys 10, 20, 30 and so on, so neighbours differ in colour and a lookup
// that lands on the wrong entry is seen.
CChartColumn ShadedColumnOf(std::initializer_list<const char*> numbers)
{
    CChartColumn column;
    int shade = 10;
    for (const char* n : numbers) {
        column.AddCopy(Colour(n, shade, shade, shade));
        shade += 10;
    }
    return column;
}

// The numbers column by column, so one comparison covers both the order and the column breaks.
std::vector<std::vector<std::string>> Layout(const CThreadChart& chart)
{
    std::vector<std::vector<std::string>> out;
    for (int c = 0; c < chart.GetColumnCount(); ++c) {
        out.emplace_back();
        for (int i = 0; i < chart.GetColumnLength(c); ++i)
            out.back().push_back(chart.GetNumber(c, i).GetString());
    }
    return out;
}

using Columns = std::vector<std::vector<std::string>>;

TEST(ThreadChart, ColumnsPositionsAndSearches)
{
    CThreadChart chart;
    chart.AddColumn(ShadedColumnOf({"1", "2"}), FALSE);
    chart.AddColumn(ShadedColumnOf({"Blanc", "4", "5"}), FALSE);
    EXPECT_EQ(chart.GetColumnCount(), 2);
    EXPECT_EQ(chart.GetColumnLength(1), 3);
    // There is no column 2; its length reads as 0.
    EXPECT_EQ(chart.GetColumnLength(2), 0);
    EXPECT_EQ(chart.GetMaxColumnLength(), 3);
    EXPECT_EQ(chart.GetTotalCount(), 5);
    ASSERT_NE(chart.GetEntryAt(2), nullptr);
    // Flat positions run on through the columns: column 0 holds positions 0 and 1, so 2 is the
    // first entry of column 1. Five entries end at position 4.
    EXPECT_EQ(chart.GetEntryAt(2)->GetNumber(), CString("Blanc"));
    EXPECT_EQ(chart.GetEntryAt(5), nullptr);
    EXPECT_EQ(chart.GetEntryAt(-1), nullptr);

    int column = -1, index = -1;
    EXPECT_TRUE(chart.FindByNumber("blanc", &column, &index));
    EXPECT_EQ(column, 1);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(chart.GetRgbByNumber("BLANC"), RGB(10, 10, 10));
    // An unknown number or place gives 0, which is also black, so the result alone does not tell a
    // miss from a black thread.
    EXPECT_EQ(chart.GetRgbByNumber("none"), 0u);
    EXPECT_EQ(chart.GetRgb(9, 9), 0u);
}

TEST(ThreadChart, NearestNumberTakesTheFirstOfEquals)
{
    CThreadChart chart;
    EXPECT_EQ(chart.FindNearestNumber(RGB(1, 2, 3)), CString());
    CChartColumn column;
    column.AddCopy(Colour("a", 100, 0, 0));
    column.AddCopy(Colour("b", 0, 100, 0));
    column.AddCopy(Colour("c", 0, 0, 100));
    chart.AddColumn(column, FALSE);
    // "a" and "b" are both off by 50 in red and 50 in green; the earlier entry wins the tie.
    EXPECT_EQ(chart.FindNearestNumber(RGB(50, 50, 0)), CString("a"));
    EXPECT_EQ(chart.FindNearestNumber(RGB(0, 10, 90)), CString("c"));
}

TEST(ThreadChart, CorrectColour)
{
    CThreadChart chart;
    // Neutral factors give the colour after one trip through HSV.
    EXPECT_EQ(chart.CorrectColour(255, 0, 0), RGB(255, 0, 0));
    // 127 comes back as 126, which fits whole-number steps on a value scale of 240: 127 x 240 /
    // 255 = 119, then 119 x 255 / 240 = 126.
    EXPECT_EQ(chart.CorrectColour(0, 127, 0), RGB(0, 126, 0));
    EXPECT_EQ(chart.CorrectColour(0, 0, 0), RGB(0, 0, 0));
}

TEST(ThreadChart, BlendRgbAveragesTheKnownComponents)
{
    CThreadChart chart;
    CChartColumn column;
    column.AddCopy(Colour("310", 0, 0, 0));
    column.AddCopy(Colour("321", 255, 0, 0));
    chart.AddColumn(column, FALSE);
    // Red is (0 + 255) / 2 = 127, cut down. The unknown 999 below counts neither in the sum nor in
    // the divisor, and with no known component the second argument comes back.
    EXPECT_EQ(chart.GetBlendRgb("310 + 321", RGB(1, 1, 1)), RGB(127, 0, 0));
    EXPECT_EQ(chart.GetBlendRgb("321 + 999", RGB(1, 1, 1)), RGB(255, 0, 0));
    EXPECT_EQ(chart.GetBlendRgb("999", RGB(1, 2, 3)), RGB(1, 2, 3));
}

TEST(ThreadChart, SortIntoColumns)
{
    CThreadChart chart;
    chart.AddColumn(ShadedColumnOf({"5", "1", "Ecru"}), FALSE);
    chart.AddColumn(ShadedColumnOf({"4", "2", "3", "6"}), FALSE);
    chart.SetColumnTitle(0, "First");
    // Entries are pooled across the old columns and sorted by number, names last; the seven fill
    // columns of 3, 3 and 1.
    chart.SortIntoColumns(3);
    EXPECT_EQ(Layout(chart), (Columns{{"1", "2", "3"}, {"4", "5", "6"}, {"Ecru"}}));
    EXPECT_EQ(chart.GetColumnTitle(0), CString("First"));
    EXPECT_TRUE(chart.GetColumnTitle(1).IsEmpty());
    EXPECT_TRUE(chart.IsModified());
}

TEST(ThreadChart, ColumnBreaks)
{
    CThreadChart chart;
    chart.AddColumn(ShadedColumnOf({"1", "2", "3", "4"}), FALSE);
    // The entry at the given index becomes the first of the new column.
    chart.SplitColumn(0, 1);
    EXPECT_EQ(Layout(chart), (Columns{{"1"}, {"2", "3", "4"}}));
    chart.SplitColumn(1, 2);
    EXPECT_EQ(Layout(chart), (Columns{{"1"}, {"2", "3"}, {"4"}}));
    chart.JoinWithPrevious(1);
    EXPECT_EQ(Layout(chart), (Columns{{"1", "2", "3"}, {"4"}}));
    // Column 0 has no previous column and column 5 does not exist; both calls leave the chart
    // alone.
    chart.JoinWithPrevious(0);
    chart.JoinWithPrevious(5);
    EXPECT_EQ(chart.GetColumnCount(), 2);

    chart.InsertEntryBefore(0, 0, Colour("0", 1, 1, 1));
    chart.InsertEntryAfter(1, 0, Colour("5", 1, 1, 1));
    EXPECT_EQ(Layout(chart), (Columns{{"0", "1", "2", "3"}, {"4", "5"}}));
    CChartEntry removed = chart.RemoveEntry(0, 1);
    EXPECT_EQ(removed.GetNumber(), CString("1"));
    EXPECT_EQ(Layout(chart), (Columns{{"0", "2", "3"}, {"4", "5"}}));
}

TEST(ThreadChart, ChangeTracking)
{
    CThreadChart chart;
    chart.AddColumn(ShadedColumnOf({"1", "2"}), FALSE);
    chart.AddColumn(ShadedColumnOf({"3"}), FALSE);
    chart.SetModified(FALSE);
    EXPECT_FALSE(chart.IsModified());

    // Selecting is not an edit, so the flag stays down.
    chart.SetSelectionCount(0, 1, 2);
    EXPECT_FALSE(chart.IsModified());
    chart.SetColumnTitle(1, "x");
    EXPECT_TRUE(chart.IsModified());
    chart.SetModified(FALSE);

    // Setting an entry to what it holds changes nothing.
    chart.SetEntry(0, 0, chart.GetEntry(0, 0));
    EXPECT_FALSE(chart.IsModified());
    // One changed entry raises every level.
    chart.SetEntryRgb(0, 0, 1, 2, 3);
    EXPECT_TRUE(chart.IsModified());
    EXPECT_EQ(chart.GetRgb(0, 0), RGB(1, 2, 3));

    CChartColumn picked;
    chart.CollectSelected(&picked);
    // Only "2" was given a selection count, and its count of 2 yields two picked entries.
    ASSERT_EQ(picked.GetCount(), 2);
    EXPECT_EQ(picked.GetEntry(1)->GetNumber(), CString("2"));
}

TEST(ThreadChart, EquivalentChartsAndEnsureEntry)
{
    CThreadChart chart;
    EXPECT_FALSE(chart.HasEquivalentCharts());
    EXPECT_EQ(chart.FindOrAddEquivalentChart("Anchor"), 0);
    EXPECT_EQ(chart.FindOrAddEquivalentChart("Madeira"), 1);
    // Asking again for a known chart returns its old index instead of adding a second one.
    EXPECT_EQ(chart.FindOrAddEquivalentChart("Anchor"), 0);
    EXPECT_TRUE(chart.HasEquivalentCharts());

    // An empty chart gets one column with one entry, and this does not count as a change.
    chart.EnsureEntry();
    EXPECT_EQ(chart.GetColumnCount(), 1);
    EXPECT_EQ(chart.GetColumnLength(0), 1);
    EXPECT_FALSE(chart.IsModified());
    chart.SetEquivalent(0, 0, 1, "2001");
    EXPECT_EQ(chart.GetEquivalent(0, 0, 1), CString("2001"));
    EXPECT_TRUE(chart.IsModified());

    CThreadChart copy(chart);
    EXPECT_EQ(copy.GetEquivalent(0, 0, 1), CString("2001"));
    // Equivalents are stored by chart index, so the copy must keep the chart names in the same
    // order too.
    EXPECT_EQ(copy.FindOrAddEquivalentChart("Madeira"), 1);
}

} // namespace
