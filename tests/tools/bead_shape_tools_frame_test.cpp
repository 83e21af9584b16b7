// The square, diamond, circle, ellipse and curve tools of bead designs in
// the running program: Draw menu commands, drags and clicks in the design
// view lay lines of beads on the bead lattice, filled with beads in their
// filled forms; the Fill/Remove rectangle's right button erases beads.
#include "frame_tool_fixture.h"

#include "lines/line_segment.h"
#include "palette/palette_bar_colours.h"

#include <cmath>
#include <set>
#include <utility>

namespace {

constexpr int kDrawSquares = 4024, kFillSquares = 4102;
constexpr int kDrawDiamonds = 4026, kFillDiamonds = 4104;
constexpr int kDrawCurves = 4242, kFillCurves = 4495;
constexpr int kDrawEllipses = 4028, kFillCircles = 4105, kFillOrRemove = 4014;

using BeadCells = std::set<std::pair<int, int>>;

class BeadShapeToolsTest : public FrameToolTest {
protected:
    // A 20 x 20 bead design of round 2.5 mm beads woven square: one bead
    // to a cell, at the cell's centre.
    void SetUp() override
    {
        FrameToolTest::SetUp();
        if (HasFatalFailure())
            return;
        MakeRoundBeadDesign(2);
        doc->CBeadSettings::SetPattern(2);
        doc->AllocateGrid(20, 20);
        doc->CBeadSettings::FitToDesign();
        SetCurrentBeadColour(1);
    }
    // The cells that hold a bead, each once however many beads it has.
    BeadCells Beads()
    {
        BeadCells cells;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            EXPECT_TRUE(line.HasBeadFlag());
            EXPECT_EQ(line.GetStart(), line.GetEnd());
            cells.insert({(int)std::floor(line.GetStart().x), (int)std::floor(line.GetStart().y)});
        }
        return cells;
    }
    static BeadCells Block(int x1, int y1, int x2, int y2, bool outlineOnly)
    {
        BeadCells cells;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                if (!outlineOnly || x == x1 || x == x2 || y == y1 || y == y2)
                    cells.insert({x, y});
        return cells;
    }
    // The cells of the diamond |x - 5| + |y - 5| <= 3, or of its edge.
    static BeadCells Diamond(bool outlineOnly)
    {
        BeadCells cells;
        for (int y = 0; y < 11; y++)
            for (int x = 0; x < 11; x++) {
                const int d = std::abs(x - 5) + std::abs(y - 5);
                if (d == 3 || (!outlineOnly && d < 3))
                    cells.insert({x, y});
            }
        return cells;
    }
};

} // namespace

TEST_F(BeadShapeToolsTest, SquaresAreSquaredAgainstTheLongerSide)
{
    // Dragged 4 cells across and 2 down: a square of 5 x 5 beads.
    Command(kDrawSquares);
    Move(2, 2);
    Press(2, 2);
    // The square's own rubber band of bead designs follows the drag.
    EXPECT_EQ(GetCurrentToolState().group, 55);
    Move(6, 4, MK_LBUTTON);
    Release(6, 4);
    Pump();
    EXPECT_EQ(Beads(), Block(2, 2, 6, 6, true));
    Command(4144);
    EXPECT_TRUE(Beads().empty());
    Command(kFillSquares);
    Drag(2, 2, 6, 4);
    EXPECT_EQ(Beads(), Block(2, 2, 6, 6, false));
}

TEST_F(BeadShapeToolsTest, DiamondsAreDrawnAndFilledFromTheirMiddle)
{
    // The anchor is the top corner, the pointer the right one.
    Command(kDrawDiamonds);
    Move(5, 2);
    Press(5, 2);
    EXPECT_EQ(GetCurrentToolState().group, 19);
    Move(8, 5, MK_LBUTTON);
    Release(8, 5);
    Pump();
    EXPECT_EQ(Beads(), Diamond(true));
    Command(4144);
    Command(kFillDiamonds);
    Drag(5, 2, 8, 5);
    EXPECT_EQ(Beads(), Diamond(false));
}

TEST_F(BeadShapeToolsTest, CurvesLayBeadsAndFilledCurvesCloseAndFill)
{
    // Two points make one straight chord.
    Command(kDrawCurves);
    Click(2, 2);
    Click(6, 2);
    RightClick(6, 2);
    EXPECT_EQ(Beads(), Block(2, 2, 6, 2, false));
    Command(4144);
    // Four corners, closed back to the first and filled.
    Command(kFillCurves);
    Click(2, 2);
    Click(8, 2);
    Click(8, 6);
    Click(2, 6);
    RightClick(2, 6);
    EXPECT_EQ(Beads(), Block(2, 2, 8, 6, false));
}

