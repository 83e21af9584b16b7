/*
 * Pins down the arithmetic and the stored form of a line segment, whose ends are whole numbers in
 * units of 1/256 cell. The tests cover rounding on the way in, truncation on the way out, the flag
 * packed into the colour word, geometry such as scaling and axis form, and the chunks read from
 * and written to streams. Most tests build a segment directly in fixed units, call one operation
 * and compare exact integers. How knots, beads and lace points are told apart also depends on the
 * active document, which a small guard object sets and clears.
 */
#include "lines/line_segment.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <gtest/gtest.h>

#include <climits>

#include <vector>

namespace {

// Makes a document of the given type active for the lifetime of the object. The destructor body
// runs before the member is destroyed, so the global pointer is cleared while the document still
// exists. It resets to null and not to an earlier document, so these objects must not be nested.
class ActiveDesign {
public:
    explicit ActiveDesign(int type)
    {
        m_document.SetDesignType(type);
        SetActiveDocument(&m_document);
    }
    ~ActiveDesign() { SetActiveDocument(nullptr); }

private:
    CTavelDoc m_document;
};

// Returns the whole content of the stream and leaves the position at the start, so that a Load can
// follow on the same stream.
std::vector<BYTE> Bytes(CStream* stream)
{
    std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
    SeekStream(stream, 0);
    ReadBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, 0);
    return bytes;
}

// Appends the low bytes of v, lowest first, which is the byte order expected in the stream: 435 in
// four bytes gives B3 01 00 00. A value of -1 gives FF in each byte, the end mark of the chunk
// list.
void Put(std::vector<BYTE>& out, long long v, int size)
{
    for (int i = 0; i < size; i++)
        out.push_back((BYTE)((unsigned long long)v >> (8 * i)));
}

// The stream is rewound after writing, since reading would otherwise begin at its end. The caller
// has to close it.
CStream* StreamOf(const std::vector<BYTE>& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    SeekStream(stream, 0);
    return stream;
}

// Takes the ends in 1/256 cell, bypassing the rounding of SetStart and SetEnd and keeping the
// order of the ends.
CLineSegment Fixed(int x1, int y1, int x2, int y2)
{
    CLineSegment s;
    s.SetStartFixed(CIntPoint(x1, y1));
    s.SetEndFixed(CIntPoint(x2, y2));
    return s;
}

} // namespace

TEST(LineSegmentTest, Construction)
{
    CLineSegment s;
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(0, 0));
    EXPECT_EQ(s.GetColour(), 0);
    EXPECT_EQ(s.GetWidth(), 256);
    EXPECT_EQ(s.GetLayer(), 0);
    EXPECT_EQ(s.GetStyle(), 0);

    // The default style is a global that the constructor with arguments picks up. It is put back
    // to 0 straight after the construction, so the 12 read below must have been stored in the
    // segment, and later tests start from 0 again.
    SetDefaultLineStyle(12);
    // The points are in half cells, 128 units each, so (1, 2) becomes (128, 256).
    CLineSegment fill(CShortPoint(1, 2), CShortPoint(3, 4), 7, TRUE);
    SetDefaultLineStyle(0);
    EXPECT_EQ(fill.GetStyle(), 12);
    EXPECT_EQ(fill.GetStartFixed(), CIntPoint(128, 256));
    EXPECT_EQ(fill.GetEndFixed(), CIntPoint(384, 512));
    EXPECT_EQ(fill.GetColour(), 7);
    EXPECT_FALSE(fill.HasBeadFlag());
    EXPECT_TRUE(fill.IsThick());
    EXPECT_EQ(CLineSegment().GetStyle(), 0);
}

