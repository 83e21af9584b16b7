// The shape tools in the running program: Draw commands sent to the main
// frame, drags and clicks sent to the design view, and the cells and lines
// each shape leaves.
#include "frame_tool_fixture.h"

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "tools/satin_stitch.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>
#include <tuple>

namespace {

class ShapeTest : public FrameToolTest {
protected:
    void SetUp() override
    {
        FrameToolTest::SetUp();
        // Cell stitches are painted with the spray brush: one cell wide.
        SetSprayBrushSize(1);
    }

    // Every line as (start x, start y, end x, end y) in half cells.
    std::set<std::tuple<int, int, int, int>> HalfCellLines()
    {
        std::set<std::tuple<int, int, int, int>> lines;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            const CShortPoint a = line.GetStartHalf(), b = line.GetEndHalf();
            lines.insert({a.x, a.y, b.x, b.y});
        }
        return lines;
    }
    bool HasLine(int x1, int y1, int x2, int y2)
    {
        const auto lines = HalfCellLines();
        return lines.count({x1, y1, x2, y2}) || lines.count({x2, y2, x1, y1});
    }
    int StitchedCellCount()
    {
        int n = 0;
        for (int y = 0; y < doc->GetHeight(); y++)
            for (int x = 0; x < doc->GetWidth(); x++)
                n += *doc->GetCellAt(x, y) != CCell();
        return n;
    }
    bool HasLineEndNear(double x, double y)
    {
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            for (const CDoublePoint& p : {line.GetStart(), line.GetEnd()})
                if (std::fabs(p.x - x) < 0.01 && std::fabs(p.y - y) < 0.01)
                    return true;
        }
        return false;
    }
};

TEST_F(ShapeTest, RectanglesDrawnAndFilledWithTheCurrentStitch)
{
    Command(4025);
    ASSERT_EQ(GetCurrentToolId(), 62);
    Drag(2, 2, 5, 4);
    for (int x = 2; x <= 5; x++) {
        EXPECT_EQ(*doc->GetCellAt(x, 2), CCell(1)) << x;
        EXPECT_EQ(*doc->GetCellAt(x, 4), CCell(1)) << x;
    }
    EXPECT_EQ(*doc->GetCellAt(2, 3), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(5, 3), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(3, 3), CCell());
    EXPECT_EQ(*doc->GetCellAt(6, 2), CCell());
    // The tool stays for the next rectangle: the filled one, corners given
    // bottom-right first, takes every cell.
    Command(4103);
    Drag(12, 6, 10, 4);
    int filled = 0;
    for (int y = 3; y <= 7; y++)
        for (int x = 9; x <= 13; x++)
            filled += *doc->GetCellAt(x, y) == CCell(1);
    EXPECT_EQ(filled, 9);
    EXPECT_EQ(*doc->GetCellAt(11, 5), CCell(1));
    Command(4144);
    EXPECT_EQ(*doc->GetCellAt(11, 5), CCell());
    EXPECT_EQ(*doc->GetCellAt(2, 2), CCell(1));
}

TEST_F(ShapeTest, CircleChordCounts)
{
    // Half-length backstitch: tool units are half cells. From the centre
    // (10, 10), half cell 21, a pointer r cells across is 2r half cells
    // away; each quarter takes (int)((sqrt(2r) + 1) x 1.5708) steps, at
    // least 2 and raised to even, mirrored into four chords each.
    struct Row {
        int cells;
        int chords;
    };
    const Row rows[] = {{8, 32}, {2, 16}};
    Command(4391);
    for (const Row& row : rows) {
        doc->DeleteAllLines();
        Command(4027);
        ASSERT_EQ(GetCurrentToolId(), 64);
        Drag(10, 10, 10 + row.cells, 10);
        EXPECT_EQ(doc->GetLineCount(), row.chords) << row.cells;
    }
    // The first step of the large circle: cos(pi / 16) x 16 rounds to 16,
    // sin(pi / 16) x 16 to 3; the last ends on the vertical axis.
    doc->DeleteAllLines();
    Drag(10, 10, 18, 10);
    EXPECT_TRUE(HasLine(37, 21, 37, 24));
    EXPECT_TRUE(HasLine(5, 21, 5, 18));
    EXPECT_TRUE(HasLine(24, 37, 21, 37));
    // With the full stitch a circle of radius 0 paints its centre only.
    RightClick(10, 10);
    Command(4389);
    Command(4027);
    Drag(10, 10, 10, 10);
    EXPECT_EQ(StitchedCellCount(), 1);
    EXPECT_EQ(*doc->GetCellAt(10, 10), CCell(1));
}

TEST_F(ShapeTest, StarIsTenChordsFromTheAnchor)
{
    Command(4391);
    Command(4121);
    ASSERT_EQ(GetCurrentToolId(), 94);
    Drag(10, 20, 14, 20);
    // Anchor (21, 41), pointer (29, 41): a side of 8 half cells. The first
    // chord runs from the anchor to the first notch, half a side along
    // and half a side up.
    EXPECT_EQ(doc->GetLineCount(), 10);
    EXPECT_TRUE(HasLine(21, 41, 25, 37));
    EXPECT_TRUE(HasLine(25, 37, 29, 41));
}