// Beads sit at the cell centres, and the tools snap to them. An ellipse
// dragged from bead (2, 3) to bead (16, 9) has its centre at (9.5, 6.5)
// and half axes 7 and 3: its beads reach (2, 6), (16, 6), (9, 3) and
// (9, 9), stay inside the dragged block and mirror about column 9 and
// row 6. A filled circle about bead (10, 10) through (14, 10) has radius
// 4: it reaches the four beads 4 cells away across and down, every cell
// whose centre is within 2.5 of the middle holds a bead, none is beyond
// 4.75 (a bead line can round a point of the circle by half a cell each
// way), and it mirrors about column and row 10. A left click at bead
// (7, 8) and a right click at bead (13, 12) with Fill/Remove then erase
// the beads strictly inside that rectangle and leave those outside it.
TEST_F(BeadShapeToolsTest, EllipsesAndCirclesAreMirroredQuartersAndTheRightButtonErases)
{
    const auto mirrored = [](const BeadCells& cells, int sumX, int sumY) {
        for (const auto& [x, y] : cells)
            if (!cells.count({sumX - x, y}) || !cells.count({x, sumY - y}))
                return false;
        return true;
    };
    Command(kDrawEllipses);
    Drag(2, 3, 16, 9);
    const BeadCells ellipse = Beads();
    for (const auto& at : BeadCells{{2, 6}, {16, 6}, {9, 3}, {9, 9}})
        EXPECT_EQ(ellipse.count(at), 1u) << at.first << ", " << at.second;
    for (const auto& [x, y] : ellipse) {
        EXPECT_TRUE(x >= 2 && x <= 16 && y >= 3 && y <= 9) << x << ", " << y;
        EXPECT_FALSE(x > 4 && x < 14 && y > 4 && y < 8) << x << ", " << y; // hollow
    }
    EXPECT_TRUE(mirrored(ellipse, 18, 12));
    Command(4144);
    ASSERT_TRUE(Beads().empty());

    Command(kFillCircles);
    Drag(10, 10, 14, 10);
    const BeadCells circle = Beads();
    for (const auto& at : BeadCells{{14, 10}, {6, 10}, {10, 14}, {10, 6}})
        EXPECT_EQ(circle.count(at), 1u) << at.first << ", " << at.second;
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            const double d = std::hypot(x - 10, y - 10);
            if (d <= 2.5)
                EXPECT_EQ(circle.count({x, y}), 1u) << x << ", " << y;
            if (d > 4.75)
                EXPECT_EQ(circle.count({x, y}), 0u) << x << ", " << y;
        }
    EXPECT_TRUE(mirrored(circle, 20, 20));

    Command(kFillOrRemove);
    Click(7, 8);
    RightClick(13, 12);
    const BeadCells left = Beads();
    for (const auto& [x, y] : circle) {
        if (x > 7 && x < 13 && y > 8 && y < 12)
            EXPECT_EQ(left.count({x, y}), 0u) << x << ", " << y;
        else if (x < 7 || x > 13 || y < 8 || y > 12)
            EXPECT_EQ(left.count({x, y}), 1u) << x << ", " << y;
    }
}

// Arcs through three beads of the 20 x 20 design, the chord dragged and
// the third clicked: from bead (2, 10)
// to bead (12, 10) through (7, 5) and through (7, 8), and the same shapes
// mirrored about row 10 and turned onto column 10, so that they bulge up,
// down, left and right. Worked by hand: through (7, 5) the arc is the half
// circle of radius 5 about bead (7, 10); its beads at the 16 steps of a
// turn, snapped to the nearest bead, are (2, 10), (2, 8), (3, 6), (5, 5),
// (7, 5), (9, 5), (11, 6), (12, 8), (12, 10), so it stays in columns 2..12
// and rows 5..10. Through (7, 8) the circle has its centre 15.75 - 10.5 =
// 5.25 below the chord and radius 7.25, so the arc stays in rows 8..10.
// Filled, the chord is laid too and the beads between arc and chord fill:
// every bead within 3.5 of (7, 10) on the arc's side, or (7, 9) for the
// shallow arc, and none beyond the arc's box.
TEST_F(BeadShapeToolsTest, ArcsRunThroughTheThreeBeadsClickedAndFillBetweenArcAndChord)
{
    constexpr int kDrawArcs = 4029, kFillArcs = 4107;
    struct Turn {
        const char* name;
        std::pair<int, int> (*place)(int u, int v); // from the upward arc's beads
    };
    const Turn turns[] = {
        {"up", [](int u, int v) { return std::pair{u, v}; }},
        {"down", [](int u, int v) { return std::pair{u, 20 - v}; }},
        {"left", [](int u, int v) { return std::pair{v, u}; }},
        {"right", [](int u, int v) { return std::pair{20 - v, u}; }},
    };
    struct Bulge {
        int top; // the row of the middle bead clicked, and the arc's top
        std::pair<int, int> inside; // a bead the fill must reach
    };
    const Bulge bulges[] = {{5, {7, 7}}, {8, {7, 9}}};
    for (const Turn& turn : turns)
        for (const Bulge& bulge : bulges)
            for (const bool filled : {false, true}) {
                SCOPED_TRACE(std::string(turn.name) + " through row " + std::to_string(bulge.top) +
                             (filled ? " filled" : ""));
                Command(4144);
                ASSERT_TRUE(Beads().empty());
                Command(filled ? kFillArcs : kDrawArcs);
                const auto a = turn.place(2, 10), b = turn.place(12, 10), p = turn.place(7, bulge.top);
                // The chord is dragged, the arc's bead then clicked.
                Drag(a.first, a.second, b.first, b.second);
                Click(p.first, p.second);
                const BeadCells beads = Beads();
                for (const auto& at : {a, b, p})
                    EXPECT_EQ(beads.count(at), 1u) << at.first << ", " << at.second;
                // Nothing outside the arc's box: columns 2..12, rows top..10.
                BeadCells box;
                for (int v = bulge.top; v <= 10; v++)
                    for (int u = 2; u <= 12; u++)
                        box.insert(turn.place(u, v));
                for (const auto& at : beads)
                    EXPECT_EQ(box.count(at), 1u) << at.first << ", " << at.second;
                const auto inside = turn.place(bulge.inside.first, bulge.inside.second);
                EXPECT_EQ(beads.count(inside), filled ? 1u : 0u) << inside.first << ", " << inside.second;
                if (filled && bulge.top == 5) {
                    for (int v = 7; v <= 10; v++)
                        for (int u = 4; u <= 10; u++)
                            if (std::hypot(u - 7, v - 10) <= 3.5)
                                EXPECT_EQ(beads.count(turn.place(u, v)), 1u) << u << ", " << v;
                }
            }
}
