/*
 * These tests drive CAnnotationSet through its whole life: filling, laying out, saving, loading,
 * selecting, cropping, merging and deleting. The helpers build annotations in cell coordinates,
 * and SavedBytes and LoadFrom turn sets into bytes and back, so two sets can be compared by their
 * saved form. Adding an outside text lays it out at once, but only while a document is active.
 * Tests that check rows therefore create an ActiveTestDesign before they add anything.
 */
#include "lines/annotation_set.h"

#include "lines_test_support.h"
#include "support/modal_expectations.h"

#include "platform/windows/message_box.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <cmath>

namespace {

// Group 0 means ungrouped: HasGrouped does not count such a note and DeleteGrouped keeps it.
CTextAnnotation NoteAt(double x1, double y1, double x2, double y2, int group = 0)
{
    CTextAnnotation t;
    t.SetRect(x1, y1, x2, y2);
    t.SetText("note");
    t.SetGroup(group);
    return t;
}

COutsideTextAnnotation Outside(int position, double from, double to)
{
    COutsideTextAnnotation t;
    // Positions 2 and 3 run along columns, 0 and 1 along rows, so the range goes into x or y and
    // the other axis stays 0. Outside(0, 3, 6) covers rows 3 to 6.
    if (position >= 2)
        t.SetRect(from, 0, to, 0);
    else
        t.SetRect(0, from, 0, to);
    t.SetPosition(position);
    t.SetText("edge");
    return t;
}

CArrowAnnotation Arrow(double x1, double y1, double x2, double y2)
{
    CArrowAnnotation a;
    a.SetRect(x1, y1, x2, y2);
    a.SetHeads(2);
    return a;
}

CSymbolAnnotation Symbol(double x1, double y1, double x2, double y2)
{
    CSymbolAnnotation s(5, 0);
    s.SetRect(x1, y1, x2, y2);
    return s;
}

CAreaAnnotation Area(double x1, double y1, double x2, double y2, COLORREF colour)
{
    CAreaAnnotation a(colour);
    a.SetRect(x1, y1, x2, y2);
    return a;
}

// One of every kind.
void Fill(CAnnotationSet& set)
{
    set.AddText(NoteAt(1, 1, 8, 3, 2));
    set.AddText(NoteAt(2, 5, 6, 6));
    set.AddOutsideText(Outside(2, 0, 10));
    set.AddOutsideText(Outside(0, 3, 6));
    set.AddArrow(Arrow(10.5, 4, 2, 8));
    set.AddSymbol(Symbol(3, 3, 5, 4));
    set.AddArea(Area(0, 0, 20, 20, RGB(1, 2, 3)));
}

} // namespace

TEST(AnnotationSetTest, EmptySetSavesFiveEmptyChunks)
{
    CAnnotationSet set;
    ByteVector expected;
    // A kind without elements still writes its chunk, holding a count of 0. The -1 stands where
    // the next tag would be and ends the list.
    for (int tag = 1765; tag <= 1769; tag++) {
        ByteVector count;
        PutInt(count, 0);
        PutChunk(expected, tag, count);
    }
    PutInt(expected, -1);
    EXPECT_EQ(SavedBytes(set), expected);
    EXPECT_FALSE(set.HasAny());
}

TEST(AnnotationSetTest, EveryKindSavesAndLoadsBack)
{
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet set;
    Fill(set);
    ByteVector bytes = SavedBytes(set);
    // Texts, arrows, outside texts, symbols, areas.
    EXPECT_EQ(bytes[0] | bytes[1] << 8, 1765);

    CAnnotationSet loaded;
    loaded.AddArrow(Arrow(0, 0, 1, 1)); // replaced by the load
    LoadFrom(loaded, bytes);
    EXPECT_EQ(loaded.GetTextCount(), 2);
    EXPECT_EQ(loaded.GetOutsideTextCount(), 2);
    EXPECT_EQ(loaded.GetArrowCount(), 1);
    EXPECT_EQ(loaded.GetSymbolCount(), 1);
    EXPECT_EQ(loaded.GetAreaCount(), 1);
    // Saving the loaded set again compares everything that is written, without a check for each
    // field.
    EXPECT_EQ(SavedBytes(loaded), bytes);
    EXPECT_EQ(loaded.GetText(0)->GetGroup(), 2);
    EXPECT_EQ(loaded.GetText(2), nullptr);

    CAnnotationSet copy;
    set.CopyTo(copy);
    EXPECT_EQ(SavedBytes(copy), bytes);
}

