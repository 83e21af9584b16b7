/*
 * Checks the annotation classes through their geometry, defaults and saved bytes, without drawing
 * anything. The helpers build chunk streams by hand in the layout the loader reads, so the loading
 * tests can feed in older or cut-off forms that the current writer would not produce. The saving
 * test goes the other way: it saves an object, loads it into a new one and compares the bytes.
 * Outside texts also depend on shared state, because their box comes from a frame set on
 * CAnnotationSet or from the active design, and a test that sets the frame has to clear it again.
 */
#include "lines/annotation_set.h"

#include "lines_test_support.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The bits are copied into an integer of the same size because PutValue takes an integer: passing
// the double itself would convert it, and 10.5 would be written as 10.
void PutDouble(ByteVector& out, double v)
{
    long long bits;
    std::memcpy(&bits, &v, 8);
    PutValue(out, bits, 8);
}

// Writes a two-byte length and then the characters, without a terminating zero.
void PutText(ByteVector& out, const char* text)
{
    PutValue(out, (long long)std::strlen(text), 2);
    out.insert(out.end(), text, text + std::strlen(text));
}

void PutRect(ByteVector& out, double x1, double y1, double x2, double y2)
{
    for (double v : {x1, y1, x2, y2})
        PutDouble(out, v);
}

// Builds the nested list that the tests place inside another chunk: the rectangle in 4651, the
// group in 4652, then its own -1 end marker. That marker closes the inner list only, so the outer
// stream still needs one.
ByteVector BaseList(double x1, double y1, double x2, double y2, int group)
{
    ByteVector out, rect, g;
    PutRect(rect, x1, y1, x2, y2);
    PutChunk(out, 4651, rect);
    PutInt(g, group);
    PutChunk(out, 4652, g);
    PutInt(out, -1);
    return out;
}

} // namespace

TEST(AnnotationTest, Tests)
{
    CTextAnnotation a;
    a.SetRect(2, 3, 6, 5);
    // Points on the border count as hits: both checks use corners of the box, while 6.01 is just
    // past the right edge.
    EXPECT_TRUE(a.HitTest(2, 5));
    EXPECT_TRUE(a.HitTest(6, 3));
    EXPECT_FALSE(a.HitTest(6.01, 4));
    EXPECT_TRUE(a.IsInside(2, 3, 6, 5));
    EXPECT_FALSE(a.IsInside(2.5, 3, 6, 5));

    // An arrow drawn right to left still hits and fits by its box.
    CArrowAnnotation arrow;
    arrow.SetRect(10.5, 4, 2, 8);
    // The start x of 10.5 lies right of the end x of 2, so a plain start <= x <= end comparison
    // would miss x = 5.
    EXPECT_TRUE(arrow.HitTest(5, 6));
    EXPECT_TRUE(arrow.IsInside(2, 4, 10.5, 8));

    CAreaAnnotation area(255, 0, 0);
    area.SetRect(0, 0, 10, 10);
    EXPECT_TRUE(area.Contains(a));
    EXPECT_TRUE(area.Overlaps(a));
    EXPECT_FALSE(a.Contains(area));
    CSymbolAnnotation touching(1, 0);
    touching.SetRect(10, 0, 12, 2);
    // The two boxes share only the edge x = 10, which does not count as an overlap.
    EXPECT_FALSE(area.Overlaps(touching));

    a.Offset(1, -1);
    EXPECT_EQ(a.GetLeft(), 3);
    EXPECT_EQ(a.GetTop(), 2);
    EXPECT_EQ(a.GetRight(), 7);
    EXPECT_EQ(a.GetBottom(), 4);
}

TEST(AnnotationTest, DefaultsAndAccessors)
{
    CTextAnnotation text;
    EXPECT_EQ(text.GetAlignment(), 2);
    EXPECT_TRUE(text.IsAutoSize());
    EXPECT_EQ(text.GetFitFactor(), 1.0);
    EXPECT_EQ(text.GetPointSize(), 8.0);
    EXPECT_EQ(text.GetGroup(), 0);

    COutsideTextAnnotation outside;
    EXPECT_EQ(outside.GetPosition(), 2);
    EXPECT_EQ(outside.GetRow(), 0);
    EXPECT_EQ(outside.GetBandHeight(), 2);

    CArrowAnnotation arrow;
    arrow.SetHeads(2);
    EXPECT_FALSE(arrow.HasStartHead());
    EXPECT_TRUE(arrow.HasEndHead());

    CAreaAnnotation area;
    EXPECT_EQ(area.GetColour(), 0xFFFFFFu);
    // The top byte 0xAB is dropped, so only the 24 colour bits are kept. The next check shows the
    // byte order: red is the lowest byte and blue the highest.
    area.SetColour(0xAB123456);
    EXPECT_EQ(area.GetColour(), 0x123456u);
    EXPECT_EQ(CAreaAnnotation(0x10, 0x20, 0x30).GetColour(), 0x302010u);

    CSymbolAnnotation symbol(12, 2);
    EXPECT_EQ(symbol.GetIndex(), 12);
    EXPECT_EQ(symbol.GetKind(), 2);
}

