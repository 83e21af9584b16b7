/*
 * Exercises the four-quarter colour cell and the stitch record that holds eight such cells as
 * overlapping parts. Cells are built in reading order (top left, top right, bottom left, bottom
 * right), while quarter indices run column by column, so a test that uses both has to convert.
 * Stitch tests set a part either through SetPart, which empties the parts it overlaps, or through
 * the pointer from GetPart, which leaves the others as they are. The saving tests build bytes by
 * hand, compare them with what Save wrote and check what Load makes of whole, repeated and short
 * data.
 */
#include "chart/chart_test_helpers.h"
#include "chart/cell.h"

#include "foundation/streams.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A cell from its quarters in reading order.
CCell Cell(int tl, int tr, int bl, int br) { return CCell(tl, tr, bl, br); }

} // namespace

TEST(CellTest, ConstructorsUseReadingOrder)
{
    CCell c(1, 2, 3, 4);
    EXPECT_EQ(c.GetTopLeft(), 1);
    EXPECT_EQ(c.GetTopRight(), 2);
    EXPECT_EQ(c.GetBottomLeft(), 3);
    EXPECT_EQ(c.GetBottomRight(), 4);
    // Memory order is column by column.
    EXPECT_EQ(c.GetQuarter(0), 1);
    // The middle two swap against the constructor's order: CCell(1, 2, 3, 4) gives 1, 3, 2, 4 for
    // indices 0 to 3.
    EXPECT_EQ(c.GetQuarter(1), 3);
    EXPECT_EQ(c.GetQuarter(2), 2);
    EXPECT_EQ(c.GetQuarter(3), 4);
    EXPECT_TRUE(CCell().IsAll(0));
    EXPECT_TRUE(CCell(7).IsAll(7));
    EXPECT_TRUE(CCell(7).IsNotAll(0));
    EXPECT_NE(CCell(7), Cell(7, 7, 7, 8));
}

// Rows of up to 11 copies of one cell with, at one place or none, a cell
// that differs from it in a single quarter: the run from each start ends
// exactly there, whether the difference falls inside a group of four
// cells looked at together or among the cells left after the groups.
TEST(CellTest, RunOfOneCellEndsAtTheFirstCellThatDiffers)
{
    // The quarters all differ and none is 9, so setting any one of them to 9 below really makes a
    // different cell.
    const CCell run(2, 3, 4, 5);
    // Lengths 0 to 11 give rows with no whole group of four, one or two, each with zero to three
    // cells left over. Starts 0 to 3 then shift where the groups fall.
    for (int length = 0; length <= 11; length++)
        for (int other = -1; other < length; other++)
            for (int quarter = 0; quarter < 4; quarter++)
                for (int from = 0; from <= std::min(length, 3); from++) {
                    // With length 0 the vector is empty and data() may be null, so the search has
                    // to return 0 without reading a cell.
                    std::vector<CCell> row((size_t)length, run);
                    if (other >= 0)
                        row[(size_t)other].SetQuarter(quarter, 9);
                    // The result is an index in the row, not a distance from the start. With
                    // length 8 and start 2, a different cell at 5 gives 5, while one at 1 lies
                    // before the start and gives 8, as does a row without one.
                    const int expected = other >= from ? other : length;
                    EXPECT_EQ(FindCellChange(row.data(), from, length, run), expected)
                        << length << " cells, other at " << other << ", quarter " << quarter << ", from " << from;
                }
}

struct ShapeCase {
    CCell cell;
    // The digit is the argument passed to the shape test. In the table, 0 turns down cells with an
    // empty quarter and 1 lets them through: 5, 5, 5, 0 is a three-quarter only under 1, but 5, 5,
    // 5, 6 under both.
    bool uniform, threeQuarter0, threeQuarter1, checkered0, checkered1;
};

