// Sorting, column removal, blend splitting, knitting names and measuring
// of the colour key table.
#include "key_table_fixture.h"

#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/printer_dc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class KeyTableLayoutTest : public ThreadUsageTest {
protected:
    // Colours 1.. with the given DMC numbers (null: none) and 1, 2, ...
    // whole stitches each, built and counted.
    void Fill(const std::vector<const char*>& numbers)
    {
        Doc().SetLastColourIndex((int)numbers.size());
        for (size_t i = 0; i < numbers.size(); ++i) {
            const int colour = (int)i + 1;
            Thread(colour, ("Colour " + std::to_string(colour)).c_str(), numbers[i]);
            for (int k = 0; k < colour; ++k)
                Cell((int)i, k, CCell(colour));
        }
        m_table = std::make_unique<CColourKeyTable>(&Doc(), 1);
        m_table->Build(TRUE, FALSE, FALSE);
        m_dmc = ColumnOf(*m_table, "DMC");
        ASSERT_GT(m_dmc, 0);
    }
    std::vector<std::string> Column(int column) const
    {
        std::vector<std::string> cells;
        for (int row = 0; row < m_table->GetRowCount(); ++row)
            cells.push_back(m_table->GetText(row, column).GetString());
        return cells;
    }

    std::unique_ptr<CColourKeyTable> m_table;
    int m_dmc = -1;
};

TEST_F(KeyTableLayoutTest, CellNumberIsTheFirstRunOfDigits)
{
    Fill({"B5200", "12a3", "ecru", nullptr});
    const int expected[] = {-1, 5200, 12, -1, -1};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(m_table->GetCellNumber(m_dmc, row), expected[row]) << row;
}

TEST_F(KeyTableLayoutTest, NumberSortPutsNamesBeforeNumbersAndBlanksLast)
{
    Fill({"310", nullptr, "1", "ecru", "B5200", "3"});
    m_table->SortRows(3 + 2 * (m_dmc - 1), 1);
    EXPECT_EQ(Column(m_dmc), (std::vector<std::string>{"", "ecru", "1", "3", "310", "B5200", ""}));
    EXPECT_EQ(m_table->GetRowColour(6), 2);
}

TEST_F(KeyTableLayoutTest, ValueSortsKeepRowsBeforeTheFirst)
{
    Fill({"1", "2", "3", "4"});
    m_table->SetRowValue(0, 0.5);
    m_table->SortRows(0, 1);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"", "Colour 4", "Colour 3", "Colour 2", "Colour 1"}));
    m_table->SortRows(1, 0);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"", "Colour 1", "Colour 2", "Colour 3", "Colour 4"}));
    EXPECT_EQ(m_table->GetCrossStitchCount(4), 4);
}

// Contrast colours are lettered from A on, one character each: the row
// after Z takes the character that follows 'Z' in the character set, '['.
TEST_F(KeyTableLayoutTest, KnittingNamesGoOnPastZ)
{
    Doc().SetLastColourIndex(27);
    Thread(27, "Red", "321");
    CColourKeyTable table(&Doc(), 0);
    table.Build(FALSE, FALSE, FALSE);
    ASSERT_EQ(table.SetKnittingColourNames(), 28);
    EXPECT_EQ(table.GetText(0, 0), "Main Colour");
    EXPECT_EQ(table.GetText(1, 0), "Contrast Colour A");
    EXPECT_EQ(table.GetText(26, 0), "Contrast Colour Z");
    EXPECT_EQ(table.GetText(27, 0), "Contrast Colour [");
    EXPECT_EQ(table.GetText(27, ColumnOf(table, "DMC")), "");
}

TEST_F(KeyTableLayoutTest, EmptyAndHiddenColumns)
{
    Doc().SetLastColourIndex(2);
    Colour(1).SetThreadNumber("DMC", "310");
    CColourKeyTable table(&Doc(), 1);
    table.Build(FALSE, FALSE, FALSE);
    table.RemoveEmptyColumns(TRUE);
    // The empty name column and the extra column stay.
    ASSERT_EQ(table.GetColumnCount(), 3);
    CString title;
    EXPECT_EQ(*table.GetColumnTitle(&title, 1), "DMC");
    Doc().GetPrintSettings().Add(CString());
    table.RemoveHiddenColumns();
    ASSERT_EQ(table.GetColumnCount(), 2);
    EXPECT_EQ(*table.GetColumnTitle(&title, 0), "DMC");
    EXPECT_TRUE(table.IsExtraColumn(1));
}