TEST(AnnotationTest, OutsideTextGeometry)
{
    // Frame (0, 0, 30, 20); band 4, row 2.
    CAnnotationSet::SetOutsideTextFrame(0, 0, 30, 20);
    struct Row {
        int position;
        double left, top, right, bottom;
    };
    // The text keeps its own extent along the side it belongs to, and the band replaces the other
    // one. With row 2 and band 4, position 0 starts at 0 - 2 * 4 = -8 and ends at -4, while
    // position 1 starts at 30 + (2 - 1) * 4 = 34 and ends at 38. Position 3 does the same below
    // row 20, giving 24 to 28. Position 4 gives the same box as position 2.
    const Row rows[] = {
        {0, -8, 3, -4, 9},
        {1, 34, 3, 38, 9},
        {2, 5, -8, 12, -4},
        {3, 5, 24, 12, 28},
        {4, 5, -8, 12, -4},
    };
    for (const Row& r : rows) {
        COutsideTextAnnotation t;
        t.SetRect(5, 3, 12, 9);
        t.SetPosition(r.position);
        t.SetRow(2);
        t.SetBandHeight(4);
        EXPECT_EQ(t.GetLeft(), r.left) << r.position;
        EXPECT_EQ(t.GetTop(), r.top) << r.position;
        EXPECT_EQ(t.GetRight(), r.right) << r.position;
        EXPECT_EQ(t.GetBottom(), r.bottom) << r.position;
    }
    // The frame belongs to the class, not to one text, so it would still decide the results below
    // if it stayed set.
    CAnnotationSet::ClearOutsideTextFrame();

    // Without a frame or a design the grid is one cell.
    COutsideTextAnnotation below;
    below.SetPosition(3);
    below.SetRow(1);
    below.SetBandHeight(4);
    // The bottom of the one-cell grid is 1, row 1 ends one band lower at 1 + 4, and the top is a
    // band above that.
    EXPECT_EQ(below.GetTop(), 1 + 4 - 4);
    ActiveTestDesign design(1, 40, 25);
    // The same object now answers from the 25-row design, so its box is worked out at the time of
    // the call and not stored by the setters.
    EXPECT_EQ(below.GetBottom(), 25 + 4);
}

TEST(AnnotationTest, EveryKindSavesAndLoadsBack)
{
    CTextAnnotation text;
    text.SetRect(1, 2, 11, 4);
    text.SetText("Row A\r\nRow B");
    text.SetAlignment(1);
    text.SetAutoSize(FALSE);
    text.SetFitFactor(0.75);
    text.SetPointSize(12.5);
    text.SetGroup(3);
    COutsideTextAnnotation outside;
    outside.SetRect(0, 0, 9, 2);
    outside.SetText("Top");
    outside.SetPosition(3);
    outside.SetRow(2);
    outside.SetBandHeight(10);
    CArrowAnnotation arrow;
    // The ends are saved in the order given, 10.5 before 2, as the expected bytes further down
    // show; sorting them would lose the arrow's direction.
    arrow.SetRect(10.5, 4, 2, 8);
    arrow.SetHeads(3);
    CSymbolAnnotation symbol(7, 1);
    symbol.SetRect(3, 3, 5, 4);
    symbol.SetGroup(1);
    CAreaAnnotation area(12, 34, 56);
    area.SetRect(0, 0, 20, 20);

    // Saves the original, loads the bytes into a default object and saves that again. Since most
    // values set above differ from the defaults, a field the loader skipped would show up as
    // different bytes.
    auto roundTrip = [](const auto& original) {
        using T = std::decay_t<decltype(original)>;
        ByteVector bytes = SavedBytes(original);
        T loaded;
        LoadFrom(loaded, bytes);
        EXPECT_EQ(SavedBytes(loaded), bytes);
        return loaded;
    };
    CTextAnnotation t = roundTrip(text);
    EXPECT_STREQ(t.GetText(), "Row A\r\nRow B");
    EXPECT_EQ(t.GetPointSize(), 12.5);
    EXPECT_EQ(t.GetGroup(), 3);
    EXPECT_EQ(roundTrip(outside).GetRow(), 2);
    EXPECT_EQ(roundTrip(arrow).GetHeads(), 3);
    EXPECT_EQ(roundTrip(symbol).GetIndex(), 7);
    EXPECT_EQ(roundTrip(area).GetColour(), RGB(12, 34, 56));

    // The text's chunks in writer order, each rectangle twice.
    ByteVector bytes = SavedBytes(arrow);
    ByteVector expected, body;
    PutRect(body, 10.5, 4, 2, 8);
    PutInt(body, 3);
    PutChunk(expected, 1273, body);
    // The second chunk repeats the rectangle inside the nested list, together with group 0, which
    // this arrow never changed.
    PutChunk(expected, 1274, BaseList(10.5, 4, 2, 8, 0));
    PutInt(expected, -1);
    EXPECT_EQ(bytes, expected);
}