TEST(CellTest, ShapeTests)
{
    // Checkered depends on side-by-side quarters being different, not on diagonals being equal: 1,
    // 2, 3, 4 passes, while 5, 5, 6, 6 fails because its top two match.
    const ShapeCase cases[] = {
        {CCell(), true, false, false, false, false},
        {CCell(5), true, false, false, false, false},
        {Cell(5, 5, 5, 0), false, false, true, false, false},
        {Cell(5, 5, 5, 6), false, true, true, false, false},
        {Cell(6, 5, 5, 5), false, true, true, false, false},
        {Cell(5, 0, 0, 0), false, false, true, false, false}, // lone quarter
        {Cell(5, 0, 0, 5), false, false, false, false, true}, // backward half
        {Cell(5, 6, 6, 5), false, false, false, true, true},
        {Cell(5, 5, 6, 6), false, false, false, false, false}, // top and bottom halves
        {Cell(1, 2, 3, 4), false, false, false, true, true},
    };
    for (const auto& c : cases) {
        // The casts make the trace print numbers; a BYTE would be streamed as a character.
        SCOPED_TRACE(testing::Message() << (int)c.cell.GetTopLeft() << " " << (int)c.cell.GetTopRight() << " "
                                        << (int)c.cell.GetBottomLeft() << " " << (int)c.cell.GetBottomRight());
        EXPECT_EQ(c.cell.IsUniform() != 0, c.uniform);
        // The uniform test on the packed bits has to agree with the method on the cell, so both
        // are held to the same column.
        EXPECT_EQ(CellBitsUniform(CellBits(c.cell)), c.uniform);
        EXPECT_EQ(c.cell.IsThreeQuarter(0) != 0, c.threeQuarter0);
        EXPECT_EQ(c.cell.IsThreeQuarter(1) != 0, c.threeQuarter1);
        EXPECT_EQ(c.cell.IsCheckered(0) != 0, c.checkered0);
        EXPECT_EQ(c.cell.IsCheckered(1) != 0, c.checkered1);
    }
}

TEST(CellTest, ColourOperations)
{
    CCell c = Cell(3, 0, 3, 9);
    c.ReplaceColour(3, 4);
    EXPECT_EQ(c, Cell(4, 0, 4, 9));

    int table[256];
    for (int i = 0; i < 256; i++)
        table[i] = i + 0x100; // only the low byte counts
    // Entry 0 has low byte 7, which shows that empty quarters go through the table like any other:
    // 4, 0, 4, 9 becomes 4, 7, 4, 9, since entries 4 and 9 have low bytes 4 and 9.
    table[0] = 0x107;
    c.RemapColours(table);
    EXPECT_EQ(c, Cell(4, 7, 4, 9)); // the empty quarter took entry 0

    EXPECT_EQ(Cell(0, 0, 0, 8).GetFirstColour(), 8);
    // The search goes in reading order and skips empty quarters. In memory order the bottom left
    // would come before the top right and the answer would be 3.
    EXPECT_EQ(Cell(0, 2, 3, 0).GetFirstColour(), 2);
    EXPECT_EQ(CCell().GetFirstColour(), 0);

    c = Cell(6, 1, 2, 3);
    c.FillFromTopLeft();
    EXPECT_EQ(c, CCell(6));
}

TEST(CellTest, KnitMarks)
{
    CCell purl;
    purl.SetTopLeft(9);
    purl.SetKnitMark(2);
    // The mark is kept in the top-right quarter, beside the colour in the top left, and the bottom
    // quarters stay empty.
    EXPECT_EQ(purl, Cell(9, 2, 0, 0));
    EXPECT_EQ(purl.GetKnitMark(), 2);
    CCell knit;
    knit.SetTopLeft(9);
    knit.SetKnitMark(1);
    EXPECT_EQ(knit.GetKnitMark(), 1);
    CCell plain;
    plain.SetTopLeft(9);
    // A cell whose mark was never set reads as 1, the same as one marked 1.
    EXPECT_EQ(plain.GetKnitMark(), 1);
    // Once filled from the top-left byte, as a knitting grid is on
    // reading, a cell carries no mark.
    purl.FillFromTopLeft();
    EXPECT_EQ(purl.GetKnitMark(), 1);
    // The top right holds 2 here too, yet the mark reads 1, so that quarter alone does not decide:
    // in the marked cell above the bottom quarters were empty.
    EXPECT_EQ(CCell(2).GetKnitMark(), 1);
}