TEST(LineSegmentTest, SetStartRounding)
{
    // Positive values go to the nearest unit with a half going up: 1/512 is 0.5 units and gives 1.
    // The negative fractions go down to the next unit: -0.001 is -0.256 units and gives -1, while
    // -1.0 is exact and stays at -256.
    const struct {
        double v;
        int fixed;
    } cases[] = {{1.0, 256}, {1.0 / 512, 1}, {0.001, 0}, {-1.0, -256}, {-1.0 / 512, -1},
                 {-0.001, -1}, {0.0, 0}, {-0.0, 0}, {2.5, 640}};
    for (const auto& c : cases) {
        CLineSegment s;
        s.SetStart(CDoublePoint(c.v, c.v));
        s.SetEnd(CDoublePoint(c.v, 0));
        EXPECT_EQ(s.GetStartFixed().x, c.fixed) << c.v;
        EXPECT_EQ(s.GetStartFixed().y, c.fixed) << c.v;
        EXPECT_EQ(s.GetEndFixed().x, c.fixed) << c.v;
    }
    CLineSegment s;
    s.SetStart(CDoublePoint(-0.001, 2.5));
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(-1, 640));
    // The value read back is the stored unit, not the -0.001 that was passed in.
    EXPECT_EQ(s.GetStart(), CDoublePoint(-1 / 256.0, 2.5));
}

TEST(LineSegmentTest, CellAndHalfCellConversionsTruncateTowardZero)
{
    // Division and an arithmetic shift differ below zero: -1 / 256 is 0, where a shift would give
    // -1. In the last row 383 / 128 is 2.99 and gives 2 half cells.
    const struct {
        int fixed, cell, half;
    } cases[] = {{-1, 0, 0}, {-256, -1, -2}, {-127, 0, 0}, {-128, 0, -1}, {255, 0, 1}, {256, 1, 2}, {383, 1, 2}};
    for (const auto& c : cases) {
        CLineSegment s = Fixed(c.fixed, c.fixed, c.fixed, c.fixed);
        EXPECT_EQ(s.GetStartCell().x, c.cell) << c.fixed;
        EXPECT_EQ(s.GetEndCell().y, c.cell) << c.fixed;
        EXPECT_EQ(s.GetStartHalf().x, c.half) << c.fixed;
        EXPECT_EQ(s.GetEndHalf().y, c.half) << c.fixed;
    }
    // Cells beyond 16 bits wrap.
    CLineSegment far = Fixed(40000 * 256, 0, 0, 0);
    // Cell coordinates are returned as shorts, so 40000 comes back as -25536 although the fixed
    // value still holds the full number.
    EXPECT_EQ(far.GetStartCell().x, (short)40000);
    CLineSegment s;
    s.SetStartCell(CShortPoint(-3, 4));
    s.SetEndHalf(CShortPoint(-3, 4));
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(-768, 1024));
    EXPECT_EQ(s.GetEndFixed(), CIntPoint(-384, 512));
    EXPECT_EQ(CellsToFixed(-2), -512);
    EXPECT_EQ(FixedToCells(-511), -1);
}

TEST(LineSegmentTest, ColourWidthAndBeadFlag)
{
    CLineSegment s = Fixed(0, 0, 0, 0);
    // The bead flag is worth 256 in the colour word: 261 is 256 + 5.
    s.SetColour(261);
    EXPECT_TRUE(s.HasBeadFlag());
    EXPECT_EQ(s.GetColour(), 5);
    // Setting a plain colour keeps a flag that is already there, so the word becomes 256 + 7 =
    // 263. Only clearing the flag explicitly brings it back to 7.
    s.SetColour(7);
    EXPECT_EQ(s.GetColourWord(), 263);
    s.SetBeadFlag(TRUE);
    EXPECT_EQ(s.GetColourWord(), 263);
    s.SetBeadFlag(FALSE);
    EXPECT_EQ(s.GetColourWord(), 7);
    // Clearing twice must change nothing; simply subtracting 256 again would spoil the colour.
    s.SetBeadFlag(FALSE);
    EXPECT_EQ(s.GetColourWord(), 7);
    s.SetColour(8);
    EXPECT_EQ(s.GetColourWord(), 8);

    // A stored width of zero or less reads as the normal 256. Thick begins just above 384, which
    // is one and a half times the normal width.
    const struct {
        int word, width;
        bool thick;
    } widths[] = {{0, 256, false}, {-5, 256, false}, {384, 384, false}, {385, 385, true}, {512, 512, true}};
    for (const auto& w : widths) {
        s.SetWidth(w.word);
        EXPECT_EQ(s.GetWidth(), w.width) << w.word;
        EXPECT_EQ(s.IsThick() != 0, w.thick) << w.word;
    }
    s.SetThick(FALSE);
    EXPECT_TRUE(s.HasColourAndWidth(8, 256));
    EXPECT_FALSE(s.HasColourAndWidth(8, 512));
    // In the old form bit 0x4000 of the colour word marked a thick line, so 0x4005 means colour 5
    // at width 512.
    EXPECT_EQ(OldThickFlagToWidth(0x4005), 512);
    EXPECT_EQ(OldThickFlagToWidth(5), 256);
    EXPECT_EQ(ClearOldThickFlag(0x4005), 5);
}