TEST(AnnotationSetTest, DamagedCountsStopAtTheData)
{
    CAnnotationSet one;
    one.AddSymbol(Symbol(1, 1, 2, 2));
    ByteVector symbol = SavedBytes(*one.GetSymbol(0));
    ByteVector bytes;
    for (int tag : {1765, 1766, 1767, 1768, 1769}) {
        ByteVector body;
        // The symbol chunk claims INT_MAX elements but holds the data of one, so loading must stop
        // at the end of the chunk and keep that one. The negative counts must load nothing.
        PutInt(body, tag == 1768 ? INT_MAX : -7);
        if (tag == 1768)
            body.insert(body.end(), symbol.begin(), symbol.end());
        PutChunk(bytes, tag, body);
    }
    // A damaged chunk header ends the list.
    PutInt(bytes, 1765);
    // No bytes follow this number, so a reader that relied on it would run past the end.
    PutInt(bytes, 1 << 30);
    CAnnotationSet set;
    LoadFrom(set, bytes);
    EXPECT_EQ(set.GetSymbolCount(), 1);
    EXPECT_EQ(set.GetTextCount() + set.GetArrowCount() + set.GetOutsideTextCount() + set.GetAreaCount(), 0);
}

TEST(AnnotationSetTest, OutsideTextLayoutRows)
{
    struct Row {
        int position;
        double from, to;
        int row;
    };
    // Columns 0-9, 5-6 and 20-25 above a 30-cell design: the narrow text
    // takes the band next to the edge first, 0-9 goes over it.
    const Row rows[] = {
        {2, 0, 10, 2}, {2, 5, 7, 1}, {2, 20, 26, 1},
        // Other sides are laid out on their own.
        {3, 0, 30, 2}, {3, 2, 4, 1}, {0, 0, 5, 2}, {0, 4, 8, 1}, {1, 0, 20, 1},
        // Far outside the grid the range is clamped.
        {3, -50, -40, 1}, {3, 1e12, 2e12, 1},
    };
    // Must exist before the loop, since the rows come from the layout that AddOutsideText runs.
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet set;
    for (const Row& r : rows)
        set.AddOutsideText(Outside(r.position, r.from, r.to));
    ASSERT_EQ(set.GetOutsideTextCount(), (int)std::size(rows));
    for (int i = 0; i < set.GetOutsideTextCount(); i++) {
        EXPECT_EQ(set.GetOutsideText(i)->GetRow(), rows[i].row) << i;
        EXPECT_EQ(set.GetOutsideText(i)->GetBandHeight(), 4);
    }
    // The space on a side is its highest row times the band height: 2 * 4 = 8. Above and below
    // together take 16.
    EXPECT_EQ(set.GetTopOutsideTextSpace(), 8);
    EXPECT_EQ(set.GetBottomOutsideTextSpace(), 8);
    EXPECT_EQ(set.GetOutsideTextSpace(), 16);

    // A template has bands of 10 instead of 4, which show after a new layout; the two rows above
    // then take 2 * 10 = 20.
    design.Document().SetTemplate(TRUE);
    set.LayoutAllOutsideTexts();
    EXPECT_EQ(set.GetOutsideText(0)->GetBandHeight(), 10);
    EXPECT_EQ(set.GetTopOutsideTextSpace(), 20);
}

TEST(AnnotationSetTest, HostileValuesFromFilesStayBounded)
{
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet set;
    COutsideTextAnnotation nan = Outside(2, 0, 0);
    // NaN fails every ordered comparison and 1e300 fits no int, so the range has to be bounded
    // before it is used as cell numbers. The two texts are on different sides, so each gets row 1.
    nan.SetRect(std::nan(""), 0, 1e300, 0);
    set.AddOutsideText(nan);
    set.AddOutsideText(Outside(3, -1e300, 1e300));
    EXPECT_EQ(set.GetOutsideText(0)->GetRow(), 1);
    EXPECT_EQ(set.GetOutsideText(1)->GetRow(), 1);

    // A row read from a file, before any layout.
    set.GetOutsideText(0)->SetRow(INT_MAX);
    set.GetOutsideText(1)->SetRow(INT_MAX);
    // INT_MAX rows times the band height would overflow an int, as would the sum of both sides, so
    // the results stop at INT_MAX.
    EXPECT_EQ(set.GetTopOutsideTextSpace(), INT_MAX);
    EXPECT_EQ(set.GetOutsideTextSpace(), INT_MAX);
    int l, t, r, b;
    // No result is checked here: with these coordinates the two calls only have to return.
    set.GetAnnotationBounds(l, t, r, b);
    set.AnyOutside(0, 0, 30, 20);
}