// Colours with numbers in DMC (column 1) or Anchor (column 2) or none:
// 1 DMC 310, 2 Anchor 403, 3 DMC 3, 4 none, 5 Anchor 2, 6 DMC B5200.
class ChartOrderTest : public KeyTableLayoutTest {
protected:
    void SetUp() override
    {
        KeyTableLayoutTest::SetUp();
        const struct {
            const char* chart;
            const char* number;
        } threads[] = {{"DMC", "310"}, {"Anchor", "403"}, {"DMC", "3"}, {nullptr, nullptr}, {"Anchor", "2"},
                       {"DMC", "B5200"}};
        Doc().SetLastColourIndex(6);
        for (int colour = 1; colour <= 6; ++colour) {
            Colour(colour).SetName(("Colour " + std::to_string(colour)).c_str());
            if (threads[colour - 1].chart)
                Colour(colour).SetThreadNumber(threads[colour - 1].chart, threads[colour - 1].number);
        }
        m_table = std::make_unique<CColourKeyTable>(&Doc(), 1);
        m_table->Build(FALSE, FALSE, FALSE);
        ASSERT_EQ(ColumnOf(*m_table, "DMC"), 1);
        ASSERT_EQ(ColumnOf(*m_table, "Anchor"), 2);
    }
    std::vector<int> Colours() const
    {
        std::vector<int> colours;
        for (int row = 0; row < m_table->GetRowCount(); ++row)
            colours.push_back(m_table->GetRowColour(row));
        return colours;
    }
};