TEST(LineSegmentTest, KnotsBeadsAndLacePoints)
{
    CLineSegment knot = Fixed(5, 5, 5, 5);
    knot.SetColour(5);
    CLineSegment bead = knot;
    bead.SetBeadFlag(TRUE);
    // This line is one cell long and carries the flag, which separates the checks on the flag from
    // those on zero length.
    CLineSegment flaggedLine = Fixed(0, 0, 256, 0);
    flaggedLine.SetColour(261);

    {
        // No active design: the flag alone makes a bead; only zero length
        // makes a point object.
        EXPECT_TRUE(knot.IsFrenchKnot());
        EXPECT_TRUE(knot.IsPointObject());
        EXPECT_TRUE(bead.IsBead());
        EXPECT_FALSE(bead.IsFrenchKnot());
        EXPECT_TRUE(flaggedLine.IsBead());
        EXPECT_FALSE(flaggedLine.IsPointObject());
        EXPECT_FALSE(flaggedLine.IsLacePoint());
        EXPECT_FALSE(flaggedLine.IsLaceFlagged());
    }
    {
        // With an ordinary design active, the flag is enough to make even a line with length a
        // point object.
        ActiveDesign design(1);
        EXPECT_TRUE(bead.IsBead());
        EXPECT_TRUE(bead.IsPointObject());
        EXPECT_TRUE(flaggedLine.IsPointObject());
        EXPECT_FALSE(flaggedLine.IsLacePoint());
        EXPECT_FALSE(flaggedLine.IsLaceFlagged());
    }
    // In these two types the flag no longer means a bead: the flagged line is a lace point
    // instead. The unflagged knot is a lace point too, through its zero length.
    for (int lace : {2048, 8192}) {
        ActiveDesign design(lace);
        EXPECT_FALSE(flaggedLine.IsBead());
        EXPECT_FALSE(flaggedLine.IsPointObject());
        EXPECT_TRUE(flaggedLine.IsLacePoint());
        EXPECT_TRUE(flaggedLine.IsLaceFlagged());
        EXPECT_FALSE(bead.IsBead());
        EXPECT_TRUE(bead.IsPointObject());
        EXPECT_TRUE(knot.IsLacePoint());
    }
}

