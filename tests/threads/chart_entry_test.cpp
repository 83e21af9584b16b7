/*
 * Exercises chart entries and the columns that hold them in memory, without files, settings or an
 * open document. The entry tests pin down which setters raise the modified flag, when two entries
 * count as different, and how numbers, equivalents and blend colours read back. The column tests
 * cover insertion, splitting, joining, searching and sorting. Entries are built unmodified and
 * strung into columns, and a column is then reduced to its number texts, so that one comparison
 * checks both content and order.
 */
#include "threads/chart_column.h"
#include "threads/chart_entry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Clears the modified flag last, so whatever the setters did to it is gone before a test looks at
// it.
CChartEntry Numbered(const char* number, int r = 128, int g = 128, int b = 128)
{
    CChartEntry e;
    e.SetNumber(number);
    e.SetRed(r);
    e.SetGreen(g);
    e.SetBlue(b);
    e.SetModified(FALSE);
    return e;
}

std::vector<std::string> Numbers(const CChartColumn& column)
{
    std::vector<std::string> out;
    for (int i = 0; i < column.GetCount(); ++i)
        out.push_back(column.GetEntry(i)->GetNumber().GetString());
    return out;
}

CChartColumn EntryColumnOf(std::initializer_list<const char*> numbers)
{
    CChartColumn column;
    for (const char* n : numbers)
        column.AddCopy(Numbered(n));
    return column;
}

TEST(ChartEntry, NewEntry)
{
    CChartEntry e;
    EXPECT_EQ(e.GetRgb(), RGB(128, 128, 128));
    EXPECT_EQ(e.GetCrossStitchSymbolId(), -1);
    EXPECT_EQ(e.GetFrenchKnotSymbolId(), -1);
    EXPECT_EQ(e.GetBackstitchSymbolId(), -1);
    EXPECT_FALSE(e.HasContent());
    EXPECT_FALSE(e.IsModified());
    EXPECT_EQ(e.GetBlendCount(), 0);
}

TEST(ChartEntry, MarkingSettersAndCopies)
{
    CChartEntry e;
    // None of these four setters may raise the flag; the name set after them does.
    e.SetCrossStitchSymbolId(5);
    e.SetBackground(TRUE);
    e.SetVariegated(TRUE);
    e.SetBlendColour(0, RGB(1, 2, 3));
    EXPECT_FALSE(e.IsModified());
    e.SetName("Red");
    EXPECT_TRUE(e.IsModified());
    EXPECT_TRUE(e.HasContent());

    // Copy construction takes the values but starts with a clear flag, although the source is
    // marked.
    CChartEntry copy(e);
    EXPECT_FALSE(copy.IsModified());
    EXPECT_EQ(copy.GetName(), CString("Red"));
    EXPECT_EQ(copy.GetCrossStitchSymbolId(), 5);
}

TEST(ChartEntry, AssignmentMarksOnlyARealDifference)
{
    CChartEntry a = Numbered("310", 0, 0, 0);
    CChartEntry b = a;
    b.SetSelectionCount(3);
    // The flag is raised by hand to show that assignment can also lower it: with no real
    // difference it ends FALSE, while the selection count is still taken over.
    a.SetModified(TRUE);
    a = b; // differs only in the selection count
    EXPECT_FALSE(a.IsModified());
    EXPECT_EQ(a.GetSelectionCount(), 3);

    CChartEntry c = Numbered("311", 0, 0, 0);
    a = c;
    EXPECT_TRUE(a.IsModified());

    // Differs gives FALSE in both directions when one side has no content, so it cannot serve as a
    // test for equality.
    CChartEntry empty;
    EXPECT_FALSE(empty.Differs(c));
    EXPECT_FALSE(c.Differs(empty));
    a = empty; // an entry without content never counts as different
    EXPECT_FALSE(a.IsModified());
    EXPECT_FALSE(a.HasContent());

    CChartEntry d = Numbered("310", 0, 0, 0);
    CChartEntry f = d;
    // Equivalents and the blend count stay outside the comparison, whereas a symbol id is part of
    // it.
    f.SetEquivalent(0, "403");
    f.SetBlendCount(2);
    EXPECT_FALSE(d.Differs(f));
    f.SetFrenchKnotSymbolId(9);
    EXPECT_TRUE(d.Differs(f));
}