TEST(CellTest, TriangleForm)
{
    // The bytes stand for the top, left, right and bottom triangles, in that order.
    BYTE t[4];
    // The round trip does not restore every cell: this lone quarter becomes top and left 5, and
    // FromTriangles turns 5, 5, 0, 0 into the three-quarter 5, 5, 5, 0.
    Cell(5, 0, 0, 0).ToTriangles(t);
    // CCell only serves to compare four bytes at once; its arguments here are triangles, not
    // quarters.
    EXPECT_EQ(CCell(t[0], t[1], t[2], t[3]), Cell(5, 5, 0, 0)); // top = left = 5
    Cell(5, 5, 0, 0).ToTriangles(t);
    EXPECT_EQ(t[0], 5);
    EXPECT_EQ(t[1] | t[2] | t[3], 0);
    Cell(1, 2, 2, 1).ToTriangles(t); // checkered
    EXPECT_EQ(t[0], 1); // top = BR
    EXPECT_EQ(t[1], 2); // left = TR
    EXPECT_EQ(t[2], 2); // right = BL
    EXPECT_EQ(t[3], 1); // bottom = TL
    Cell(4, 4, 4, 4).ToTriangles(t);
    EXPECT_EQ(t[0] & t[1] & t[2] & t[3], 4);

    // Each quarter is settled from the two triangles that meet on it. Four different colours give
    // one to each: in 1, 2, 3, 4 the top left takes left 2, the top right top 1, the bottom left
    // bottom 4 and the bottom right right 3. A single coloured triangle fills both of its
    // quarters.
    struct {
        BYTE t[4];
        CCell expected;
    } cases[] = {
        {{0, 0, 0, 0}, CCell()},
        {{3, 3, 3, 3}, CCell(3)},
        {{5, 0, 0, 0}, Cell(5, 5, 0, 0)},            // top only
        {{0, 5, 0, 0}, Cell(5, 0, 5, 0)},            // left only
        {{5, 5, 0, 0}, Cell(5, 5, 5, 0)},            // left = top: BL takes left
        {{0, 5, 0, 5}, Cell(5, 0, 5, 5)},            // left = bottom: BR takes left
        {{5, 0, 5, 0}, Cell(5, 5, 0, 5)},            // right = top: TL takes right
        {{0, 0, 5, 5}, Cell(0, 5, 5, 5)},            // right = bottom: TR takes right
        {{1, 2, 3, 4}, Cell(2, 1, 4, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (int)c.t[0] << (int)c.t[1] << (int)c.t[2] << (int)c.t[3]);
        EXPECT_EQ(CCell::FromTriangles(c.t), c.expected);
    }
}

TEST(StitchCellTest, SetPartEmptiesOverlappingParts)
{
    // Parts 0 to 3 are the quarters in reading order, 4 and 5 the left and right halves, 6 and 7
    // the top and bottom halves.
    CStitchCell s;
    EXPECT_TRUE(s.IsEmpty());
    for (int p = 0; p < 4; p++)
        s.SetPart(p, CCell(p + 1));
    // The quarters do not overlap one another, so all four were still set. The top half empties
    // parts 0 and 1 and leaves part 2 with its 3.
    s.SetPart6(CCell(7));
    EXPECT_TRUE(s.GetPart0()->IsAll(0));
    EXPECT_TRUE(s.GetPart1()->IsAll(0));
    EXPECT_TRUE(s.GetPart2()->IsAll(3));
    s.SetPart0(CCell(1));
    s.SetPart7(CCell(8));
    EXPECT_TRUE(s.GetPart6()->IsAll(0)); // part 0 cleared the top half
    // Only parts 0 and 7 hold a colour at this point, because part 7 emptied 2 and 3. The left
    // half overlaps both, so it ends up alone.
    s.SetPart4(CCell(9));
    // Only parts 1, 3, 4 and 5 may remain set.
    EXPECT_TRUE(s.GetPart0()->IsAll(0));
    EXPECT_TRUE(s.GetPart2()->IsAll(0));
    EXPECT_TRUE(s.GetPart6()->IsAll(0));
    EXPECT_TRUE(s.GetPart7()->IsAll(0));
    EXPECT_TRUE(s.GetPart4()->IsAll(9));

    // Row p lists what SetPart(p) must empty. A quarter overlaps just two halves, so its pair is
    // repeated to fill four columns. A half overlaps two quarters and the two halves that cross
    // it, but not the opposite half: 4 empties 0, 2, 6 and 7, not 5.
    const int expectedCleared[8][4] = {{4, 6, 4, 6}, {5, 6, 5, 6}, {7, 4, 7, 4}, {7, 5, 7, 5},
                                       {0, 2, 6, 7}, {3, 1, 6, 7}, {0, 1, 4, 5}, {2, 3, 4, 5}};
    for (int p = 0; p < 8; p++) {
        // Filled through GetPart, since SetPart would empty parts set a moment before. The colours
        // 10 to 17 are never 0, so a part that was emptied can be told from one that was kept.
        CStitchCell full;
        for (int k = 0; k < 8; k++)
            *full.GetPart(k) = CCell(k + 10);
        full.SetPart(p, CCell(1));
        for (int k = 0; k < 8; k++) {
            bool cleared = false;
            for (int c : expectedCleared[p])
                cleared |= (c == k);
            SCOPED_TRACE(testing::Message() << "part " << p << " other " << k);
            if (k == p)
                EXPECT_TRUE(full.GetPart(k)->IsAll(1));
            else
                EXPECT_EQ(full.GetPart(k)->IsAll(0) != 0, cleared);
        }
    }
}

TEST(StitchCellTest, ToCell)
{
    CStitchCell s;
    // A part is a whole cell that ToCell reduces to one colour for the area it covers: 0, 5, 5, 0
    // gives 5 although its own top left is empty.
    s.SetPart0(Cell(0, 5, 5, 0)); // forward half over the top-left quarter
    s.SetPart3(Cell(6, 0, 0, 6)); // backward half over the bottom-right one
    EXPECT_EQ(s.ToCell(), Cell(5, 0, 0, 6));
    // Quarters that no part covers keep the base.
    EXPECT_EQ(s.ToCell(CCell(2)), Cell(5, 2, 2, 6));

    // Overlapping halves are written through GetPart, because SetPart would not let them be set
    // together; this brings out the order in which they are applied.
    CStitchCell halves;
    *halves.GetPart6() = CCell(3); // top half
    *halves.GetPart4() = CCell(4); // left half, applied after the top
    // The top half puts 3 in both top quarters, the left half then overwrites the top left with 4,
    // and the bottom right keeps the base 1.
    EXPECT_EQ(halves.ToCell(CCell(1)), Cell(4, 3, 4, 1));
    *halves.GetPart5() = CCell(8);
    *halves.GetPart7() = CCell(9);
    // Left and right together cover the cell and win over top and bottom, so neither 3 nor 9 is
    // left.
    EXPECT_EQ(halves.ToCell(), Cell(4, 8, 4, 8));
}

TEST(StitchCellTest, Transform)
{
    CStitchCell s;
    for (int k = 0; k < 8; k++)
        *s.GetPart(k) = CCell(k + 1);

    CStitchCell t = s;
    t.Transform(1, 0, 0);
    // Entry k is the part whose content arrives in part k. The top left takes from the top right
    // and the left half from the top half, so the turn is counterclockwise.
    const int afterQuarterTurn[8] = {1, 3, 0, 2, 6, 7, 5, 4};
    for (int k = 0; k < 8; k++)
        EXPECT_TRUE(t.GetPart(k)->IsAll(afterQuarterTurn[k] + 1)) << k;
    for (int i = 0; i < 3; i++)
        t.Transform(1, 0, 0);
    EXPECT_EQ(t, s);

    t = s;
    t.Transform(1, 0, 0);
    t.Transform(3, 0, 0);
    EXPECT_EQ(t, s);

    CStitchCell mirrored = s, turned = s;
    // Mirroring both ways amounts to a half turn, so the two records must match.
    mirrored.Transform(0, 1, 1);
    turned.Transform(2, 0, 0);
    EXPECT_EQ(mirrored, turned);

    t = s;
    // A turn count of 7 is not reduced to 3; the record stays as it is.
    t.Transform(7, 0, 0);
    EXPECT_EQ(t, s);
    // This mirrors left to right: parts 0 and 4 receive the contents of 1 and 5, while the top
    // half stays on top.
    t.Transform(0, 1, 0);
    EXPECT_TRUE(t.GetPart0()->IsAll(2));
    EXPECT_TRUE(t.GetPart4()->IsAll(6));
    EXPECT_TRUE(t.GetPart6()->IsAll(7));
}

TEST(StitchCellTest, ColoursOfAllParts)
{
    CStitchCell s;
    s.SetPart0(CCell(3));
    s.SetPart7(CCell(3));
    s.ReplaceColour(3, 4);
    EXPECT_TRUE(s.GetPart0()->IsAll(4));
    EXPECT_TRUE(s.GetPart7()->IsAll(4));
    int table[256] = {};
    table[4] = 5;
    s.RemapColours(table);
    EXPECT_TRUE(s.GetPart0()->IsAll(5));
    EXPECT_TRUE(s.GetPart1()->IsAll(0));
    // An odd column means the right side and an odd row the bottom, so 3, 4 falls in part 1 and 2,
    // 5 in part 2.
    EXPECT_EQ(CStitchCell::QuarterPartAt(3, 4), 1);
    EXPECT_EQ(CStitchCell::QuarterPartAt(2, 5), 2);
}

namespace {

// Tag, length, four quarters and end marker make 4 + 4 + 4 + 4 = 16 bytes. The quarters go out in
// reading order, not in memory order.
std::vector<BYTE> SavedCell(int tl, int tr, int bl, int br)
{
    std::vector<BYTE> bytes;
    PutLittleEndianInt(bytes, 3831);
    PutLittleEndianInt(bytes, 4);
    for (int q : {tl, tr, bl, br})
        bytes.push_back((BYTE)q);
    PutLittleEndianInt(bytes, -1);
    return bytes;
}

} // namespace

TEST(CellTest, SavedFormIsSixteenBytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    EXPECT_TRUE(Cell(1, 2, 3, 4).Save(stream));
    EXPECT_EQ(StreamBytes(stream), SavedCell(1, 2, 3, 4));
    CCell back;
    EXPECT_TRUE(back.Load(stream));
    EXPECT_EQ(back, Cell(1, 2, 3, 4));
    CloseStream(stream);
}

TEST(CellTest, LoadKeepsTheLastCellChunkAndSkipsOthers)
{
    std::vector<BYTE> bytes;
    PutLittleEndianInt(bytes, 3831);
    PutLittleEndianInt(bytes, 4);
    for (BYTE q : {1, 1, 1, 1})
        bytes.push_back(q);
    PutLittleEndianInt(bytes, 42); // unknown chunk
    PutLittleEndianInt(bytes, 2);
    bytes.push_back(9);
    bytes.push_back(9);
    PutLittleEndianInt(bytes, 3831);
    PutLittleEndianInt(bytes, 4);
    for (BYTE q : {5, 6, 7, 8})
        bytes.push_back(q);
    PutLittleEndianInt(bytes, -1);
    PutLittleEndianInt(bytes, 3831); // after the end marker: not read
    CStream* stream = StreamHolding(bytes);
    CCell c;
    c.Load(stream);
    EXPECT_EQ(c, Cell(5, 6, 7, 8));
    // Loading stops right behind the end marker and leaves the last four bytes unread, so that
    // data following a cell in a larger record is still there for the next reader.
    EXPECT_EQ(TellStream(stream), (int)bytes.size() - 4);
    CloseStream(stream);

    // A body too short for four quarters leaves the cell alone.
    bytes.clear();
    PutLittleEndianInt(bytes, 3831);
    PutLittleEndianInt(bytes, 2);
    bytes.push_back(3);
    bytes.push_back(3);
    PutLittleEndianInt(bytes, -1);
    stream = StreamHolding(bytes);
    // Starting from 9 tells an untouched cell from one that was cleared or partly filled with the
    // two 3s.
    c = CCell(9);
    c.Load(stream);
    EXPECT_EQ(c, CCell(9));
    CloseStream(stream);
}

TEST(StitchCellTest, SavedForm)
{
    CStitchCell s;
    s.SetPart1(Cell(0, 4, 4, 0));
    s.SetPart7(CCell(6));
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    EXPECT_TRUE(s.Save(stream));

    std::vector<BYTE> expected;
    PutLittleEndianInt(expected, 2831);
    // All eight parts are written, empty ones included, so the body is a fixed 128 bytes and the
    // record 4 + 4 + 128 + 4 = 140.
    PutLittleEndianInt(expected, 8 * 16);
    for (int p = 0; p < 8; p++) {
        const CCell* part = s.GetPart(p);
        std::vector<BYTE> cell = SavedCell(part->GetTopLeft(), part->GetTopRight(), part->GetBottomLeft(), part->GetBottomRight());
        expected.insert(expected.end(), cell.begin(), cell.end());
    }
    PutLittleEndianInt(expected, -1);
    EXPECT_EQ(StreamBytes(stream), expected);
    EXPECT_EQ(expected.size(), 140u);

    CStitchCell back;
    EXPECT_TRUE(back.Load(stream));
    EXPECT_EQ(back, s);
    CloseStream(stream);
}

TEST(StitchCellTest, TruncatedRecordKeepsTheMissingParts)
{
    std::vector<BYTE> bytes;
    std::vector<BYTE> part0 = SavedCell(1, 1, 1, 1);
    PutLittleEndianInt(bytes, 2831);
    // The length is true for the one part present, so the record ends properly after 16 bytes and
    // parts 1 to 7 have no data.
    PutLittleEndianInt(bytes, (int)part0.size());
    bytes.insert(bytes.end(), part0.begin(), part0.end());
    PutLittleEndianInt(bytes, -1);
    CStream* stream = StreamHolding(bytes);
    CStitchCell s;
    *s.GetPart5() = CCell(7);
    s.Load(stream);
    CloseStream(stream);
    EXPECT_TRUE(s.GetPart0()->IsAll(1));
    EXPECT_TRUE(s.GetPart5()->IsAll(7));
}