TEST(LineSegmentTest, Directions)
{
    // A zero-length line counts as vertical because its x values are equal. Equal diagonals have x
    // and y growing together; on opposite ones y falls as x grows.
    const struct {
        int x1, y1, x2, y2, direction;
    } cases[] = {{3, 3, 3, 3, LINE_DIR_VERTICAL},        {0, 0, 0, 10, LINE_DIR_VERTICAL},
                 {0, 0, 10, 0, LINE_DIR_HORIZONTAL},     {0, 0, 10, 10, LINE_DIR_DIAG_EQUAL},
                 {0, 10, 10, 0, LINE_DIR_DIAG_OPPOSITE}, {0, 0, 20, 10, LINE_DIR_OTHER}};
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed(c.x1, c.y1, c.x2, c.y2).GetDirection(), c.direction);
        // The same ends scaled by 256 must give the same direction, so the result depends on the
        // slope and not on the size.
        EXPECT_EQ(Fixed(c.x1 * 256, c.y1 * 256, c.x2 * 256, c.y2 * 256).GetDirection(), c.direction);
    }
    // The literal numbers are pinned so that renumbering the constants shows up here.
    EXPECT_EQ(LINE_DIR_VERTICAL, 4511);
    EXPECT_EQ(LINE_DIR_HORIZONTAL, 4512);
    EXPECT_EQ(LINE_DIR_DIAG_EQUAL, 4541);
    EXPECT_EQ(LINE_DIR_DIAG_OPPOSITE, 4540);
    EXPECT_EQ(LINE_DIR_OTHER, 4510);
}

// Expects -1, 0 or 1 for a line shorter than, equal to or longer than the given length. For
// example 120 x 120 + 160 x 160 = 40000 = 200 x 200, so 201 gives -1 and 199 gives 1. In the
// INT_MIN to INT_MAX row each difference is 4294967295, and the sum of the two squares no longer
// fits 64 bits.
TEST(LineSegmentTest, CompareLengthIsExactOnTheFixedUnits)
{
    // Squares worked by hand against 192 x 192 = 36864: 136 x 136 twice is
    // 36992 (longer), 135 x 135 twice 36450 (shorter); a 3-4-5 triangle of
    // 115.2 x 5 does not fit whole units, 120 / 160 / 200 does.
    const struct {
        int x1, y1, x2, y2;
        long long against;
        int expected;
    } cases[] = {
        {0, 0, 192, 0, 192, 0},      {0, 0, 0, -192, 192, 0},     {0, 0, 193, 0, 192, 1},
        {5, 5, 141, 141, 192, 1},    {141, 5, 6, 140, 192, -1},   {0, 0, 120, 160, 200, 0},
        {0, 0, 120, 160, 201, -1},   {0, 0, 120, 160, 199, 1},    {7, 7, 7, 7, 0, 0},
        // Ends far apart in both axes: longer, without overflowing.
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, 2147483647LL, 1},
        {-1000000, 0, 1000000, 0, 2000000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fixed(c.x1, c.y1, c.x2, c.y2).CompareLength(c.against), c.expected)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " against " << c.against;
}

TEST(LineSegmentTest, NormalizeReverseOffset)
{
    // A vertical line is ordered by y. Others are ordered by x, whatever y does, so (9, 1)-(2, 7)
    // starts at (2, 7) below.
    CLineSegment v = Fixed(5, 9, 5, 1);
    v.Normalize();
    EXPECT_EQ(v.GetStartFixed(), CIntPoint(5, 1));
    EXPECT_EQ(v.GetEndFixed(), CIntPoint(5, 9));
    CLineSegment h = Fixed(9, 1, 2, 7);
    h.Normalize();
    EXPECT_EQ(h.GetStartFixed(), CIntPoint(2, 7));
    h.Reverse();
    EXPECT_EQ(h.GetStartFixed(), CIntPoint(9, 1));

    CLineSegment s = Fixed(0, 0, 10, 10);
    // Offsets are given in cells: 1 adds 256 units and -2 takes away 512.
    s.Offset(1, -2);
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(256, -512));
    EXPECT_EQ(s.GetEndFixed(), CIntPoint(266, -502));
    // The shift is cut to whole units toward zero: 1.999 units move x by 1 and -1.5 units move y
    // by -1.
    s.Offset(0.999 / 256 + 1.0 / 256, -1.5 / 256);
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(257, -513));

    CLineSegment n = Fixed(256, 0, 512, 0);
    // Cell 1.5 is unit 384, and both ends move one unit closer to it.
    n.NudgeXToward(1.5);
    EXPECT_EQ(n.GetStartFixed().x, 257);
    EXPECT_EQ(n.GetEndFixed().x, 511);
    CLineSegment at = Fixed(256, 0, 256, 0);
    // An end exactly on the target does not stay put but moves one unit down.
    at.NudgeXToward(1.0);
    EXPECT_EQ(at.GetStartFixed().x, 255);
}

