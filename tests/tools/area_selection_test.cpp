#include "tools/area_selection.h"

#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "lines/line_segment.h"
#include "stitches/stitch_codes.h"
#include "tools/tool_points.h"
#include "../lines/lines_test_support.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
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

std::vector<std::array<int, 4>> HalfLineEnds(const CLineList& list)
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

// Cells are found by scanlines through their centres; they must answer as
// the turning-angle sum at each centre does, centres on the outline too.
TEST(AreaSelectionTest, FreehandCellsMatchTheWindingAtEachCentre)
{
    std::vector<std::vector<CShortPoint>> outlines = {
        // Vertices on cell centres and level edges along centre lines.
        {H(1, 1), H(9, 1), H(9, 9), H(1, 9)},
        {H(1, 1), H(13, 7), H(1, 13)},
        // Self-crossing: a bow tie and a five-pointed star (the middle
        // wound twice).
        {H(0, 0), H(12, 12), H(12, 0), H(0, 12)},
        {H(10, 0), H(16, 19), H(0, 7), H(20, 7), H(4, 19), H(10, 0)},
        // Open, the missing edge running through centres.
        {H(1, 1), H(11, 1), H(11, 11)},
        // Twice round, and with repeated points and edges doubling back.
        {H(1, 1), H(9, 1), H(9, 9), H(1, 9), H(1, 1), H(9, 1), H(9, 9), H(1, 9), H(1, 1)},
        {H(-3, -3), H(-3, -3), H(7, -3), H(3, -3), H(7, -3), H(7, 5), H(7, 5), H(-3, 5)},
        // Degenerate outlines.
        {H(1, 1), H(9, 5)},
        {H(3, 3)},
        {},
    };
    // A wavy circle of 1,000 points, and a tangle of random points.
    std::vector<CShortPoint> wavy, tangle;
    for (int i = 0; i < 1000; i++) {
        const double a = 6.283185307 * i / 1000, r = 40 * (1 + 0.2 * std::sin(9 * a));
        wavy.push_back(H((int)(r * std::cos(a)), (int)(r * std::sin(a))));
    }
    std::mt19937 random(11);
    for (int i = 0; i < 60; i++)
        tangle.push_back(H((int)(random() % 61) - 30, (int)(random() % 41) - 10));
    outlines.push_back(wavy);
    outlines.push_back(tangle);

    for (size_t k = 0; k < outlines.size(); k++) {
        const std::vector<CShortPoint>& outline = outlines[k];
        CAreaSelection selection, inverted;
        selection.SetFreehand(outline, FALSE);
        inverted.SetFreehand(outline, TRUE);
        int differing = 0, inside = 0;
        for (int row = -30; row <= 30; row++)
            for (int column = -30; column <= 30; column++) {
                const BOOL expected = OutlineWindsAround(outline.data(), (int)outline.size(),
                                                         CDoublePoint(2.0 * column + 1, 2.0 * row + 1));
                inside += expected ? 1 : 0;
                if (selection.ContainsCell(column, row) != expected || inverted.ContainsCell(column, row) == expected)
                    differing++;
            }
        EXPECT_EQ(differing, 0) << "outline " << k;
        // The table is not vacuous: the plain and large outlines hold cells.
        EXPECT_TRUE(inside > 0 || (k > 0 && k + 2 < outlines.size())) << "outline " << k;
    }

    // Square of cells 1 to 3; the cells follow a move of the outline.
    CAreaSelection selection;
    selection.SetFreehand({H(2, 2), H(8, 2), H(8, 8), H(2, 8)}, FALSE);
    EXPECT_TRUE(selection.ContainsCell(1, 1));
    EXPECT_TRUE(selection.ContainsCell(3, 3));
    EXPECT_FALSE(selection.ContainsCell(4, 3));
    selection.Offset(2, 0);
    EXPECT_FALSE(selection.ContainsCell(1, 1));
    EXPECT_TRUE(selection.ContainsCell(5, 3));
    selection.SetOffset(-2, 0);
    EXPECT_TRUE(selection.ContainsCell(7, 3));
    EXPECT_FALSE(selection.ContainsCell(3, 3));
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
    EXPECT_EQ(HalfLineEnds(all), (std::vector<std::array<int, 4>>{{0, 6, 4, 6}, {4, 6, 12, 6}, {12, 6, 16, 6}}));
    EXPECT_EQ(HalfLineEnds(inside), (std::vector<std::array<int, 4>>{{4, 6, 12, 6}}));
    selection.SetRectangle(2, 2, 5, 5, TRUE);
    selection.ClipLine(line, &outsideInverted, 1);
    EXPECT_EQ(HalfLineEnds(outsideInverted), (std::vector<std::array<int, 4>>{{0, 6, 4, 6}, {12, 6, 16, 6}}));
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
    EXPECT_EQ(HalfLineEnds(runs), (std::vector<std::array<int, 4>>{{4, 6, 12, 6}}));
    EXPECT_EQ(HalfLineEnds(rest), (std::vector<std::array<int, 4>>{{0, 6, 4, 6}, {12, 6, 16, 6}}));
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