TEST(AnnotationTest, OlderTextTags)
{
    // 1265 and 1266 only: autoSize stays 1 and the point size 8.
    ByteVector bytes, c1265, c1266;
    PutText(c1265, "Old");
    PutRect(c1265, 1, 1, 5, 3);
    PutChunk(bytes, 1265, c1265);
    PutInt(c1266, 0);
    PutChunk(bytes, 1266, c1266);
    // Copied before the end marker is added, so that the second case can append a 1267 chunk to
    // the same beginning.
    ByteVector tail = bytes;
    PutInt(bytes, -1);
    CTextAnnotation t;
    LoadFrom(t, bytes);
    EXPECT_STREQ(t.GetText(), "Old");
    EXPECT_EQ(t.GetAlignment(), 0);
    EXPECT_TRUE(t.IsAutoSize());
    EXPECT_EQ(t.GetPointSize(), 8.0);
    EXPECT_EQ(t.GetRight(), 5);

    // 1267 carries alignment and autoSize.
    ByteVector c1267;
    PutInt(c1267, 1);
    PutInt(c1267, 0);
    PutChunk(tail, 1267, c1267);
    PutInt(tail, -1);
    CTextAnnotation t2;
    LoadFrom(t2, tail);
    // The later chunk wins: 1266 set the alignment to 0 and 1267 replaces it with 1.
    EXPECT_EQ(t2.GetAlignment(), 1);
    EXPECT_FALSE(t2.IsAutoSize());

    // The outside text's old forms: 1265 without position, 1266 with
    // position and row.
    ByteVector o1, b1;
    PutText(b1, "Edge");
    PutRect(b1, 2, 0, 6, 1);
    PutChunk(o1, 1265, b1);
    PutInt(o1, -1);
    COutsideTextAnnotation o;
    LoadFrom(o, o1);
    EXPECT_STREQ(o.GetText(), "Edge");
    // No position was in the data, so this is the default.
    EXPECT_EQ(o.GetPosition(), 2);
    EXPECT_EQ(o.GetLeft(), 2);

    // For an outside text tag 1266 holds text, rectangle, position and row, whereas for a plain
    // text above it held just the alignment. The meaning of a tag depends on the class that reads
    // it.
    ByteVector o2, b2;
    PutText(b2, "Side");
    PutRect(b2, 0, 3, 1, 8);
    PutInt(b2, 1);
    PutInt(b2, 3);
    PutChunk(o2, 1266, b2);
    PutChunk(o2, 1268, BaseList(0, 3, 1, 8, 4));
    PutInt(o2, -1);
    LoadFrom(o, o2);
    EXPECT_EQ(o.GetPosition(), 1);
    EXPECT_EQ(o.GetRow(), 3);
    // Neither chunk carries a band height, so it stays at 2, while the group 4 comes from the
    // nested list.
    EXPECT_EQ(o.GetBandHeight(), 2);
    EXPECT_EQ(o.GetGroup(), 4);
}

TEST(AnnotationTest, ShortChunksKeepTheirDefaults)
{
    // Chunks cut in the middle of their fields, and a string claiming more
    // bytes than there are.
    ByteVector bytes, sizing, text;
    // The alignment is complete and is taken; the next field has only two of its four bytes, and
    // the fit factor is absent.
    PutInt(sizing, 0);
    PutValue(sizing, 1, 2);
    PutChunk(bytes, 1268, sizing);
    PutValue(text, 60000, 2);
    text.push_back('x');
    PutChunk(bytes, 1265, text);
    // Seven bytes are one short of a double, so the point size stays 8.0.
    PutChunk(bytes, 1270, ByteVector(7, 0));
    PutInt(bytes, -1);
    CTextAnnotation t;
    LoadFrom(t, bytes);
    EXPECT_EQ(t.GetAlignment(), 0);
    EXPECT_TRUE(t.IsAutoSize());
    EXPECT_EQ(t.GetFitFactor(), 1.0);
    EXPECT_EQ(t.GetPointSize(), 8.0);
    EXPECT_EQ(t.GetLeft(), 0.0);

    ByteVector area, colour;
    PutInt(colour, 9);
    PutChunk(area, 1539, colour);
    PutInt(area, -1);
    CAreaAnnotation a;
    LoadFrom(a, area);
    // Only the first of the three colour parts is present. Red becomes 9, and green and blue keep
    // the 255 of the default white.
    EXPECT_EQ(a.GetColour(), RGB(9, 255, 255));
}