TEST(LineSegmentTest, Scale)
{
    // Whole cells: (3 * 1 + 1) / 2 = 2, (3 * 3 + 1) / 2 = 5.
    CLineSegment cells = Fixed(256, 256, 768, 256);
    // The divisors come first and the multipliers second, so this enlarges by 3/2. Ends on whole
    // cells are rounded to whole cells, where the exact result would be 1.5.
    cells.Scale(2, 2, 3, 3, FALSE);
    EXPECT_EQ(cells.GetStartCell(), CShortPoint(2, 2));
    EXPECT_EQ(cells.GetEndCell(), CShortPoint(5, 2));

    // Half cells: (3 * 1 + 1) / 2 = 2 half cells.
    CLineSegment halves = Fixed(128, 0, 384, 0);
    halves.Scale(2, 2, 3, 3, FALSE);
    EXPECT_EQ(halves.GetStartFixed(), CIntPoint(256, 0));
    EXPECT_EQ(halves.GetEndFixed(), CIntPoint(640, 0)); // (9 + 1) / 2 = 5 halves

    // Exact: through the doubles and SetStart's rounding.
    CLineSegment exact = Fixed(256, 256, 768, 256);
    // With the exact flag there is no snapping to the grid: 256 x 1.5 = 384 and 768 x 1.5 = 1152.
    exact.Scale(2, 2, 3, 3, TRUE);
    EXPECT_EQ(exact.GetStartFixed(), CIntPoint(384, 384));
    EXPECT_EQ(exact.GetEndFixed(), CIntPoint(1152, 384));

    CLineSegment odd = Fixed(100, 0, 0, 0);
    // 100 lies on neither the cell nor the half-cell grid, so it is scaled in fixed units even
    // without the exact flag.
    odd.Scale(2, 1, 1, 1, FALSE);
    EXPECT_EQ(odd.GetStartFixed(), CIntPoint(50, 0));

    CLineSegment untouched = Fixed(256, 256, 512, 512);
    // A zero divisor leaves the segment unchanged.
    untouched.Scale(0, 0, 3, 3, FALSE);
    EXPECT_EQ(untouched.GetStartFixed(), CIntPoint(256, 256));
}

TEST(LineSegmentTest, AxisFormRoundTrip)
{
    CLineSegment s = Fixed(0, 10, 10, 0);
    // The axis form is a vertical line with y rising, and the returned key holds what is needed to
    // turn it back. For this diagonal the key is x + y, equal at both ends: 0 + 10 = 10 + 0.
    int key = s.ToAxisForm(LINE_DIR_DIAG_OPPOSITE);
    EXPECT_EQ(key, 10);
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(0, 0));
    EXPECT_EQ(s.GetEndFixed(), CIntPoint(0, 10));
    s.FromAxisForm(LINE_DIR_DIAG_OPPOSITE, key);
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(0, 10));
    EXPECT_EQ(s.GetEndFixed(), CIntPoint(10, 0));

    // One sample for each of the five directions. The last has no axis form and must pass through
    // both calls unchanged.
    const CLineSegment samples[] = {Fixed(3, 2, 3, 9), Fixed(1, 4, 8, 4), Fixed(2, 3, 7, 8), Fixed(1, 9, 6, 4), Fixed(0, 0, 5, 2)};
    for (CLineSegment original : samples) {
        original.Normalize();
        int direction = original.GetDirection();
        CLineSegment t = original;
        int k = t.ToAxisForm(direction);
        t.FromAxisForm(direction, k);
        EXPECT_EQ(t.GetStartFixed(), original.GetStartFixed()) << direction;
        EXPECT_EQ(t.GetEndFixed(), original.GetEndFixed()) << direction;
    }
    CLineSegment h = Fixed(1, 4, 8, 4);
    // A horizontal line swaps its coordinates, so its common y, 4, is both the key and the new x.
    EXPECT_EQ(h.ToAxisForm(LINE_DIR_HORIZONTAL), 4);
    EXPECT_EQ(h.GetStartFixed(), CIntPoint(4, 1));
    CLineSegment d = Fixed(2, 3, 7, 8);
    // Here the key is x - y: 2 - 3 = 7 - 8 = -1.
    EXPECT_EQ(d.ToAxisForm(LINE_DIR_DIAG_EQUAL), -1);
    EXPECT_EQ(d.GetEndFixed(), CIntPoint(2, 8));
    EXPECT_EQ(Fixed(0, 0, 5, 2).ToAxisForm(LINE_DIR_OTHER), 0);
}

