/*
 * Checks two ways lines enter a design: reading the line sections of old files with ReadOldLines,
 * and outlining areas of colour with OutlineColourAreas. Neither call names a document, so an
 * ActiveTestDesign has to be alive around it, and the lines are then read back from that document
 * in half cells. The reading tests compare the lines in document order. Most outline tests first
 * sort them and give them one direction, while the chain test keeps the order because the order is
 * what it checks.
 */
#include "lines/older_lines.h"

#include "lines/area_outlines.h"
#include "line_editing_support.h"
#include "palette/palette_bar_colours.h"
#include "tools/outline_colour_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace {

// A line in half cells with its colour and width.
struct HalfLine {
    // Start x, start y, end x, end y. A cell is two units wide, so the cell at (1, 1) reaches from
    // 2 to 4 both ways.
    Quad ends;
    int colour;
    // In these tests 256 is the plain width and 512 the one a stored colour with the 0x4000 bit
    // gives.
    int width;
    bool operator==(const HalfLine&) const = default;
    // Sorting goes by ends, then colour. The width takes no part in the order, though equality
    // does compare it.
    bool operator<(const HalfLine& o) const { return std::tie(ends, colour) < std::tie(o.ends, o.colour); }
};

// Copies the lines out in document order, so the result stays usable after the document is gone.
std::vector<HalfLine> OlderHalfLines(CTavelDoc& doc)
{
    std::vector<HalfLine> out;
    CLineSegment line;
    for (int i = 0; i < doc.GetLineCount(); i++) {
        doc.GetLine(&line, i);
        CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        out.push_back({{s.x, s.y, e.x, e.y}, line.GetColour(), line.GetWidth()});
    }
    return out;
}

// Keeps the low 16 bits, so 60000 goes in as the bytes 60 EA.
void PutShort(ByteVector& out, int v) { PutValue(out, v, 2); }

// Reads one section into a fresh design and returns its lines; whole, when given, receives the
// result of ReadOldLines. The design is 10 cells high, which the polyline form depends on because
// it turns y over. It stops being the active document on return, after the lines have been copied.
std::vector<HalfLine> Read(const ByteVector& bytes, BOOL recordForm, BOOL skipZeroLength, BOOL* whole = nullptr)
{
    ActiveTestDesign design(1, 20, 10);
    CStream* stream = StreamHolding(bytes);
    BOOL ok = ReadOldLines(stream, recordForm, skipZeroLength);
    CloseStream(stream);
    if (whole)
        *whole = ok;
    return OlderHalfLines(design.Document());
}

// Each line's ends in the direction from the smaller end, sorted: the
// outline chains may run a border either way.
std::vector<HalfLine> UndirectedHalfLines(std::vector<HalfLine> lines)
{
    // Turns a line round when its end sorts before its start: (2, 0)-(1, 1) becomes (1, 1)-(2, 0).
    // Expected lists pass through the same function, so they may be written either way.
    for (HalfLine& l : lines)
        if (std::tie(l.ends[2], l.ends[3]) < std::tie(l.ends[0], l.ends[1]))
            l.ends = {l.ends[2], l.ends[3], l.ends[0], l.ends[1]};
    std::sort(lines.begin(), lines.end());
    return lines;
}

class OutlineTest : public ::testing::Test {
protected:
    // The colour choice and the current colours belong to no one design, so a value left behind
    // would reach the tests that follow.
    void TearDown() override
    {
        SetOutlineColourChoice(0);
        ResetCurrentColours();
    }
};

} // namespace

// A record section is a 32-bit count, then five 16-bit values a line: colour, start x, start y,
// end x, end y. The 0x4000 bit of the colour is a width mark and not part of the colour, so 0x4000
// | 6 reads as colour 6 with width 512.
TEST(OlderLinesTest, RecordSections)
{
    ByteVector bytes;
    PutInt(bytes, 3);
    for (int v : {5, 0, 0, 4, 0, 0x4000 | 6, 2, 2, 2, 2, 7, 1, 1, 1, 5})
        PutShort(bytes, v);
    EXPECT_EQ(Read(bytes, TRUE, FALSE),
              (std::vector<HalfLine>{{{0, 0, 4, 0}, 5, 256}, {{2, 2, 2, 2}, 6, 512}, {{1, 1, 1, 5}, 7, 256}}));
    // Version 6 files leave out the lines of no length.
    EXPECT_EQ(Read(bytes, TRUE, TRUE), (std::vector<HalfLine>{{{0, 0, 4, 0}, 5, 256}, {{1, 1, 1, 5}, 7, 256}}));
}

TEST(OlderLinesTest, PolylineSectionsCountYFromTheBottom)
{
    // Two polylines, each a point count, a colour and its x, y pairs. Three points make two lines,
    // each starting where the last one ended; the single point of the second polyline makes none.
    ByteVector bytes;
    PutShort(bytes, 2);
    PutShort(bytes, 3);
    PutShort(bytes, 0x4000 | 4);
    for (int v : {0, 0, 2, 0, 2, 2})
        PutShort(bytes, v);
    PutShort(bytes, 1);
    PutShort(bytes, 9);
    PutShort(bytes, 8);
    PutShort(bytes, 8);
    // The design is 10 cells high: y becomes 20 - y.
    EXPECT_EQ(Read(bytes, FALSE, FALSE),
              (std::vector<HalfLine>{{{0, 20, 2, 20}, 4, 512}, {{2, 20, 2, 18}, 4, 512}}));
}

