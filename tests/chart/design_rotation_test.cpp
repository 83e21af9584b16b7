/*
 * Checks how a design is turned by a free angle: grid size, cells, stitch records, lines,
 * specialty stitches, line objects and tallies. Most cases go through Turn, which calls
 * RotateScaled and keeps the new design together with the origin it reports. The expected values
 * follow from turning about the source's bottom-left corner, clockwise on screen for a positive
 * angle, and then subtracting that origin. The last test uses RotateLines, which turns the other
 * way about the top-left corner and leaves the grid alone. Each test builds its own small design,
 * so the tests share no state.
 */
#include "chart/chart_test_helpers.h"
#include "chart/design.h"

#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "support/sample_stitches.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kPi = std::numbers::pi;

// The origin is the place of the result's top-left corner, in result cells, measured from the
// source's bottom-left corner. Adding it to a position in the result gives the position relative
// to that pivot.
struct Turned {
    std::unique_ptr<CDesign> design;
    int originX = 0;
    int originY = 0;
};

// RotateScaled hands over a new design that the caller owns, so it goes straight into the
// unique_ptr. It can be null for sizes that do not fit, which is why the tests assert on the
// design before using it.
Turned Turn(CDesign& design, double scale, double angle)
{
    Turned t;
    t.design.reset(design.RotateScaled(scale, angle, &t.originX, &t.originY));
    return t;
}

// The pointer from GetCellAt is dereferenced unchecked, so x and y must lie inside the grid.
CCell TurnedCellAt(CDesign& design, int x, int y)
{
    return *design.GetCellAt(x, y);
}

// A single-segment stitch definition on a 1 x 1 grid.
std::unique_ptr<CStitchDefinition> SingleSegmentDiagonal()
{
    return MakeDiagonalStitch("d");
}

} // namespace

TEST(DesignRotationTest, SizeAndOriginOfTheTurnedDesign)
{
    struct Case {
        int width, height;
        double scale, angle;
        int newWidth, newHeight, originX, originY;
    };
    // For 4 x 2 at half a turn, the corners (0, 0), (4, 0), (0, -2), (4, -2) seen from the pivot
    // become (0, 0), (-4, 0), (0, 2), (-4, 2): the least values give the origin (-4, 0), and the
    // spans 4 and 2 plus one give 5 x 3. At an eighth turn the 1 x 1 design reaches from -0.71 to
    // 0.71 down, widened to -1..1, hence height 3.
    const Case cases[] = {
        // Angle 0 adds an empty column and row; the origin is the top-left
        // corner seen from the bottom-left one.
        {4, 2, 1.0, 0.0, 5, 3, 0, -2},
        {4, 2, 1.0, kPi / 2, 3, 5, 0, 0},
        {4, 2, 1.0, kPi, 5, 3, -4, 0},
        {3, 2, 2.0, 0.0, 7, 5, 0, -4},
        {1, 1, 1.0, kPi / 4, 3, 3, 0, -1},
    };
    for (const Case& c : cases) {
        auto design = AllocatedDesign(c.width, c.height);
        Turned t = Turn(*design, c.scale, c.angle);
        ASSERT_NE(t.design, nullptr);
        EXPECT_EQ(t.design->GetWidth(), c.newWidth) << c.width << "x" << c.height << " at " << c.angle;
        EXPECT_EQ(t.design->GetHeight(), c.newHeight) << c.width << "x" << c.height << " at " << c.angle;
        EXPECT_EQ(t.originX, c.originX) << c.angle;
        EXPECT_EQ(t.originY, c.originY) << c.angle;
    }
}