TEST(ChartEntry, NumberValue)
{
    // The value is the run of digits, with letters before or after it ignored. A number without
    // digits gives -1, which callers can tell from a real value.
    EXPECT_EQ(Numbered("X5200").GetNumberValue(), 5200);
    EXPECT_EQ(Numbered("3865a").GetNumberValue(), 3865);
    EXPECT_EQ(Numbered("Ecru").GetNumberValue(), -1);
    EXPECT_EQ(Numbered("").GetNumberValue(), -1);
}

TEST(ChartEntry, EquivalentsAndBlends)
{
    CChartEntry e;
    EXPECT_EQ(e.GetEquivalent(3), CString());
    // Setting slot 2 stretches the list to three, and the slots skipped on the way read as empty
    // texts. Reading past the end or at -1 is allowed and also gives an empty text.
    e.SetEquivalent(2, "403");
    EXPECT_EQ(e.GetEquivalentCount(), 3);
    EXPECT_EQ(e.GetEquivalent(0), CString());
    EXPECT_EQ(e.GetEquivalent(2), CString("403"));
    EXPECT_EQ(e.GetEquivalent(-1), CString());

    e.SetRed(10);
    e.SetBlendCount(2);
    e.SetBlendColour(1, RGB(7, 8, 9));
    e.SetBlendColour(8, RGB(1, 1, 1)); // outside the eight slots: ignored
    EXPECT_EQ(e.GetBlendColour(1), RGB(7, 8, 9));
    // A slot that was never set, or a negative one, falls back to the entry's own colour, here
    // RGB(10, 128, 128).
    EXPECT_EQ(e.GetBlendColour(3), e.GetRgb());
    EXPECT_EQ(e.GetBlendColour(-1), e.GetRgb());
}

TEST(ChartEntry, Variegated)
{
    CChartEntry e = Numbered("100");
    EXPECT_FALSE(e.IsVariegated(""));
    // The verdict needs a chart as well as a number: 100 counts as variegated once the entry
    // belongs to DMC. A chart passed in takes precedence over the entry's own, so asking for
    // Anchor gives FALSE until the explicit flag is set.
    e.SetChartName("DMC");
    EXPECT_TRUE(e.IsVariegated(""));
    EXPECT_FALSE(e.IsVariegated("Anchor"));
    e.SetVariegated(TRUE);
    EXPECT_TRUE(e.IsVariegated("Anchor"));
}

TEST(ChartColumn, InsertAfter)
{
    CChartColumn empty;
    // Index -1 means before the first entry, and it works on an empty column too.
    empty.InsertAfter(-1, Numbered("A"));
    EXPECT_EQ(Numbers(empty), (std::vector<std::string>{"A"}));

    CChartColumn three = EntryColumnOf({"1", "2", "3"});
    three.InsertAfter(-1, Numbered("A"));
    EXPECT_EQ(Numbers(three), (std::vector<std::string>{"A", "1", "2", "3"}));

    CChartColumn end = EntryColumnOf({"1", "2", "3"});
    end.InsertAfter(2, Numbered("B"));
    // Inserted second, after index 0, so B is pushed from index 3 to 4.
    end.InsertAfter(0, Numbered("C"));
    EXPECT_EQ(Numbers(end), (std::vector<std::string>{"1", "C", "2", "3", "B"}));
}

TEST(ChartColumn, ModifiedFlags)
{
    CChartColumn column;
    EXPECT_FALSE(column.IsModified());
    // AddCopy leaves the column's flag alone, while AddEntry further down raises it.
    column.AddCopy(Numbered("1"));
    EXPECT_FALSE(column.IsModified());
    // The change is made on the entry, yet the column reports it. SetModified(FALSE) on the column
    // must therefore clear its entries as well.
    column.GetEntry(0)->SetName("x");
    EXPECT_TRUE(column.IsModified());
    column.SetModified(FALSE);
    EXPECT_FALSE(column.IsModified());
    column.AddEntry(Numbered("2"));
    EXPECT_TRUE(column.IsModified());
    column.SetModified(FALSE);
    column.SetTitle("Reds");
    EXPECT_TRUE(column.IsModified());

    CChartColumn copy(column);
    copy.SetModified(FALSE);
    EXPECT_EQ(copy.GetTitle(), CString("Reds"));
    EXPECT_EQ(Numbers(copy), (std::vector<std::string>{"1", "2"}));
    // The title and entries already match, yet the copy ends up marked. Column assignment thus
    // differs from entry assignment, which clears the flag when nothing differs.
    copy = column;
    EXPECT_TRUE(copy.IsModified());
    EXPECT_EQ(copy.GetCount(), 2);
}