TEST(AnnotationSetTest, MergeIntoItself)
{
    CAnnotationSet set;
    set.AddText(NoteAt(1, 1, 2, 2));
    set.AddArea(Area(0, 0, 3, 3, 0));
    // Source and target are the same lists, so a loop that ran up to the current count would never
    // end. Only the elements present at the start are copied, and the copy's left edge is 1 + 10 =
    // 11.
    set.Merge(set, 10, 0);
    ASSERT_EQ(set.GetTextCount(), 2);
    EXPECT_EQ(set.GetText(1)->GetLeft(), 11);
    EXPECT_EQ(set.GetAreaCount(), 2);
}

TEST(AnnotationSetTest, LayoutNeedsAnActiveDocument)
{
    CAnnotationSet set;
    set.AddOutsideText(Outside(2, 0, 4));
    // Without an active document the text is stored but not laid out: row 0 means it has no band
    // yet.
    EXPECT_EQ(set.GetOutsideText(0)->GetRow(), 0);
    EXPECT_EQ(set.GetOutsideText(0)->GetBandHeight(), 2);
}

TEST(AnnotationSetTest, Bounds)
{
    CAnnotationSet set;
    int l, t, r, b;
    EXPECT_FALSE(set.GetAnnotationBounds(l, t, r, b));

    set.AddArrow(Arrow(10.5, 4, 2, 8));
    EXPECT_TRUE(set.GetAnnotationBounds(l, t, r, b));
    // The bounds take the smaller and larger end whatever the arrow's direction, then round
    // outward to whole cells: 10.5 becomes 11.
    EXPECT_EQ(l, 2);
    EXPECT_EQ(t, 4);
    EXPECT_EQ(r, 11);
    EXPECT_EQ(b, 8);

    // An outside text above gives only columns; the rows keep their start
    // values.
    CAnnotationSet above;
    COutsideTextAnnotation text = Outside(2, 3.5, 9.2);
    above.AddOutsideText(text);
    EXPECT_TRUE(above.GetAnnotationBounds(l, t, r, b));
    EXPECT_EQ(l, 3);
    EXPECT_EQ(r, 10);
    // The bottom is then less than the top, so a caller must not use these rows as a range even
    // though the result is true.
    EXPECT_EQ(t, 1000000);
    EXPECT_EQ(b, -999999);
}

TEST(AnnotationSetTest, GroupsAndQuickKeys)
{
    CAnnotationSet set;
    EXPECT_EQ(set.NextGroup(), 1);
    EXPECT_FALSE(set.HasGrouped());
    set.AddText(NoteAt(0, 0, 1, 1, 0));
    set.AddText(NoteAt(0, 0, 1, 1, 2));
    set.AddText(NoteAt(0, 0, 1, 1, 5));
    CArrowAnnotation arrow = Arrow(0, 0, 1, 1);
    arrow.SetGroup(9); // only texts count for the next group
    set.AddArrow(arrow);
    set.AddArea(Area(0, 0, 1, 1, 0));
    // The next group is the highest text group plus one, 5 + 1; the unused numbers 1, 3 and 4 are
    // not filled in.
    EXPECT_EQ(set.NextGroup(), 6);
    EXPECT_TRUE(set.HasGrouped());
    // Removes the texts of groups 2 and 5 and the arrow of group 9, so grouping counts for arrows
    // here.
    set.DeleteGrouped();
    EXPECT_EQ(set.GetTextCount(), 1);
    EXPECT_EQ(set.GetArrowCount(), 0);
    EXPECT_EQ(set.GetAreaCount(), 1);
    EXPECT_FALSE(set.HasGrouped());
}