TEST(DesignRotationTest, AngleZeroKeepsCellsInTheTopLeftPart)
{
    auto design = AllocatedDesign(3, 2);
    design->SetCellAt(0, 0, CCell(1));
    design->SetCellAt(2, 0, CCell(2, 0, 0, 3));
    design->SetCellAt(1, 1, CCell(4, 4, 4, 5));
    Turned t = Turn(*design, 1.0, 0.0);
    ASSERT_NE(t.design, nullptr);
    for (int x = 0; x < 4; x++) {
        for (int y = 0; y < 3; y++) {
            // Column 3 and row 2 are the added ones and must stay empty.
            const CCell expected = (x < 3 && y < 2) ? TurnedCellAt(*design, x, y) : CCell();
            EXPECT_EQ(TurnedCellAt(*t.design, x, y), expected) << x << "," << y;
        }
    }
}

TEST(DesignRotationTest, QuarterTurnMovesCellsAndTheirQuarters)
{
    // Turning clockwise on screen: source cell (m, n) of a 4 x 2 design
    // lands on (1 - n, m), and each quarter moves one place clockwise.
    auto design = AllocatedDesign(4, 2);
    design->SetCellAt(0, 0, CCell(5, 0, 0, 5));  // backward half stitch
    design->SetCellAt(3, 1, CCell(7));           // full stitch
    design->SetCellAt(2, 0, CCell(1, 2, 3, 0));  // three colours
    Turned t = Turn(*design, 1.0, kPi / 2);
    ASSERT_NE(t.design, nullptr);
    struct Expect {
        int x, y;
        CCell cell;
    };
    // Quarters are listed top left, top right, bottom left, bottom right, so (1, 2, 3, 0) turns
    // into (3, 1, 0, 2).
    const Expect expected[] = {
        {1, 0, CCell(0, 5, 5, 0)},  // now a forward half stitch
        {0, 3, CCell(7)},
        {1, 2, CCell(3, 1, 0, 2)},  // TL <- BL, TR <- TL, BR <- TR, BL <- BR
    };
    // Counting over the whole grid also catches stray cells, which the three lookups below would
    // miss.
    int stitched = 0;
    for (int x = 0; x < t.design->GetWidth(); x++)
        for (int y = 0; y < t.design->GetHeight(); y++)
            stitched += TurnedCellAt(*t.design, x, y).IsNotAll(0) ? 1 : 0;
    EXPECT_EQ(stitched, 3);
    for (const Expect& e : expected)
        EXPECT_EQ(TurnedCellAt(*t.design, e.x, e.y), e.cell) << e.x << "," << e.y;
}

TEST(DesignRotationTest, FullCellIsCopiedWholeAtAnyAngle)
{
    // At an eighth turn a full cell's quarters fall into different result
    // cells; every cell whose centre lands on it still gets the whole cell.
    auto design = AllocatedDesign(1, 1);
    design->SetCellAt(0, 0, CCell(3));
    Turned t = Turn(*design, 1.0, kPi / 4);
    ASSERT_NE(t.design, nullptr);
    for (int x = 0; x < 3; x++) {
        for (int y = 0; y < 3; y++) {
            // Less the turn, the centres of result cells (0, 0) and (0, 1) fall on the left and
            // bottom edges of the source cell. The centre of (1, 1) falls at about x = 1.41,
            // outside it.
            const bool covered = x == 0 && (y == 0 || y == 1);
            EXPECT_EQ(TurnedCellAt(*t.design, x, y), covered ? CCell(3) : CCell()) << x << "," << y;
        }
    }
}

TEST(DesignRotationTest, ScaleTwoSpreadsEachQuarterOverAWholeCell)
{
    auto design = AllocatedDesign(2, 1);
    // Top left 5 and bottom right 6 become the diagonal cells (0, 0) and (1, 1) of a 2 x 2 block;
    // the empty quarters leave the other two cells empty.
    design->SetCellAt(0, 0, CCell(5, 0, 0, 6));
    design->SetCellAt(1, 0, CCell(9));
    Turned t = Turn(*design, 2.0, 0.0);
    ASSERT_NE(t.design, nullptr);
    EXPECT_EQ(t.design->GetWidth(), 5);
    EXPECT_EQ(t.design->GetHeight(), 3);
    EXPECT_EQ(TurnedCellAt(*t.design, 0, 0), CCell(5));
    EXPECT_EQ(TurnedCellAt(*t.design, 1, 0), CCell());
    EXPECT_EQ(TurnedCellAt(*t.design, 0, 1), CCell());
    EXPECT_EQ(TurnedCellAt(*t.design, 1, 1), CCell(6));
    for (int x = 2; x < 4; x++)
        for (int y = 0; y < 2; y++)
            EXPECT_EQ(TurnedCellAt(*t.design, x, y), CCell(9)) << x << "," << y;
}

