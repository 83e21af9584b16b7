#include "tools/area_selection.h"

#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_segment.h"
#include "stitches/stitch_codes.h"
#include "../lines/lines_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

CShortPoint H(int x, int y) { return CShortPoint((short)x, (short)y); }

CLineSegment HalfLine(int x1, int y1, int x2, int y2)
{
    CLineSegment line;
    line.SetStartHalf(H(x1, y1));
    line.SetEndHalf(H(x2, y2));
    line.SetColour(4);
    line.SetLayer(2);
    return line;
}

std::vector<std::array<int, 4>> Halves(const CLineList& list)
{
    std::vector<std::array<int, 4>> out;
    CLineSegment line;
    for (int i = 0; list.GetAtChecked(i, line); i++) {
        CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        out.push_back({s.x, s.y, e.x, e.y});
    }
    return out;
}

} // namespace

TEST(AreaSelectionTest, NoSelectionContainsEverything)
{
    CAreaSelection selection;
    selection.SetRectangle(2, 3, 4, 5, TRUE);
    selection.Clear();
    EXPECT_TRUE(selection.ContainsCell(-50, 900));
    EXPECT_TRUE(selection.ContainsHalfCellPoint(-1, -1));
    selection.Restore();
    EXPECT_TRUE(selection.IsActive());
}

TEST(AreaSelectionTest, RectangleCellsAndHalfCellPoints)
{
    CAreaSelection selection;
    selection.SetRectangle(2, 3, 4, 5, FALSE);
    EXPECT_TRUE(selection.ContainsCell(2, 3));
    EXPECT_TRUE(selection.ContainsCell(4, 5));
    EXPECT_FALSE(selection.ContainsCell(5, 5));
    EXPECT_FALSE(selection.ContainsCell(4, 2));
    EXPECT_TRUE(selection.ContainsHalfCellPoint(9, 7));
    EXPECT_TRUE(selection.ContainsHalfCellPoint(10, 7));
    EXPECT_FALSE(selection.ContainsHalfCellPoint(11, 7));
    selection.SetRectangle(2, 3, 4, 5, TRUE);
    EXPECT_FALSE(selection.ContainsCell(3, 4));
    EXPECT_TRUE(selection.ContainsCell(5, 5));
    EXPECT_FALSE(selection.ContainsHalfCellPoint(9, 7));
    EXPECT_TRUE(selection.ContainsHalfCellPoint(10, 7)); // the border, inverted or not
    // The offset moves the tested position.
    selection.SetRectangle(2, 3, 4, 5, FALSE);
    selection.SetOffset(2, 0);
    EXPECT_TRUE(selection.ContainsCell(0, 3));
    EXPECT_FALSE(selection.ContainsCell(3, 3));
}

TEST(AreaSelectionTest, FreehandWindingRules)
{
    CAreaSelection selection;
    // An open square: the missing closing edge changes nothing.
    selection.SetFreehand({H(0, 0), H(10, 0), H(10, 10), H(0, 10)}, FALSE);
    EXPECT_TRUE(selection.ContainsCell(2, 2));
    EXPECT_FALSE(selection.ContainsCell(6, 2));
    EXPECT_TRUE(selection.ContainsHalfCellPoint(10, 5)); // on the outline
    // Wound twice: outside; three times: inside.
    std::vector<CShortPoint> loop = {H(0, 0), H(10, 0), H(10, 10), H(0, 10)};
    std::vector<CShortPoint> twice, thrice;
    for (int n = 0; n < 3; n++) {
        for (const CShortPoint& p : loop) {
            if (n < 2)
                twice.push_back(p);
            thrice.push_back(p);
        }
    }
    twice.push_back(H(0, 0));
    thrice.push_back(H(0, 0));
    selection.SetFreehand(twice, FALSE);
    EXPECT_FALSE(selection.ContainsCell(2, 2));
    selection.SetFreehand(thrice, FALSE);
    EXPECT_TRUE(selection.ContainsCell(2, 2));
    selection.SetFreehand(loop, TRUE);
    EXPECT_FALSE(selection.ContainsCell(2, 2));
    EXPECT_TRUE(selection.ContainsCell(7, 2));
    // Fewer than two points contain nothing.
    selection.SetFreehand({H(1, 1)}, FALSE);
    EXPECT_FALSE(selection.ContainsCell(0, 0));
}

TEST(AreaSelectionTest, ClipLineModes)
{
    ActiveTestDesign design(1, 10, 10);
    CAreaSelection selection;
    selection.SetRectangle(2, 2, 5, 5, FALSE);
    const CLineSegment line = HalfLine(0, 6, 16, 6);
    CLineList all, inside, outsideInverted;
    selection.ClipLine(line, &all, 2);
    selection.ClipLine(line, &inside, 1);
    EXPECT_EQ(Halves(all), (std::vector<std::array<int, 4>>{{0, 6, 4, 6}, {4, 6, 12, 6}, {12, 6, 16, 6}}));
    EXPECT_EQ(Halves(inside), (std::vector<std::array<int, 4>>{{4, 6, 12, 6}}));
    selection.SetRectangle(2, 2, 5, 5, TRUE);
    selection.ClipLine(line, &outsideInverted, 1);
    EXPECT_EQ(Halves(outsideInverted), (std::vector<std::array<int, 4>>{{0, 6, 4, 6}, {12, 6, 16, 6}}));
    CLineSegment piece;
    all.GetAt(piece, 1);
    EXPECT_EQ(piece.GetColour(), 4);
    EXPECT_EQ(piece.GetLayer(), 2);

    // Freehand: inside runs of two samples or more; outside pieces reach
    // from the sample before to the next inside sample.
    selection.SetFreehand({H(4, 0), H(12, 0), H(12, 12), H(4, 12), H(4, 0)}, FALSE);
    CLineList runs, rest;
    selection.ClipLine(line, &runs, 1);
    selection.ClipLine(line, &rest, 0);
    EXPECT_EQ(Halves(runs), (std::vector<std::array<int, 4>>{{4, 6, 12, 6}}));
    EXPECT_EQ(Halves(rest), (std::vector<std::array<int, 4>>{{0, 6, 4, 6}, {12, 6, 16, 6}}));
}

TEST(AreaSelectionClipTest, AnywhereLinesKeepTheirPrecision)
{
    ActiveTestDesign design(1, 10, 10);
    CLineSegment line;
    line.SetStart(CDoublePoint(1.1, 1.3));
    line.SetEnd(CDoublePoint(3.7, 1.3));
    for (int code : {0x1111, 0xFFF9}) {
        SetCurrentStitchCode(code);
        CLineList out;
        GetActiveAreaSelection().ClipLine(line, &out, 1);
        ASSERT_EQ(out.GetCount(), 1);
        CLineSegment piece;
        out.GetAt(piece, 0);
        if (code == 0xFFF9)
            EXPECT_EQ(piece.GetStartFixed(), line.GetStartFixed());
        else
            EXPECT_EQ(piece.GetStartFixed(), CIntPoint(256, 256));
    }
    SetCurrentStitchCode(0x1111);
    // The snap is restored afterwards.
    EXPECT_TRUE(GetHalfCellSnap());
}
