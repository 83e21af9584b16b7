// Drawn curves cut at a rectangle when part of a design is copied and
// pasted, in the running program: the Copy tool's rectangle, the Paste
// tool inside and outside an area selection, and the cutting of single
// segments. Every point is worked by hand from the cutting rule (the cut
// point moves along the edge by a whole number of cells, so it keeps the
// fraction of the coordinate it had).
#include "design_edit_fixture.h"

#include "lines/curve.h"
#include "tools/curve_clipping.h"
#include "tools/floating_copy.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using Points = std::vector<std::pair<double, double>>;

CCurve CurveThrough(const Points& points, int colour)
{
    CCurve curve;
    curve.SetColour(colour);
    for (const auto& p : points)
        curve.AddPoint(CCurvePoint(p.first, p.second, 0));
    return curve;
}

Points PointsOf(const CCurve& curve)
{
    Points points;
    CCurvePoint p;
    for (int i = 0; i < curve.GetPointCount(); i++) {
        curve.GetPoint(p, i);
        points.emplace_back(p.point.x, p.point.y);
    }
    return points;
}

std::vector<Points> CurvesOf(const CCurveList& list)
{
    std::vector<Points> curves;
    CCurve curve;
    for (int i = 0; i < list.GetCount(); i++) {
        list.GetAt(curve, i);
        curves.push_back(PointsOf(curve));
    }
    return curves;
}

class CurveClippingTest : public DesignEditTest {
protected:
    // A 20 x 20 design with one curve from (3, 3) right to (9, 3), down to
    // (9, 5) and back left to (4, 5), copied with the Copy tool over cells
    // 2..6 both ways: the rectangle (2, 2)-(7, 7). The curve leaves it at
    // x = 7 and comes back: two curves, (3, 3)-(7, 3) and (7, 5)-(4, 5),
    // less (2, 2): (1, 1)-(5, 1) and (5, 3)-(2, 3).
    void SetUp() override
    {
        DesignEditTest::SetUp();
        if (HasFatalFailure())
            return;
        SizeDesign(20, 20);
        doc->AddCurve(CurveThrough({{3, 3}, {9, 3}, {9, 5}, {4, 5}}, 2));
        Command(kCopy);
        Drag(2, 2, 6, 6);
        RightClick(0, 0);
    }
    std::vector<Points> DesignCurves()
    {
        std::vector<Points> curves;
        CCurve curve;
        for (int i = 0; i < doc->GetCurveCount(); i++) {
            doc->GetCurve(&curve, i);
            curves.push_back(PointsOf(curve));
        }
        return curves;
    }
};

TEST_F(CurveClippingTest, ACurveThatLeavesTheCopiedAreaAndComesBackIsCopiedAsTwo)
{
    ASSERT_NE(GetFloatingCopy(), nullptr);
    EXPECT_EQ(CurvesOf(*GetFloatingCopy()->GetCurveList()),
              (std::vector<Points>{{{1, 1}, {5, 1}}, {{5, 3}, {2, 3}}}));
}

// Pasted at cell (17, 10) the two copied curves fall at (18, 11)-(22, 11)
// and (22, 13)-(19, 13). Inside a selection of cells 15..19 across and
// 8..19 down (right and bottom edges at 20) the pieces up to x = 20 are
// added; with the same selection inverted no curve is added at all; with
// no selection the design's own edge (20) cuts them the same.
TEST_F(CurveClippingTest, PastedCurvesKeepThePiecesInsideTheSelectionAndNoneOutsideAnInvertedOne)
{
    const std::vector<Points> original = DesignCurves();
    const std::vector<Points> pieces = {{{18, 11}, {20, 11}}, {{20, 13}, {19, 13}}};
    struct Case {
        int command; // Edit Inside or Edit Outside, 0 for no selection
        std::vector<Points> added;
    };
    for (const Case& c : {Case{4020, pieces}, Case{4021, {}}}) {
        SCOPED_TRACE(c.command);
        while (doc->GetCurveCount() > 1)
            doc->GetCurveList()->RemoveAt(doc->GetCurveCount() - 1);
        Command(c.command);
        Drag(15, 8, 19, 19);
        ASSERT_TRUE(GetActiveAreaSelection().IsActive());
        Command(kPaste);
        ASSERT_EQ(GetCurrentToolId(), 46);
        Click(17, 10);
        RightClick(0, 0);
        std::vector<Points> expected = original;
        expected.insert(expected.end(), c.added.begin(), c.added.end());
        EXPECT_EQ(DesignCurves(), expected);
        GetActiveAreaSelection().Clear();
    }
    while (doc->GetCurveCount() > 1)
        doc->GetCurveList()->RemoveAt(doc->GetCurveCount() - 1);
    PasteCurvesClipped(GetFloatingCopy()->GetCurveList(), 0, 1, 17, 10);
    std::vector<Points> expected = original;
    expected.insert(expected.end(), pieces.begin(), pieces.end());
    EXPECT_EQ(DesignCurves(), expected);
}

struct Piece {
    double x1, y1, x2, y2;
    bool inside;
    bool operator==(const Piece&) const = default;
};

void RecordPiece(const CCurvePoint& from, const CCurvePoint& to, int, BOOL inside, BOOL, void* context)
{
    static_cast<std::vector<Piece>*>(context)->push_back(
        {from.point.x, from.point.y, to.point.x, to.point.y, inside != FALSE});
}

// The rectangle (2, 2)-(6, 6). From (0.5, 0.25) to (4.5, 4.25), crossing
// the corner region above and left of it: the top edge moves the start by
// trunc(1.75 x 4 / 4) = 1 to (1.5, 2), still left of the rectangle; the
// left edge moves it by trunc(0.5 x 2.25 / 3) = 0 to (2, 2). The piece
// before it lies outside, the rest inside. A segment shorter than 0.001
// goes whole by its start: inside from (2, 2), outside from (1.9995, 2).
TEST(CurveSegmentClippingTest, CutPointsLieOnTheEdgesByWholeCells)
{
    const double rect[4] = {2, 2, 6, 6};
    struct Case {
        CCurvePoint from, to;
        std::vector<Piece> pieces;
    };
    const Case cases[] = {
        {CCurvePoint(0.5, 0.25, 0), CCurvePoint(4.5, 4.25, 0),
         {{0.5, 0.25, 2, 2, false}, {2, 2, 4.5, 4.25, true}}},
        {CCurvePoint(3, 3, 0), CCurvePoint(9, 3, 0), {{3, 3, 6, 3, true}, {6, 3, 9, 3, false}}},
        {CCurvePoint(7, 1, 0), CCurvePoint(9, 1, 0), {{7, 1, 9, 1, false}}},
        {CCurvePoint(2, 2, 0), CCurvePoint(2, 1.9995, 0), {{2, 2, 2, 1.9995, true}}},
        {CCurvePoint(1.9995, 2, 0), CCurvePoint(2, 2, 0), {{1.9995, 2, 2, 2, false}}},
    };
    for (const Case& c : cases) {
        std::vector<Piece> pieces;
        ClipCurveSegment(c.from, c.to, 1, rect, RecordPiece, TRUE, &pieces);
        EXPECT_EQ(pieces, c.pieces) << c.from.point.x << "," << c.from.point.y;
    }
}

} // namespace