TEST(LineSegmentTest, SavedSizes)
{
    CLineSegment plain = Fixed(1, 2, 3, 4);
    plain.SetColour(5);
    plain.SetThick(TRUE);
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    plain.Save(stream);
    std::vector<BYTE> expected;
    // A chunk is a four-byte tag, a four-byte body length and the body, and a tag of -1 ends the
    // list. This body is 2 + 2 + 4 x 4 = 20 bytes.
    Put(expected, 435, 4);
    Put(expected, 20, 4);
    Put(expected, 5, 2);
    Put(expected, 512, 2);
    for (int v : {1, 2, 3, 4})
        Put(expected, v, 4);
    Put(expected, -1, 4);
    EXPECT_EQ(Bytes(stream), expected); // 28 + 4 bytes
    CloseStream(stream);

    CLineSegment layered = plain;
    layered.SetLayer(3);
    layered.SetStyle(9);
    layered.SetBeadFlag(TRUE);
    stream = OpenStream(nullptr, 65, FALSE);
    layered.Save(stream);
    expected.clear();
    // With a layer the tag is 436 and the body grows by two bytes to 22. The style follows in a
    // chunk of its own, tag 437.
    Put(expected, 436, 4);
    Put(expected, 22, 4);
    Put(expected, 261, 2);
    Put(expected, 512, 2);
    for (int v : {1, 2, 3, 4})
        Put(expected, v, 4);
    Put(expected, 3, 2);
    Put(expected, 437, 4);
    Put(expected, 4, 4);
    Put(expected, 9, 4);
    Put(expected, -1, 4);
    EXPECT_EQ(Bytes(stream), expected); // 30 + 12 + 4 bytes

    CLineSegment back;
    // The preset layer 7 shows that Load really replaces it with the saved 3.
    back.SetLayer(7);
    back.Load(stream);
    EXPECT_EQ(back.GetStartFixed(), CIntPoint(1, 2));
    EXPECT_EQ(back.GetEndFixed(), CIntPoint(3, 4));
    EXPECT_EQ(back.GetColourWord(), 261);
    EXPECT_EQ(back.GetWidth(), 512);
    EXPECT_EQ(back.GetLayer(), 3);
    EXPECT_EQ(back.GetStyle(), 9);
    CloseStream(stream);

    stream = OpenStream(nullptr, 65, FALSE);
    // The raw form is the bare 20-byte body without tag, layer or style, so LoadRaw resets the
    // last two to 0 below.
    layered.SaveRaw(stream);
    EXPECT_EQ(GetStreamLength(stream), 20);
    CLineSegment raw;
    raw.SetLayer(2);
    raw.SetStyle(2);
    SeekStream(stream, 0);
    raw.LoadRaw(stream);
    EXPECT_EQ(raw.GetColourWord(), 261);
    EXPECT_EQ(raw.GetEndFixed(), CIntPoint(3, 4));
    EXPECT_EQ(raw.GetLayer(), 0);
    EXPECT_EQ(raw.GetStyle(), 0);
    CloseStream(stream);
}