TEST_F(ShapeTest, SatinLineAndSatinSquare)
{
    doc->GetPrintOptions().SetFabricCountAcross(14.0);
    // The satin stitch tool: two clicks lay one line of zigzags. The step
    // is 14 x 0.35 / 25.4 / 2 = 0.0965 cell: 10 cells take 104 steps, each
    // a stitch across the band 14 x 3 / 25.4 = 1.654 cells wide.
    Command(4521);
    ASSERT_EQ(GetCurrentToolId(), 159);
    Click(2, 10);
    Click(12, 10);
    ASSERT_EQ(doc->GetLineCount(), 104);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_NEAR(std::fabs(line.GetEnd().y - line.GetStart().y), 1.654, 0.01);
    EXPECT_NEAR(line.GetEnd().x - line.GetStart().x, 10.0 / 104, 0.01);
    EXPECT_EQ(line.GetLayer(), 17);
    // A satin square drawn with the rectangle tool: four bands of 10 cells, 25 double stitches each,
    // mitred so that each band starts at the inner corner.
    RightClick(2, 10);
    Command(4025);
    Drag(2, 12, 12, 22);
    EXPECT_EQ(doc->GetLineCount(), 104 + 200);
    const double h = 14 * 3.0 / 25.4 / 2;
    EXPECT_TRUE(HasLineEndNear(2.5 + h, 12.5 + h));
    EXPECT_TRUE(HasLineEndNear(12.5 - h, 22.5 - h));
    EXPECT_EQ(doc->GetLayerState().GetCurrentLayer(), 0);
    // A pitch of 0 in the settings stitches nothing instead of looping
    // without end.
    SetSatinPitch(0.0);
    Command(4521);
    Click(2, 30);
    Click(12, 30);
    EXPECT_EQ(doc->GetLineCount(), 104 + 200);
    EXPECT_EQ(doc->GetLayerState().GetCurrentLayer(), 0);
    SetSatinPitch(0.35);
}

// A second satin line drawn on from the end of the first, straight on:
// 10 cells take (int)(10 / 0.0965 + 0.5) = 104 stitches, the next 4 cells
// (int)(4 / 0.0965 + 0.5) = 41 (worked by hand at 14 stitches an inch and
// the 0.35 mm pitch). No stitch joins the two: the second line's first
// stitch starts where the first stopped, mirrored to the other side of
// the line's axis (y = 10.5, through the middle of the clicked cells).
TEST_F(ShapeTest, ASatinLineDrawnOnContinuesTheZigzagOnTheOtherSide)
{
    doc->GetPrintOptions().SetFabricCountAcross(14.0);
    Command(4521);
    Click(2, 10);
    Click(12, 10);
    ASSERT_EQ(doc->GetLineCount(), 104);
    Click(16, 10);
    ASSERT_EQ(doc->GetLineCount(), 104 + 41);
    CLineSegment last, next;
    doc->GetLine(&last, 103);
    doc->GetLine(&next, 104);
    EXPECT_NEAR(next.GetStart().x, last.GetEnd().x, 0.01);
    EXPECT_NEAR(next.GetStart().y, 21.0 - last.GetEnd().y, 0.01);
    EXPECT_NEAR(std::fabs(next.GetStart().y - 10.5), 14 * 3.0 / 25.4 / 2, 0.01);
    RightClick(16, 10);
}

TEST_F(ShapeTest, SatinBandsThatJoinAlmostStraightStayOnTheirPath)
{
    doc->GetPrintOptions().SetFabricCountAcross(14.0);
    // The second band turns by 0.000005 radian: its sides run parallel to
    // the first band's without touching them, so they have no crossing.
    AddSatinSegment(CDoublePoint(2, 10), CDoublePoint(12, 10));
    AddSatinSegment(CDoublePoint(12, 10), CDoublePoint(22, 10.00005));
    StitchPendingSatinSegments();
    ASSERT_GT(doc->GetLineCount(), 0);
    // Every stitch lies within the bands, 0.827 cells either side.
    CLineSegment line;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        for (const CDoublePoint& p : {line.GetStart(), line.GetEnd()}) {
            EXPECT_GE(p.x, 1.9) << i;
            EXPECT_LE(p.x, 22.1) << i;
            EXPECT_NEAR(p.y, 10.0, 0.9) << i;
        }
    }
}