TEST(DesignRotationTest, StitchRecordsFollowTheCellCentreUnchanged)
{
    auto design = AllocatedDesign(4, 2);
    CStitchCell record;
    record.SetPart4(CCell(8));
    design->SetStitchCellAt(0, 0, record);
    Turned t = Turn(*design, 1.0, kPi / 2);
    ASSERT_NE(t.design, nullptr);
    ASSERT_NE(t.design->GetStitchCellAt(1, 0), nullptr);
    // The record moves as cell (0, 0) does, to (1 - 0, 0), but its parts are not turned with it.
    EXPECT_EQ(*t.design->GetStitchCellAt(1, 0), record);
    EXPECT_EQ(t.design->GetStitchCellAt(0, 0), nullptr);
}

TEST(DesignRotationTest, LinesLandOnHalfCellPositions)
{
    struct Case {
        double angle;
        CShortPoint start, end;          // half cells in the 4 x 2 source
        CShortPoint newStart, newEnd;    // half cells in the result
    };
    // For the last case the pivot is (0, 4) in half cells and the origin is (0, -4). The end (2,
    // 4) lies 2 right of the pivot, turns to (1.41, 1.41), and less the origin is (1.41, 5.41),
    // rounded to (1, 5).
    const Case cases[] = {
        // The top edge stays on a grid line at quarter turns.
        {0.0, {0, 0}, {8, 0}, {0, 0}, {8, 0}},
        {kPi / 2, {0, 0}, {8, 0}, {4, 0}, {4, 8}},
        {kPi, {0, 0}, {8, 0}, {8, 4}, {0, 4}},
        // An eighth turn rounds to the nearest half cell.
        {kPi / 4, {0, 4}, {2, 4}, {0, 4}, {1, 5}},
    };
    for (const Case& c : cases) {
        auto design = AllocatedDesign(4, 2);
        design->AddLine(CLineSegment(c.start, c.end, 2, FALSE));
        Turned t = Turn(*design, 1.0, c.angle);
        ASSERT_NE(t.design, nullptr);
        ASSERT_EQ(t.design->GetLineCount(), 1) << c.angle;
        CLineSegment line;
        t.design->GetLine(&line, 0);
        EXPECT_EQ(line.GetStartHalf().x, c.newStart.x) << c.angle;
        EXPECT_EQ(line.GetStartHalf().y, c.newStart.y) << c.angle;
        EXPECT_EQ(line.GetEndHalf().x, c.newEnd.x) << c.angle;
        EXPECT_EQ(line.GetEndHalf().y, c.newEnd.y) << c.angle;
        EXPECT_EQ(line.GetColour(), 2);
    }
}