TEST(LineSegmentTest, LoadsOlderForms)
{
    const struct {
        int word, colour, width;
    } cases[] = {{0x4005, 5, 512}, {5, 5, 256}};
    for (const auto& c : cases) {
        std::vector<BYTE> bytes;
        // Tag 433 holds the ends as 16-bit half cells, 2 + 4 x 2 = 10 bytes, so -2 loads as -256.
        Put(bytes, 433, 4);
        Put(bytes, 10, 4);
        Put(bytes, c.word, 2);
        for (int v : {1, -2, 3, 4})
            Put(bytes, v, 2);
        Put(bytes, -1, 4);
        CStream* stream = StreamOf(bytes);
        CLineSegment s;
        s.Load(stream);
        CloseStream(stream);
        EXPECT_EQ(s.GetColour(), c.colour);
        EXPECT_EQ(s.GetWidth(), c.width);
        EXPECT_EQ(s.GetStartFixed(), CIntPoint(128, -256));
        EXPECT_EQ(s.GetEndFixed(), CIntPoint(384, 512));
    }

    std::vector<BYTE> bytes;
    // Tag 434 already has four-byte ends in fixed units, 2 + 4 x 4 = 18 bytes, but still keeps the
    // thick flag in the colour word.
    Put(bytes, 434, 4);
    Put(bytes, 18, 4);
    Put(bytes, 0x4007, 2);
    for (int v : {100, 200, -300, 400})
        Put(bytes, v, 4);
    Put(bytes, 999, 4); // unknown chunk
    // The three-byte body belongs to no known form; the values from the 434 chunk before it must
    // survive.
    Put(bytes, 3, 4);
    Put(bytes, 0, 3);
    Put(bytes, -1, 4);
    CStream* stream = StreamOf(bytes);
    CLineSegment s;
    s.Load(stream);
    CloseStream(stream);
    EXPECT_EQ(s.GetColour(), 7);
    EXPECT_TRUE(s.IsThick());
    EXPECT_EQ(s.GetEndFixed(), CIntPoint(-300, 400));
}

TEST(LineSegmentTest, DamagedChunksKeepWhatWasRead)
{
    // A 435 chunk cut after the start point; its length matches the bytes
    // that are there.
    std::vector<BYTE> bytes;
    Put(bytes, 435, 4);
    Put(bytes, 12, 4);
    Put(bytes, 9, 2);
    Put(bytes, 512, 2);
    Put(bytes, 11, 4);
    Put(bytes, 12, 4);
    Put(bytes, -1, 4);
    CStream* stream = StreamOf(bytes);
    // The ends are preset to non-zero values, so a field that was kept can be told from one that
    // was cleared.
    CLineSegment s = Fixed(1, 1, 2, 2);
    s.Load(stream);
    CloseStream(stream);
    EXPECT_EQ(s.GetColour(), 9);
    EXPECT_EQ(s.GetStartFixed(), CIntPoint(11, 12));
    EXPECT_EQ(s.GetEndFixed(), CIntPoint(2, 2));

    // A length running past the end of the stream stops the reading.
    bytes.clear();
    Put(bytes, 435, 4);
    Put(bytes, 1000, 4);
    Put(bytes, 9, 2);
    stream = StreamOf(bytes);
    CLineSegment t = Fixed(1, 1, 2, 2);
    t.Load(stream);
    CloseStream(stream);
    // Although the bytes of colour 9 are present, nothing is taken from a chunk whose length
    // cannot be met.
    EXPECT_EQ(t.GetColour(), 0);
    EXPECT_EQ(t.GetEndFixed(), CIntPoint(2, 2));

    // A raw record cut short.
    bytes.clear();
    Put(bytes, 4, 2);
    Put(bytes, 256, 2);
    Put(bytes, 77, 4);
    stream = StreamOf(bytes);
    // The eight bytes cover colour, width and the start's x, so y keeps its preset 1.
    CLineSegment r = Fixed(1, 1, 2, 2);
    r.LoadRaw(stream);
    CloseStream(stream);
    EXPECT_EQ(r.GetColour(), 4);
    EXPECT_EQ(r.GetStartFixed(), CIntPoint(77, 1));
}