TEST(OlderLinesTest, DamagedSectionsKeepWhatWasRead)
{
    struct Case {
        const char* name;
        BOOL recordForm;
        ByteVector bytes;
        size_t lines;
    };
    // One whole record of five values, then a lone 6 that begins a second. Only the whole record
    // becomes a line.
    ByteVector hugeCount;
    PutInt(hugeCount, 0x7fffffff);
    for (int v : {5, 0, 0, 4, 0, 6})
        PutShort(hugeCount, v);
    ByteVector negative;
    PutInt(negative, -4);
    // One polyline claiming 60000 points of colour 3, with two whole points and half of a third.
    // The two points give the one line expected.
    ByteVector shortPolyline;
    for (int v : {1, 60000, 3, 0, 0, 2, 0, 2})
        PutShort(shortPolyline, v);
    const std::vector<Case> cases = {
        {"count beyond the data", TRUE, hugeCount, 1},
        {"negative count", TRUE, negative, 0},
        {"points beyond the data", FALSE, shortPolyline, 1},
        {"empty", FALSE, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as TRUE so that the FALSE checked below can only come from the read.
        BOOL whole = TRUE;
        EXPECT_EQ(Read(c.bytes, c.recordForm, FALSE, &whole).size(), c.lines);
        EXPECT_FALSE(whole);
    }
}

TEST_F(OutlineTest, FullCellAmongOthersGetsItsFourEdges)
{
    ActiveTestDesign design(1, 3, 3);
    CTavelDoc& doc = design.Document();
    for (int y = 0; y < 3; y++)
        for (int x = 0; x < 3; x++)
            doc.SetCellAt(x, y, CCell(x == 1 && y == 1 ? 5 : 2));
    // With choice 1 the lines take the colours of the stitches; with 0 they take the current
    // thread colour.
    SetOutlineColourChoice(1);
    // Only the middle cell is in the area, so its four sides come in its own colour 5 and the
    // neighbours add nothing.
    OutlineColourAreas(1, 1, 1, 1);
    EXPECT_EQ(UndirectedHalfLines(OlderHalfLines(doc)), UndirectedHalfLines({{{2, 2, 2, 4}, 5, 256},
                                                  {{2, 2, 4, 2}, 5, 256},
                                                  {{4, 2, 4, 4}, 5, 256},
                                                  {{2, 4, 4, 4}, 5, 256}}));
    // The whole block: the neighbours add their own edges in their colour;
    // nothing along the edge of the design.
    OutlineColourAreas(2, 2, 0, 0);
    std::vector<HalfLine> all = OlderHalfLines(doc);
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const HalfLine& l) { return l.colour == 2; }), 4);
    // Four lines from the first call and four more from the second: outlining again here adds to
    // the lines already present. The second call also gives the area's corners in reverse order.
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const HalfLine& l) { return l.colour == 5; }), 8);
    // The design reaches from 0 to 6 in half cells, so a value outside 2 to 4 would be a line away
    // from the middle cell.
    for (const HalfLine& l : all)
        for (int v : l.ends)
            EXPECT_TRUE(v >= 2 && v <= 4);
    EXPECT_TRUE(doc.IsChanged());
}

TEST_F(OutlineTest, HalvedCellTwiceInStitchColoursOnceInTheCurrentColour)
{
    for (int choice : {1, 0}) {
        SCOPED_TRACE(choice);
        // A new design for each choice, so the lines of the first pass are not counted in the
        // second.
        ActiveTestDesign design(1, 1, 1);
        CTavelDoc& doc = design.Document();
        // Three quarters 5, one 7: top and left triangles 5, right and bottom 7.
        doc.SetCellAt(0, 0, CCell(5, 5, 5, 7));
        SetOutlineColourChoice(choice);
        SetCurrentThreadColour(9);
        OutlineColourAreas(0, 0, 0, 0);
        // The border runs from the top right corner (2, 0) through the centre (1, 1) to the bottom
        // left (0, 2), as two half diagonals. Two colours on two pieces give four lines, the
        // current colour alone gives two.
        std::vector<HalfLine> expected =
            choice ? std::vector<HalfLine>{{{2, 0, 1, 1}, 7, 256}, {{2, 0, 1, 1}, 5, 256},
                                           {{0, 2, 1, 1}, 5, 256}, {{0, 2, 1, 1}, 7, 256}}
                   : std::vector<HalfLine>{{{2, 0, 1, 1}, 9, 256}, {{0, 2, 1, 1}, 9, 256}};
        EXPECT_EQ(UndirectedHalfLines(OlderHalfLines(doc)), UndirectedHalfLines(expected));
    }
}

TEST_F(OutlineTest, SegmentsOfOneColourAreAddedAsChains)
{
    ActiveTestDesign design(1, 4, 3);
    CTavelDoc& doc = design.Document();
    for (int x = 0; x < 4; x++) {
        doc.SetCellAt(x, 0, CCell(3));
        doc.SetCellAt(x, 1, CCell(4));
    }
    SetOutlineColourChoice(1);
    OutlineColourAreas(0, 0, 3, 2);
    // The border between the rows, one segment per cell, run end to end
    // in both colours; the lower row's bottom border against the empty row.
    // Three chains of four: each line starts where the one before ended,
    // but at the start of a chain.
    std::vector<HalfLine> lines = OlderHalfLines(doc);
    // Four cells times three: the border between the rows in colour 3 and again in colour 4, and
    // the lower border of row 1 in colour 4.
    ASSERT_EQ(lines.size(), 12u);
    // Works on the unsorted list, since sorting or turning the lines would hide whether each one
    // continues the last.
    for (size_t i = 0; i < lines.size(); i++) {
        if (i % 4 == 0)
            continue;
        EXPECT_EQ(lines[i].colour, lines[i - 1].colour);
        EXPECT_EQ(lines[i].ends[0], lines[i - 1].ends[2]);
        EXPECT_EQ(lines[i].ends[1], lines[i - 1].ends[3]);
    }
}