TEST(DesignRotationTest, SpecialtyStitchesAndLineObjectsAreTurned)
{
    auto design = AllocatedDesign(4, 2);
    auto definition = SingleSegmentDiagonal();
    design->AppendSpecialtyStitch(CPlacedStitch(1, 0, 4, definition.get()), FALSE);
    design->AddLineObject(CLineObject(1, 0, 6, 0));
    design->AddTally(CRotatedRectItem(1.0, 0.5, CDoublePoint(1, 1), 0.0), FALSE);
    Turned t = Turn(*design, 1.0, kPi / 2);
    ASSERT_NE(t.design, nullptr);

    // Segment (1, 0)-(2, 1) in design cells turns to (2, 1)-(1, 2).
    ASSERT_EQ(t.design->GetSpecialtyStitchCount(), 1);
    const CPlacedStitch* stitch = t.design->GetSpecialtyStitch(0);
    EXPECT_EQ(stitch->GetX(), 1);
    EXPECT_EQ(stitch->GetY(), 1);
    EXPECT_EQ(stitch->GetColour(), 4);
    CLineSegment segment;
    stitch->GetDefinition()->GetSegment(&segment, 0);
    // Positions are relative to the stitch's cell (1, 1), so (2, 1)-(1, 2) reads (1, 0)-(0, 1).
    EXPECT_EQ(segment.GetStart(), CDoublePoint(1, 0));
    EXPECT_EQ(segment.GetEnd(), CDoublePoint(0, 1));

    ASSERT_EQ(t.design->GetLineObjectCount(), 1);
    CLineObject object;
    t.design->GetLineObject(&object, 0);
    // A line object's position turns as a grid point: (1, 0) goes to (2, 1), whereas the cell at
    // (1, 0) goes to (1, 1).
    EXPECT_EQ(object.GetX(), 2);
    EXPECT_EQ(object.GetY(), 1);
    EXPECT_EQ(object.GetColour(), 6);

    // Tallies come over unchanged.
    ASSERT_EQ(t.design->GetTallyCount(), 1);
    EXPECT_EQ(t.design->GetTally(0), design->GetTally(0));
}

TEST(DesignRotationTest, SizesAChartCannotHoldGiveNoDesign)
{
    auto design = AllocatedDesign(100, 100);
    const double scales[] = {0.0, -1.0, 1000.0, std::nan("")};
    for (double scale : scales) {
        int x = 1, y = 1;
        std::unique_ptr<CDesign> turned(design->RotateScaled(scale, 0.3, &x, &y));
        EXPECT_EQ(turned, nullptr) << scale;
    }
}

TEST(DesignRotationTest, RotateLinesTurnsLinesAndTalliesAboutTheGridOrigin)
{
    auto design = AllocatedDesign(4, 4);
    design->SetCellAt(1, 1, CCell(3));
    CLineSegment line;
    line.SetStart(CDoublePoint(2, 0));
    line.SetEnd(CDoublePoint(2, 3));
    line.SetColour(1);
    design->AddLine(line);
    design->AddTally(CRotatedRectItem(1.0, 0.5, CDoublePoint(1, 0), 0.0), FALSE);

    std::unique_ptr<CDesign> turned(design->RotateLines(kPi / 2));
    ASSERT_NE(turned, nullptr);
    ASSERT_EQ(turned->GetLineCount(), 1);
    turned->GetLine(&line, 0);
    // Fixed positions count 256 to a cell. The turn takes (x, y) to (y, -x), so (2, 0) becomes (0,
    // -2), or (0, -512), and (2, 3) becomes (3, -2). Positions above the grid are kept, not cut
    // off.
    EXPECT_EQ(line.GetStartFixed(), CIntPoint(0, -512));
    EXPECT_EQ(line.GetEndFixed(), CIntPoint(768, -512));
    ASSERT_EQ(turned->GetTallyCount(), 1);
    const CRotatedRectItem& tally = turned->GetTally(0);
    EXPECT_NEAR(tally.GetCentre().x, 0.0, 1e-12);
    EXPECT_NEAR(tally.GetCentre().y, -1.0, 1e-12);
    // Unlike in RotateScaled, the tally turns too: its centre moves and the turn is added to its
    // own angle.
    EXPECT_DOUBLE_EQ(tally.GetAngle(), kPi / 2);
    // The grid stays as it was.
    EXPECT_EQ(turned->GetWidth(), 4);
    EXPECT_EQ(*turned->GetCellAt(1, 1), CCell(3));
    // The source keeps its lines.
    design->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartFixed(), CIntPoint(512, 0));
}