TEST(ChartColumn, SplitAppendAndSearch)
{
    CChartColumn column = EntryColumnOf({"1", "2", "blanc", "4"});
    // The column keeps the entries before index 2 and the rest move to the returned one, which is
    // marked as modified and has no title. An index past the end gives an empty column.
    CChartColumn tail = column.Split(2);
    EXPECT_EQ(Numbers(column), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Numbers(tail), (std::vector<std::string>{"blanc", "4"}));
    EXPECT_TRUE(tail.IsModified());
    EXPECT_TRUE(tail.GetTitle().IsEmpty());
    EXPECT_EQ(column.Split(5).GetCount(), 0);

    column.AppendColumn(tail);
    EXPECT_EQ(Numbers(column), (std::vector<std::string>{"1", "2", "blanc", "4"}));
    // Appending a column to itself must copy just the four entries it had at the start; a loop
    // that read the growing count afresh would not end.
    column.AppendColumn(column);
    EXPECT_EQ(column.GetCount(), 8);

    int index = -1;
    // The search ignores case and reports the first match: blanc now stands at 2 and 6.
    EXPECT_TRUE(column.FindByNumber("BLANC", &index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(column.FindByNumber("5", &index));
    // This search minds case, and it answers a miss with the entry count instead of -1. GetEntry
    // accepts that index and gives null.
    EXPECT_EQ(column.IndexOfNumber("BLANC"), 8);
    EXPECT_EQ(column.IndexOfNumber("4"), 3);
    EXPECT_EQ(column.GetEntry(8), nullptr);
}

TEST(ChartColumn, SelectionBackgroundAndVariegated)
{
    CChartColumn column = EntryColumnOf({"47", "48", "126", "127"});
    // Needed for RemoveVariegated below, which judges a number by its chart: 48 and 126 are
    // dropped as DMC numbers.
    column.SetChartNameAll("DMC");
    column.GetEntry(1)->SetSelectionCount(2);
    column.GetEntry(3)->SetBackground(TRUE);
    CChartColumn chosen;
    column.CopySelected(&chosen);
    EXPECT_EQ(Numbers(chosen), (std::vector<std::string>{"48"}));
    EXPECT_TRUE(column.HasBackground());
    column.RemoveVariegated();
    EXPECT_EQ(Numbers(column), (std::vector<std::string>{"47", "127"}));
}

TEST(ChartColumn, SortByNumberMovesWordsToLeftovers)
{
    CChartColumn column = EntryColumnOf({"5", "Blanc", "3", "Ecru"});
    CChartColumn leftovers;
    column.SortByNumber(&leftovers);
    EXPECT_EQ(Numbers(column), (std::vector<std::string>{"3", "5"}));
    // The words come out in the reverse of their column order, Ecru before Blanc.
    EXPECT_EQ(Numbers(leftovers), (std::vector<std::string>{"Ecru", "Blanc"}));

    CChartColumn two = EntryColumnOf({"7", "2"});
    two.SortByNumber(&leftovers);
    EXPECT_EQ(Numbers(two), (std::vector<std::string>{"2", "7"}));

    CChartColumn values = EntryColumnOf({"X12", "B5200", "Ecru", "3"});
    // Unlike SortByNumber, this keeps words in the column. Ecru has the value -1 and so comes
    // first, followed by 3, 12 and 5200.
    values.SortByNumberValue();
    EXPECT_EQ(Numbers(values), (std::vector<std::string>{"Ecru", "3", "X12", "B5200"}));
}

TEST(ChartColumn, SortByGrey)
{
    CChartColumn column;
    column.AddCopy(Numbered("mid", 100, 100, 100));
    column.AddCopy(Numbered("light", 250, 250, 250));
    column.AddCopy(Numbered("dark", 5, 5, 5));
    // FALSE sorts from dark to light and TRUE from light to dark.
    column.SortByGrey(FALSE);
    EXPECT_EQ(Numbers(column), (std::vector<std::string>{"dark", "mid", "light"}));
    column.SortByGrey(TRUE);
    EXPECT_EQ(Numbers(column), (std::vector<std::string>{"light", "mid", "dark"}));
}

} // namespace