TEST_F(ShapeTest, ArcOnItsChordAndAFilledPolyLine)
{
    // An arc is a drag from its start to its end and a click on a third
    // point; a third point on the chord gives the chord.
    Command(4391);
    Command(4029);
    ASSERT_EQ(GetCurrentToolId(), 66);
    Drag(2, 20, 8, 20);
    Click(5, 20);
    EXPECT_EQ(HalfCellLines(), (std::set<std::tuple<int, int, int, int>>{{5, 41, 17, 41}}));
    // Fill Polylines: clicks round a square back to the start, and the
    // right button fills the 7 x 7 cells inside.
    Command(4389);
    Command(4132);
    ASSERT_EQ(GetCurrentToolId(), 93);
    for (const CPoint& p : {CPoint(20, 2), CPoint(26, 2), CPoint(26, 8), CPoint(20, 8), CPoint(20, 2)})
        Click(p.x, p.y);
    RightClick(22, 4);
    int filled = 0;
    for (int y = 0; y < 12; y++)
        for (int x = 16; x < 30; x++)
            filled += *doc->GetCellAt(x, y) == CCell(1);
    EXPECT_EQ(filled, 49);
    EXPECT_EQ(*doc->GetCellAt(20, 2), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(26, 8), CCell(1));
}

TEST_F(ShapeTest, CurveOfTwoPointsIsOneChord)
{
    // Draw Curve: a click at each control point, the right button ends
    // the curve.
    Command(4391);
    Command(4242);
    ASSERT_EQ(GetCurrentToolId(), 123);
    Click(2, 2);
    Click(6, 2);
    RightClick(6, 2);
    EXPECT_EQ(HalfCellLines(), (std::set<std::tuple<int, int, int, int>>{{5, 5, 13, 5}}));
    EXPECT_EQ(GetCurrentToolGroup(), 4);
}

// A smooth control point bends the curve: corners (2, 2) and (6, 6) about a
// smooth (6, 2), at the cells' centres, make one arc through the three, the
// half circle about (4.5, 4.5) of radius 2 x sqrt 2. The middle point is made
// smooth by a double click as it is placed, or by a click on it afterwards.
TEST_F(ShapeTest, ASmoothControlPointBendsTheCurveIntoAnArc)
{
    const auto doubleClick = [&](int column, int row) {
        Click(column, row);
        view->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Px(column), Px(row)));
        Release(column, row);
        Pump();
    };
    const struct {
        const char* how;
        std::function<void()> draw;
    } cases[] = {
        {"double click as it is placed",
         [&] {
             Click(2, 2);
             doubleClick(6, 2);
             // The next points are smooth too until another double click.
             doubleClick(6, 6);
         }},
        {"click on it afterwards",
         [&] {
             Click(2, 2);
             Click(6, 2);
             Click(6, 6);
             Click(6, 2);
         }},
    };
    for (const auto& c : cases) {
        doc->DeleteAllLines();
        Command(4391);
        Command(4242);
        c.draw();
        RightClick(6, 6);
        CLineSegment line;
        ASSERT_GT(doc->GetLineCount(), 2) << c.how;
        double top = 10;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            for (const CDoublePoint& p : {line.GetStart(), line.GetEnd()}) {
                // Line ends fall on half cells: within a quarter cell
                // across and down of the circle.
                EXPECT_NEAR(std::hypot(p.x - 4.5, p.y - 4.5), 2 * std::sqrt(2.0), 0.36) << c.how;
                EXPECT_FALSE(p.x < 4.5 && p.y > 4.5) << c.how << ": the arc is the half above the diagonal";
                top = std::min(top, p.y);
            }
        }
        // The arc rises to 4.5 - 2.83 = 1.67, above the row of the first two
        // points, where straight chords between them would stay.
        EXPECT_LE(top, 2.0) << c.how;
    }
}

TEST_F(ShapeTest, DiamondEllipseAndPolyLineCells)
{
    auto stitched = [&](int x1, int x2) {
        std::set<std::pair<int, int>> cells;
        for (int y = 0; y < 12; y++)
            for (int x = x1; x <= x2; x++)
                if (*doc->GetCellAt(x, y) != CCell())
                    cells.insert({x, y});
        return cells;
    };
    // Diamond from its top (10, 2) to its side (12, 4): four chords of
    // three cells each, sharing the corners.
    Command(4026);
    Drag(10, 2, 12, 4);
    EXPECT_EQ(stitched(6, 14), (std::set<std::pair<int, int>>{
                                   {10, 2}, {11, 3}, {12, 4}, {11, 5}, {10, 6}, {9, 5}, {8, 4}, {9, 3}}));
    // Ellipse in the box (20, 2)-(24, 6): radii 2, (int)(sqrt(5) x 0.785)
    // steps a quarter, raised to 2; the corners at 45 degrees round to 1.
    Command(4028);
    Drag(20, 2, 24, 6);
    EXPECT_EQ(stitched(18, 26), (std::set<std::pair<int, int>>{
                                    {24, 4}, {23, 5}, {22, 6}, {21, 5}, {20, 4}, {21, 3}, {22, 2}, {23, 3}}));
    // Poly line: every click adds a segment, the right button ends it.
    Command(4023);
    Click(40, 2);
    Click(44, 2);
    Click(44, 5);
    RightClick(44, 5);
    EXPECT_EQ(stitched(38, 46).size(), 8u);
    EXPECT_EQ(*doc->GetCellAt(42, 2), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(44, 4), CCell(1));
    EXPECT_EQ(*doc->GetCellAt(42, 4), CCell());
}

} // namespace