TEST(AnnotationSetTest, DeleteAtAsksAboutTheFirstHitAndMarksTheDocumentChanged)
{
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet set;
    // The area also covers (3, 3) and was added first, yet the text is the one deleted: texts are
    // tried before areas, and one call removes one annotation at most.
    set.AddArea(Area(0, 0, 10, 10, 0));
    set.AddText(NoteAt(2, 2, 4, 4));

    {
        ExpectMessageBox box("Do you wish to delete the annotation?", IDNO);
        EXPECT_FALSE(set.DeleteAtPoint(3, 3));
    }
    EXPECT_EQ(set.GetTextCount(), 1);
    EXPECT_FALSE(design.Document().IsChanged());

    {
        ExpectMessageBox box("Do you wish to delete the annotation?", IDYES);
        EXPECT_TRUE(set.DeleteAtPoint(3, 3));
        ASSERT_EQ(box.Seen().size(), 1u);
    }
    EXPECT_EQ(set.GetTextCount(), 0);
    EXPECT_EQ(set.GetAreaCount(), 1);
    EXPECT_TRUE(design.Document().IsChanged());
    EXPECT_TRUE(design.Document().IsChangedSinceUndoStep());

    // Nothing hit: no question.
    EXPECT_FALSE(set.DeleteAtPoint(50, 50));
}

TEST(AnnotationSetTest, ExtractCopyAndMerge)
{
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet source;
    Fill(source);
    CAnnotationSet part;
    part.CopyInRect(source, 0, 0, 9, 9);
    EXPECT_EQ(part.GetTextCount(), 2);
    EXPECT_EQ(part.GetSymbolCount(), 1);
    EXPECT_EQ(part.GetArrowCount(), 0); // reaches column 10.5
    EXPECT_EQ(source.GetTextCount(), 2);

    // The former content of part is replaced, not added to. The elements leave source and move so
    // that (1, 1) becomes (0, 0): the first text's left goes from 1 to 0, the second's top from 5
    // to 4.
    part.ExtractInRect(source, 1, 1, 9, 7, TRUE);
    EXPECT_EQ(part.GetTextCount(), 2);
    EXPECT_EQ(part.GetText(0)->GetLeft(), 0);
    EXPECT_EQ(part.GetText(1)->GetTop(), 4);
    EXPECT_EQ(source.GetTextCount(), 0);
    EXPECT_EQ(source.GetSymbolCount(), 0);

    CAnnotationSet target;
    target.AddText(NoteAt(0, 0, 1, 1));
    // Merge shifts the copies only, so part can be merged again elsewhere; target's own text stays
    // first.
    target.Merge(part, 5, 6);
    EXPECT_EQ(target.GetTextCount(), 3);
    EXPECT_EQ(target.GetText(1)->GetLeft(), 5);
    EXPECT_EQ(target.GetText(1)->GetTop(), 6);
    EXPECT_EQ(part.GetText(0)->GetLeft(), 0);
}

TEST(AnnotationSetTest, CroppingAndMoving)
{
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet set;
    set.AddText(NoteAt(1, 1, 4.5, 3));
    // Drawn right to left, ending inside but starting outside a crop to
    // ten columns.
    set.AddArrow(Arrow(12, 0, 2, 3));
    set.AddOutsideText(Outside(2, 2, 9));
    EXPECT_FALSE(set.AnyOutside(0, 0, 12, 5));
    // 4.5 rounds up to 5.
    EXPECT_TRUE(set.AnyOutside(0, 0, 4, 5));
    // The outside text is tested along its edge only.
    EXPECT_FALSE(set.AnyOutside(0, 0, 12, 3));
    // The arrow starts at column 12 and is removed whole, not cut. The outside text covers columns
    // 2 to 9 and stays.
    set.DeleteOutside(0, 0, 10, 5);
    EXPECT_EQ(set.GetTextCount(), 1);
    EXPECT_EQ(set.GetArrowCount(), 0);
    EXPECT_EQ(set.GetOutsideTextCount(), 1);

    set.OffsetAll(-1, 2);
    EXPECT_EQ(set.GetText(0)->GetLeft(), 0);
    EXPECT_EQ(set.GetText(0)->GetBottom(), 5);
}