// In chart order, a row goes with the first chart it has a number in:
// the charts as the order ranks them, by number within a chart, rows
// with no number last. Anchor ranked before DMC: Anchor 2, 403, then
// DMC 3, 310, B5200, then colour 4. DMC first: 3, 310, B5200, 2, 403.
// Row 0 stays where it is from row 1 on.
TEST_F(ChartOrderTest, ChartOrderRanksTheChartsThenTheNumbers)
{
    const int anchorFirst[] = {2, 1, -1};
    m_table->SortRowsByChartOrder(3, anchorFirst, 1);
    EXPECT_EQ(Colours(), (std::vector<int>{0, 5, 2, 3, 1, 6, 4}));
    const int dmcFirst[] = {1, 2, -1};
    m_table->SortRowsByChartOrder(5, dmcFirst, 1);
    EXPECT_EQ(Colours(), (std::vector<int>{0, 3, 1, 6, 5, 2, 4}));
    // A place in a chart with no order entry sorts nothing.
    const int none[] = {-1};
    m_table->SortRowsByChartOrder(4, none, 1);
    EXPECT_EQ(Colours(), (std::vector<int>{0, 3, 1, 6, 5, 2, 4}));
    // Names, byte by byte: "Colour 1" .. "Colour 6".
    m_table->SortRowsByChartOrder(2, dmcFirst, 1);
    EXPECT_EQ(Colours(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

// Keeping one chart drops the others' columns and every row without a
// number in it: Anchor keeps colours 2 and 5. Merging Anchor into DMC
// fills DMC's empty cells with Anchor's numbers and takes Anchor away.
TEST_F(ChartOrderTest, KeepingOneChartAndMergingColumns)
{
    CColourKeyTable merged = *m_table;
    EXPECT_EQ(m_table->KeepChartColumn("Anchor"), 2);
    EXPECT_EQ(Colours(), (std::vector<int>{2, 5}));
    EXPECT_EQ(m_table->GetText(0, 1), "403");
    CString title;
    EXPECT_EQ(*m_table->GetColumnTitle(&title, 1), "Anchor");
    EXPECT_TRUE(m_table->IsExtraColumn(2));

    const int columns = merged.GetColumnCount();
    merged.MergeColumns(1, 2);
    EXPECT_EQ(merged.GetColumnCount(), columns - 1);
    const char* dmc[] = {"", "310", "403", "3", "", "2", "B5200"};
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(merged.GetText(row, 1), dmc[row]) << row;
}

// Widths measured on one table go to the columns of another by title:
// the column at the same place when its title matches, else the last
// column of that title. A title the other table lacks keeps its width.
TEST_F(ChartOrderTest, ColumnWidthsGoOverByTitle)
{
    const HDC dc = CreateCompatibleDC(nullptr);
    CDC* wrapped = CDC::FromHandle(dc);
    m_table->SetCell(2, 2, "403403403");
    m_table->MeasureColumns(wrapped, 100000);
    CColourKeyTable kept = *m_table;
    kept.KeepChartColumn("Anchor");
    kept.SetExtraColumnTitle(0, "Extra");
    kept.MeasureColumns(wrapped, 100000);
    const int extraWidth = kept.GetColumnWidth(2);
    kept.CopyColumnWidths(*m_table);
    EXPECT_EQ(kept.GetColumnWidth(0), m_table->GetColumnWidth(0));
    EXPECT_EQ(kept.GetColumnWidth(1), m_table->GetColumnWidth(2));
    EXPECT_NE(m_table->GetColumnWidth(1), m_table->GetColumnWidth(2));
    EXPECT_EQ(kept.GetColumnWidth(2), extraWidth);
    DeleteDC(dc);
}

// The space given to each column: a fifth of an inch when it fits, else
// what is left shared out; a single column too wide by 8 takes 8 + 1
// off. Worked by hand from the measured texts.
TEST_F(KeyTableLayoutTest, ColumnsShareTheSpaceLeft)
{
    Fill({"310", "3"});
    const HDC dc = CreateCompatibleDC(nullptr);
    CDC* wrapped = CDC::FromHandle(dc);
    auto textWidth = [&](const CString& text) {
        SIZE size = {0, 0};
        GetTextExtentPoint32(dc, text.GetString(), text.GetLength(), &size);
        return (int)size.cx;
    };
    std::vector<int> widths;
    int total = 0;
    for (int c = 0; c < m_table->GetColumnCount(); ++c) {
        CString title;
        int width = textWidth(*m_table->GetColumnTitle(&title, c));
        for (int row = 0; row < m_table->GetRowCount(); ++row)
            width = std::max(width, textWidth(m_table->GetText(row, c)));
        widths.push_back(width);
        total += width;
    }
    const int columns = m_table->GetColumnCount();
    const int fifth = GetPrintLogPixelsX(dc) / 5;
    ASSERT_GT(fifth, 2);
    const struct {
        int available;
        int spacing;
        BOOL tooWide;
    } cases[] = {
        {total + fifth * columns, fifth, FALSE},
        {total + 2 * columns + 1, 2, FALSE},
        {total - 8, (-8) / columns - 1, TRUE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available - total);
        m_table->MeasureColumns(wrapped, c.available);
        EXPECT_EQ(m_table->IsTooWide(), c.tooWide);
        for (int col = 0; col < columns; ++col)
            EXPECT_EQ(m_table->GetColumnWidth(col), widths[(size_t)col] + c.spacing) << col;
    }
    // One column alone, 8 too wide.
    while (m_table->GetColumnCount() > 1)
        m_table->RemoveColumn(m_table->GetColumnCount() - 1);
    m_table->MeasureColumns(wrapped, widths[0] - 8);
    EXPECT_FALSE(m_table->IsTooWide());
    EXPECT_EQ(m_table->GetColumnWidth(0), widths[0] - 9);
    DeleteDC(dc);
}

struct SplitCase {
    const char* what;
    const char* other; // the number of colour 2
    int rows;
    int cross310, cross321;
};

TEST_F(KeyTableLayoutTest, SplitBlendsSharesTheRowAmongItsThreads)
{
    const SplitCase cases[] = {
        {"both threads have rows", "321", 2, 1 + 3, 2 + 3},
        {"a missing thread gets a new row", "666", 3, 1 + 3, 3},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Doc().CDesign::AllocateGrid(20, 20);
        Fill({"310", c.other, "999"});
        // Colour 3 becomes the blend, with seven stitches.
        Cell(5, 5, CCell(3));
        Cell(6, 5, CCell(3));
        Cell(7, 5, CCell(3));
        Cell(8, 5, CCell(3));
        FreeColourKeyTableCache();
        m_table->Build(TRUE, FALSE, FALSE);
        m_table->RemoveRow(0);
        ASSERT_EQ(m_table->GetCrossStitchCount(2), 7);
        m_table->SetCell(2, m_dmc, "310 + 321");
        m_table->SetCell(2, 0, "Black + Red");
        EXPECT_EQ(m_table->SplitBlends(), c.rows);
        int cross310 = -1, cross321 = -1;
        for (int row = 0; row < m_table->GetRowCount(); ++row) {
            if (m_table->GetText(row, m_dmc) == "310")
                cross310 = m_table->GetCrossStitchCount(row);
            if (m_table->GetText(row, m_dmc) == "321") {
                cross321 = m_table->GetCrossStitchCount(row);
                EXPECT_EQ(m_table->GetText(row, 0), row == 1 ? "Colour 2" : "Red");
            }
        }
        EXPECT_EQ(cross310, c.cross310);
        EXPECT_EQ(cross321, c.cross321);
        TearDown();
    }
}

// A component followed by "(2)" stands twice: "310(2) + 321" is three
// threads, each taking a third of the blend's row in whole stitches and in
// lengths. The blend (colour 3) has 7 crosses and 3 squares of line:
// 7 / 3 = 2 crosses and 1 square to each share, so 310 (1 cross of its
// own) gets two shares, 1 + 4 = 5 crosses and 2 squares; 321 (2 crosses)
// one share, 4 crosses, 1 square, and a row value of 2 + (7 + 3) / 3.
TEST_F(KeyTableLayoutTest, ABlendComponentCountedTwiceTakesTwoShares)
{
    Doc().CDesign::AllocateGrid(20, 20);
    Fill({"310", "321", "999"});
    for (int x = 5; x < 9; ++x)
        Cell(x, 5, CCell(3));
    CLineSegment line;
    line.SetStartFixed(CIntPoint(256, 2560));
    line.SetEndFixed(CIntPoint(1024, 2560));
    line.SetColour(3);
    Doc().AddLine(line);
    FreeColourKeyTableCache();
    m_table->Build(TRUE, FALSE, FALSE);
    m_table->RemoveRow(0);
    ASSERT_EQ(m_table->GetCrossStitchCount(2), 7);
    ASSERT_DOUBLE_EQ(m_table->GetSingleBackstitchLength(2), 3.0);
    m_table->SetCell(2, m_dmc, "310(2) + 321");
    m_table->SetCell(2, 0, "Black + Red");
    ASSERT_EQ(m_table->SplitBlends(), 2);
    EXPECT_EQ(m_table->GetText(0, m_dmc), "310");
    EXPECT_EQ(m_table->GetCrossStitchCount(0), 5);
    EXPECT_DOUBLE_EQ(m_table->GetSingleBackstitchLength(0), 2.0);
    EXPECT_EQ(m_table->GetText(1, m_dmc), "321");
    EXPECT_EQ(m_table->GetCrossStitchCount(1), 4);
    EXPECT_DOUBLE_EQ(m_table->GetSingleBackstitchLength(1), 1.0);
    EXPECT_DOUBLE_EQ(m_table->GetRowValue(1), 2 + 10.0 / 3);
}

TEST_F(KeyTableLayoutTest, UniformChartWidthsCountTheWidestOnce)
{
    WriteChartMenuEntry(2, "Madeira", 1.0, 1.0, "MADEIRA.LST");
    Doc().SetLastColourIndex(1);
    const char* numbers[3] = {"1", "22222", "333"};
    CColourKeyTable table(&Doc(), 0);
    table.Build(FALSE, FALSE, FALSE);
    for (int k = 0; k < 3; ++k)
        table.SetCell(1, k + 1, numbers[k]);
    while (table.GetColumnCount() > 4)
        table.RemoveColumn(4);
    table.SetCell(1, 0, "Name");
    const HDC dc = CreateCompatibleDC(nullptr);
    int widths[4] = {};
    for (int c = 0; c < 4; ++c) {
        CString title, cell;
        table.GetColumnTitle(&title, c);
        table.GetCell(&cell, 1, c);
        SIZE a = {0, 0}, b = {0, 0};
        GetTextExtentPoint32(dc, title.GetString(), title.GetLength(), &a);
        GetTextExtentPoint32(dc, cell.GetString(), cell.GetLength(), &b);
        widths[c] = std::max(a.cx, b.cx);
    }
    const int widest = std::max({widths[1], widths[2], widths[3]});
    table.SetUniformChartWidths(TRUE);
    const int available = 100000;
    CDC* wrapped = CDC::FromHandle(dc);
    table.MeasureColumns(wrapped, available);
    EXPECT_FALSE(table.IsTooWide());
    const int spacing = table.GetColumnWidth(0) - widths[0];
    EXPECT_GT(spacing, 0);
    for (int c = 1; c < 4; ++c)
        EXPECT_EQ(table.GetColumnWidth(c), widest + spacing) << c;
    // Eight units too narrow: (-8) / 4 - 1 = -3 for each column.
    table.MeasureColumns(wrapped, widths[0] + widest - 8);
    EXPECT_TRUE(table.IsTooWide());
    EXPECT_EQ(table.GetColumnWidth(0), widths[0] - 3);
    EXPECT_EQ(table.GetColumnWidth(2), widest - 3);
    DeleteDC(dc);
}

} // namespace