TEST(AnnotationSetTest, SymbolBackground)
{
    CAnnotationSet set;
    CSymbolAnnotation symbol = Symbol(4, 4, 6, 6);
    // White is the answer when no area touches the symbol.
    EXPECT_EQ(set.GetSymbolBackground(symbol), 0xFFFFFFu);
    set.AddArea(Area(5, 5, 9, 9, RGB(1, 0, 0)));
    set.AddArea(Area(0, 0, 5, 5, RGB(2, 0, 0)));
    // Both areas cover one corner cell of the symbol, which spans 4 to 6. Order matters in
    // opposite ways: among overlapping areas the last wins, while a containing area beats them all
    // and the first of those wins.
    EXPECT_EQ(set.GetSymbolBackground(symbol), RGB(2, 0, 0)); // the last that overlaps
    set.AddArea(Area(3, 3, 7, 7, RGB(3, 0, 0)));
    set.AddArea(Area(0, 0, 9, 9, RGB(4, 0, 0)));
    EXPECT_EQ(set.GetSymbolBackground(symbol), RGB(3, 0, 0)); // the first that contains
}

TEST(AnnotationSetTest, ReplaceKeepsTheCallersObject)
{
    ActiveTestDesign design(1, 30, 20);
    CAnnotationSet set;
    set.AddOutsideText(Outside(2, 0, 10));
    set.AddOutsideText(Outside(2, 4, 6));
    EXPECT_EQ(set.GetOutsideText(0)->GetRow(), 2);
    COutsideTextAnnotation moved = Outside(2, 20, 25);
    // Columns 4 to 5 had pushed text 0 to row 2. At 20 to 25 nothing is in its way, so the layout
    // run by the replacement brings it back to row 1.
    set.ReplaceOutsideText(0, moved);
    EXPECT_EQ(set.GetOutsideText(0)->GetRow(), 1);
    // The set lays out its own copy, so the caller's object never receives a row.
    EXPECT_EQ(moved.GetRow(), 0);

    CSymbolAnnotation symbol = Symbol(0, 0, 1, 1);
    set.AddSymbol(symbol);
    symbol.SetIndex(40);
    // The set still holds the index from when the symbol was added; a change to the caller's
    // object arrives only through ReplaceSymbol.
    EXPECT_EQ(set.GetSymbol(0)->GetIndex(), 5);
    set.ReplaceSymbol(0, symbol);
    EXPECT_EQ(set.GetSymbol(0)->GetIndex(), 40);

    // Texts, arrows and areas: the second element takes the values, the
    // first keeps its own, and an index past the end changes nothing.
    set.AddText(NoteAt(1, 1, 4, 2));
    set.AddText(NoteAt(5, 5, 9, 6));
    set.ReplaceText(1, NoteAt(0, 7, 3, 9, 4));
    set.ReplaceText(2, NoteAt(0, 0, 1, 1));
    EXPECT_EQ(set.GetText(0)->GetTop(), 1);
    EXPECT_EQ(set.GetText(1)->GetTop(), 7);
    EXPECT_EQ(set.GetText(1)->GetGroup(), 4);
    EXPECT_EQ(set.GetTextCount(), 2);
    set.AddArrow(Arrow(0, 0, 1, 1));
    set.AddArrow(Arrow(2, 2, 3, 3));
    set.ReplaceArrow(1, Arrow(10, 11, 12, 13));
    EXPECT_EQ(set.GetArrow(0)->GetLeft(), 0);
    EXPECT_EQ(set.GetArrow(1)->GetLeft(), 10);
    EXPECT_EQ(set.GetArrow(1)->GetBottom(), 13);
    set.AddArea(Area(0, 0, 2, 2, RGB(1, 0, 0)));
    set.AddArea(Area(3, 3, 5, 5, RGB(2, 0, 0)));
    set.ReplaceArea(1, Area(6, 6, 8, 8, RGB(9, 0, 0)));
    // A negative index is ignored just like one past the end.
    set.ReplaceArea(-1, Area(6, 6, 8, 8, RGB(7, 0, 0)));
    EXPECT_EQ(set.GetArea(0)->GetColour(), RGB(1, 0, 0));
    EXPECT_EQ(set.GetArea(1)->GetColour(), RGB(9, 0, 0));
    EXPECT_EQ(set.GetArea(1)->GetLeft(), 6);
}
