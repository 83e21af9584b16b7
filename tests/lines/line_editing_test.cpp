/*
 * Checks how lines, beads and French knots enter and leave the active design: symmetric copies,
 * rounding, cutting at selections and design bounds, splitting, deleting and drawing. The editing
 * calls take no document and work on whichever design is active, so a test first builds an
 * ActiveTestDesign, then sets symmetry or a selection, makes the calls and reads the stored lines
 * back in half cells or 1/256 cell. The area selection, split settings and default line style are
 * reached through global functions, and tests that set a selection clear it before they end.
 */
#include "lines/line_editing.h"

#include "foundation/program_settings.h"
#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "line_editing_support.h"
#include "view/view_fixture.h"

#include <gtest/gtest.h>

namespace {

// The line and its expected copies are in half cells. The expected list is compared in order, so
// it also fixes the sequence in which copies are stored, with the drawn line first.
struct SymmetryCase {
    const char* name;
    int rotate, across, down;
    Quad line;
    std::vector<Quad> expected;
};

} // namespace

TEST(LineEditingTest, SymmetricCopiesInOrder)
{
    // A turn about (10, 10) takes an offset (dx, dy) to (dy, -dx): the start (12, 10) has offset
    // (2, 0), which becomes (0, -2) and so (10, 8). Reflect Across mirrors x and Reflect Down
    // mirrors y; with both on, the down copy comes before the across copy. With Rotate and Reflect
    // Across, each turned line is followed at once by its mirror image in x.
    const std::vector<SymmetryCase> cases = {
        {"none", 0, 0, 0, {12, 10, 14, 10}, {{12, 10, 14, 10}}},
        {"rotate", 1, 0, 0, {12, 10, 14, 10},
         {{12, 10, 14, 10}, {10, 8, 10, 6}, {8, 10, 6, 10}, {10, 12, 10, 14}}},
        {"across and down", 0, 1, 1, {12, 11, 14, 13},
         {{12, 11, 14, 13}, {12, 9, 14, 7}, {8, 11, 6, 13}, {8, 9, 6, 7}}},
        // Rotate with Reflect Across already gives all eight; down adds none.
        {"all three", 1, 1, 1, {12, 11, 14, 13},
         {{12, 11, 14, 13}, {8, 11, 6, 13}, {11, 8, 13, 6}, {9, 8, 7, 6},
          {8, 9, 6, 7}, {12, 9, 14, 7}, {9, 12, 7, 14}, {11, 12, 13, 14}}},
    };
    for (const SymmetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new design for each case keeps the copies of the previous case out of the comparison.
        ActiveTestDesign design(1, 20, 20);
        SetSymmetry(design.Document(), c.rotate, c.across, c.down, 10, 10);
        AddLineSymmetricHalf(HalfCell(c.line[0], c.line[1]), HalfCell(c.line[2], c.line[3]), 3, 256, TRUE, TRUE);
        EXPECT_EQ(HalfLines(design.Document()), c.expected);
    }
}

// Both flags must be on for copies to be made. The same line and rotate setting gave four lines in
// the test above; with either flag off only the line itself is stored, and the design still counts
// as changed.
TEST(LineEditingTest, CopiesOnlyWhenDrawnAndAllowed)
{
    for (auto [drawNow, allow] : {std::pair{0, 1}, std::pair{1, 0}}) {
        ActiveTestDesign design(1, 20, 20);
        SetSymmetry(design.Document(), 1, 0, 0, 10, 10);
        AddLineSymmetricHalf(HalfCell(12, 10), HalfCell(14, 10), 3, 256, drawNow, allow);
        EXPECT_EQ(design.Document().GetLineCount(), 1);
        EXPECT_TRUE(design.Document().IsChanged());
    }
}

TEST(LineEditingTest, LinesCarryColourWidthAndCurrentLayer)
{
    ActiveTestDesign design(1, 20, 20);
    // This call also makes layer 3 the current one, as the layer of the lines added below shows.
    design.Document().GetLayerState().ShowLayer(3, FALSE);
    AddLineSymmetricHalf(HalfCell(2, 2), HalfCell(6, 2), 7, 512, TRUE, TRUE);
    AddBeadSymmetricHalf(HalfCell(4, 8), 9, 300, TRUE, TRUE);
    CLineSegment line = LineAt(design.Document(), 0);
    EXPECT_EQ(line.GetColourWord(), 7);
    EXPECT_EQ(line.GetWidth(), 512);
    EXPECT_EQ(line.GetLayer(), 3);
    CLineSegment bead = LineAt(design.Document(), 1);
    EXPECT_TRUE(bead.IsBead());
    // The bead is checked by GetColour because its colour word holds a bead flag beside the
    // colour, while the plain line's whole word is just 7.
    EXPECT_EQ(bead.GetColour(), 9);
    EXPECT_EQ(bead.GetLayer(), 3);
}

TEST(LineEditingTest, DoublePointsRoundAsSegmentsDo)
{
    ActiveTestDesign design(1, 20, 20);
    // In units of 1/256 cell the start x is 0.5 and becomes 1, and the end y is -0.256 and becomes
    // -1, not 0. The other two are exact: 2.5 gives 640 and 3.0 gives 768.
    AddLineSymmetricDouble(CDoublePoint(1.0 / 512, 2.5), CDoublePoint(3.0, -0.001), 1, 256, TRUE, TRUE);
    EXPECT_EQ(FixedLines(design.Document()), (std::vector<Quad>{{1, 640, 768, -1}}));
}

TEST(LineEditingTest, DoubleCentreIsHalfCellsOrTheBeadCentre)
{
    {
        ActiveTestDesign design(1, 20, 20);
        // The centre 11 is in half cells even though the line is given in cells: the start at half
        // cell 2 is mirrored to 22 - 2 = 20.
        SetSymmetry(design.Document(), 0, 1, 0, 11, 0);
        AddLineSymmetricDouble(CDoublePoint(1, 1), CDoublePoint(2, 1), 1, 256, TRUE, TRUE);
        EXPECT_EQ(HalfLines(design.Document()), (std::vector<Quad>{{2, 2, 4, 2}, {20, 2, 18, 2}}));
    }
    {
        ActiveTestDesign design(0x200000, 20, 20);
        SetSymmetry(design.Document(), 0, 1, 0, 11, 0);
        // This design type mirrors beads about the centre in cells: 2 * 3.25 - 1 = 5.5 cells, or
        // 1408 in 1/256 cell. The half cell centre 11 would have put the copy at 10 cells, so the
        // result shows which centre was used.
        design.Document().GetAutoRepeatSettings().SetCentreXDouble(3.25);
        AddBeadSymmetric(CDoublePoint(1, 1), CDoublePoint(1, 1), 1, 256, TRUE, TRUE);
        EXPECT_EQ(FixedLines(design.Document()), (std::vector<Quad>{{256, 256, 256, 256}, {1408, 256, 1408, 256}}));
    }
}

// A position holds one point object, knot or bead, and a later one takes the place of the earlier.
// The replacement brings its own kind, colour, width and current layer, and happens even with
// drawing and copies switched off.
TEST(LineEditingTest, PointObjectReplacesTheOneAtItsStart)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    AddLineSymmetricHalf(HalfCell(8, 8), HalfCell(10, 8), 2, 256, TRUE, TRUE);
    AddFrenchKnotSymmetricHalf(HalfCell(8, 8), 3, 100, TRUE, TRUE);
    doc.GetLayerState().ShowLayer(2, FALSE);
    AddBeadSymmetricHalf(HalfCell(8, 8), 5, 300, FALSE, FALSE);
    // One half cell further on is another position, so this knot is added and replaces nothing.
    AddFrenchKnotSymmetricHalf(HalfCell(9, 8), 6, 100, TRUE, TRUE);
    ASSERT_EQ(doc.GetLineCount(), 3);
    EXPECT_EQ(LineAt(doc, 0).GetColour(), 2); // a line at the point stays
    CLineSegment bead = LineAt(doc, 1);
    EXPECT_TRUE(bead.IsBead());
    EXPECT_EQ(bead.GetColour(), 5);
    EXPECT_EQ(bead.GetWidth(), 300);
    EXPECT_EQ(bead.GetLayer(), 2);
    EXPECT_EQ(LineAt(doc, 2).GetColour(), 6);
}

// In a design 10 cells wide, lines may reach from -10 to 20 cells across. The first line lies
// outside the design but within that range and stays whole, the second is cut at 20 (half cell
// 40), the third at -10 (half cell -20), and the last starts at 21 and is dropped.
TEST(LineEditingTest, CopiesLeavingTheDesignAreCutOneDesignSizeOut)
{
    ActiveTestDesign design(1, 10, 10);
    AddLineSymmetricDouble(CDoublePoint(12, 5), CDoublePoint(14, 5), 1, 256, TRUE, TRUE);
    AddLineSymmetricDouble(CDoublePoint(15, 6), CDoublePoint(25, 6), 1, 256, TRUE, TRUE);
    AddLineSymmetricDouble(CDoublePoint(-12, 7), CDoublePoint(-3, 7), 1, 256, TRUE, TRUE);
    AddLineSymmetricDouble(CDoublePoint(21, 1), CDoublePoint(25, 1), 1, 256, TRUE, TRUE);
    EXPECT_EQ(HalfLines(design.Document()),
              (std::vector<Quad>{{24, 10, 28, 10}, {30, 12, 40, 12}, {-20, 14, -6, 14}}));
}

TEST(LineEditingTest, RectangularSelectionKeepsItsPart)
{
    for (BOOL invert : {FALSE, TRUE}) {
        ActiveTestDesign design(1, 10, 10);
        // The rectangle names its last column and row, so 2 to 5 covers the cells up to coordinate
        // 6. The line from 0 to 8 is therefore cut at 2 and 6, half cells 4 and 12; inverting
        // keeps the two outer pieces instead.
        GetActiveAreaSelection().SetRectangle(2, 2, 5, 5, invert);
        AddLineSymmetricDouble(CDoublePoint(0, 3), CDoublePoint(8, 3), 1, 256, TRUE, TRUE);
        std::vector<Quad> expected = invert ? std::vector<Quad>{{0, 6, 4, 6}, {12, 6, 16, 6}}
                                            : std::vector<Quad>{{4, 6, 12, 6}};
        EXPECT_EQ(HalfLines(design.Document()), expected);
        GetActiveAreaSelection().Clear();
    }
}

TEST(LineEditingTest, FreehandSelectionAddsInsideRunsAndKnotsInside)
{
    ActiveTestDesign design(1, 20, 20);
    // A square from half cell 4 to 12 each way.
    GetActiveAreaSelection().SetFreehand({HalfCell(4, 4), HalfCell(12, 4), HalfCell(12, 12), HalfCell(4, 12), HalfCell(4, 4)}, FALSE);
    // The line enters the square at 4 and leaves it at 12, and only that middle run is stored. Of
    // the two knots, the one at 16 is outside and is not added.
    AddLineSymmetricHalf(HalfCell(0, 8), HalfCell(20, 8), 1, 256, TRUE, TRUE);
    AddFrenchKnotSymmetricHalf(HalfCell(8, 8), 2, 100, TRUE, TRUE);
    AddFrenchKnotSymmetricHalf(HalfCell(16, 8), 2, 100, TRUE, TRUE);
    EXPECT_EQ(HalfLines(design.Document()), (std::vector<Quad>{{4, 8, 12, 8}, {8, 8, 8, 8}}));
    GetActiveAreaSelection().Clear();
}

// Lines given in half cells are split only when the auto split setting is on; lines given as
// double points are split even with it off.
TEST(LineEditingTest, BlackworkSplitsLongLines)
{
    struct Case {
        int autoSplit;
        bool doublePoints;
        int pieces;
    };
    for (Case c : {Case{1, false, 5}, Case{0, false, 1}, Case{0, true, 5}}) {
        SCOPED_TRACE(c.autoSplit * 10 + c.doublePoints);
        ActiveTestDesign design(4, 20, 20);
        // The longest piece is one cell, so the line of five cells gives five pieces, each two
        // half cells long.
        SetMaxBSLength(1);
        SetAutoSplitBackstitch(c.autoSplit);
        if (c.doublePoints)
            AddLineSymmetricDouble(CDoublePoint(0, 1), CDoublePoint(5, 1), 1, 256, TRUE, TRUE);
        else
            AddLineSymmetricHalf(HalfCell(0, 2), HalfCell(10, 2), 1, 256, TRUE, TRUE);
        std::vector<Quad> lines = HalfLines(design.Document());
        ASSERT_EQ((int)lines.size(), c.pieces);
        EXPECT_EQ(lines.front()[0], 0);
        EXPECT_EQ(lines.back()[2], 10);
        for (const Quad& q : lines)
            EXPECT_EQ(q[2] - q[0], 10 / c.pieces);
    }
}

TEST(LineEditingTest, DeleteLineWithCopiesTakesEveryImageEitherWayRound)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    SetSymmetry(doc, 1, 0, 0, 10, 10);
    AddLineSymmetricHalf(HalfCell(12, 10), HalfCell(14, 10), 3, 256, TRUE, TRUE);
    // Added without copies and away from the images of the first line, this one must survive the
    // deletion.
    AddLineSymmetricHalf(HalfCell(2, 2), HalfCell(2, 4), 3, 256, FALSE, FALSE);
    CLineSegment copy = LineAt(doc, 2);
    // Turning one stored copy round checks that an image is matched with its ends in either order.
    copy.Reverse();
    doc.SetLine(2, copy);
    // Resetting the flag lets the last check prove that the deletion itself marks the design as
    // changed.
    doc.SetChanged(FALSE);
    DeleteLineWithCopies(CIntPoint(12 * 128, 10 * 128), CIntPoint(14 * 128, 10 * 128));
    EXPECT_EQ(HalfLines(doc), (std::vector<Quad>{{2, 2, 2, 4}}));
    EXPECT_TRUE(doc.IsChanged());
}

TEST(LineEditingTest, NothingWithoutAnActiveDocumentAndClearEmptiesAll)
{
    // No design has been made yet in this test, so these three calls must return without one.
    AddLineSymmetricHalf(HalfCell(0, 0), HalfCell(2, 0), 1, 256, TRUE, TRUE);
    DeleteLineWithCopies(CIntPoint(0, 0), CIntPoint(256, 0));
    ClearActiveDesignLines();

    ActiveTestDesign design(1, 10, 10);
    AddLineSymmetricHalf(HalfCell(0, 0), HalfCell(2, 0), 1, 256, TRUE, TRUE);
    CLineSegment parked;
    // Parked lines are counted apart from the visible ones, so clearing has to empty both.
    design.Document().AddParkedLine(parked);
    ClearActiveDesignLines();
    EXPECT_EQ(design.Document().GetLineCount(), 0);
    EXPECT_EQ(design.Document().GetParkedLineCount(), 0);
}

// Pieces of a split, in order along the line.
struct Piece {
    double x1, y1, x2, y2;
    BOOL inside;
    bool operator==(const Piece&) const = default;
};

TEST(LineEditingTest, SplitLineAtRectReportsPiecesAlongTheLine)
{
    struct Case {
        CDoublePoint a, b;
        std::vector<Piece> expected;
    };
    // Pieces follow the direction of the line, so swapping its ends reverses their order. A line
    // that misses the rectangle comes back as one outside piece. A point gives one piece of no
    // length, and a point on the corner (6, 6) counts as inside.
    const std::vector<Case> cases = {
        {{0, 3}, {8, 3}, {{0, 3, 2, 3, FALSE}, {2, 3, 6, 3, TRUE}, {6, 3, 8, 3, FALSE}}},
        {{8, 3}, {0, 3}, {{8, 3, 6, 3, FALSE}, {6, 3, 2, 3, TRUE}, {2, 3, 0, 3, FALSE}}},
        {{3, 3}, {4, 4}, {{3, 3, 4, 4, TRUE}}},
        {{0, 0}, {1, 9}, {{0, 0, 1, 9, FALSE}}},
        {{3, 0}, {3, 4}, {{3, 0, 3, 2, FALSE}, {3, 2, 3, 4, TRUE}}},
        {{6, 6}, {6, 6}, {{6, 6, 6, 6, TRUE}}},
        {{7, 6}, {7, 6}, {{7, 6, 7, 6, FALSE}}},
    };
    for (const Case& c : cases) {
        std::vector<Piece> got;
        SplitLineAtRect(c.a, c.b, 1, 0, 256, 0, CRect(2, 2, 6, 6),
                        [&](const CDoublePoint& s, const CDoublePoint& e, int, int, int, int, BOOL inside) {
                            got.push_back({s.x, s.y, e.x, e.y, inside});
                        });
        EXPECT_EQ(got, c.expected);
    }
    // The double form allows 0.01 cell beyond each edge.
    std::vector<Piece> got;
    // The line runs 0.005 cell right of the edge at 6, within the allowance, so its part below y =
    // 2 is outside and the rest inside. The pieces keep x = 6.005 and are not pulled onto the
    // edge.
    SplitLineAtRectDouble(CDoublePoint(6.005, 1), CDoublePoint(6.005, 3), 1, 0, 256, 0, CDoubleRect{2, 2, 6, 6},
                          [&](const CDoublePoint& s, const CDoublePoint& e, int, int, int, int, BOOL inside) {
                              got.push_back({s.x, s.y, e.x, e.y, inside});
                          });
    EXPECT_EQ(got, (std::vector<Piece>{{6.005, 1, 6.005, 2, FALSE}, {6.005, 2, 6.005, 3, TRUE}}));
}

TEST(LineEditingTest, SplitLinesKeepEachLinesStyleAndTheTargetListCollects)
{
    ActiveTestDesign design(1, 10, 10);
    CLineList source;
    SetDefaultLineStyle(9);
    CLineSegment styled;
    styled.SetStart(CDoublePoint(0, 3));
    styled.SetEnd(CDoublePoint(8, 3));
    source.Add(styled);
    // A new segment took style 9 from the default in force. With the default back at 0, style 9 on
    // the pieces can only come from the source line.
    SetDefaultLineStyle(0);
    CLineList collected;
    // While a target list is set, pieces go there and not into the design, whose line count stays
    // 0. It is unset again before the local list goes out of scope.
    SetLineTargetList(&collected);
    SetLineKeepMode(KEEP_ALL);
    SplitLinesAtRectDouble(&source, AddClippedLinePiece, CDoubleRect{2, 2, 6, 6});
    SetLineTargetList(nullptr);
    ASSERT_EQ(collected.GetCount(), 3);
    CLineSegment piece;
    for (int i = 0; i < 3; i++) {
        collected.GetAt(piece, i);
        EXPECT_EQ(piece.GetStyle(), 9);
    }
    EXPECT_EQ(GetDefaultLineStyle(), 0);
    EXPECT_EQ(design.Document().GetLineCount(), 0);
}

TEST(LineEditingTest, PlacedLinesRegisterWithTheStitchStore)
{
    ActiveTestDesign design(1, 10, 10);
    AddLineSymmetricHalf(HalfCell(2, 2), HalfCell(6, 2), 7, 256, TRUE, TRUE);
    // Registration does not depend on the draw and copy flags; width 512 registers as double
    // backstitch, 256 as single.
    AddLineSymmetricHalf(HalfCell(2, 4), HalfCell(6, 4), 8, 512, FALSE, FALSE);
    AddFrenchKnotSymmetricHalf(HalfCell(3, 3), 9, 100, TRUE, TRUE);
    // Registrations reach the working flags; they show once committed.
    design.Document().CommitRecount();
    EXPECT_TRUE(design.Document().HasSingleBackstitch(7));
    EXPECT_TRUE(design.Document().HasDoubleBackstitch(8));
    EXPECT_TRUE(design.Document().HasFrenchKnots(9));
    // A part the selection keeps nothing of is still registered.
    GetActiveAreaSelection().SetRectangle(0, 0, 1, 1, FALSE);
    AddLineSymmetricHalf(HalfCell(12, 12), HalfCell(16, 12), 5, 256, TRUE, TRUE);
    GetActiveAreaSelection().Clear();
    EXPECT_EQ(design.Document().GetLineCount(), 3);
    design.Document().CommitRecount();
    EXPECT_TRUE(design.Document().HasSingleBackstitch(5));
}

namespace {

// Plain lines on a canvas of the view fixture's design and view.
class LineEditingDrawTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SetUseOldStitchLines(1);
    }
};

} // namespace

TEST_F(LineEditingDrawTest, AddsDrawWhenAskedAndKnotReplacementsAlways)
{
    Canvas canvas(200, 200);
    Section section(canvas);
    AddLineSymmetricHalf(HalfCell(2, 4), HalfCell(12, 4), 1, 256, FALSE, TRUE);
    EXPECT_EQ(canvas.Inked(), 0);
    AddLineSymmetricHalf(HalfCell(2, 8), HalfCell(12, 8), 1, 256, TRUE, TRUE);
    EXPECT_EQ(canvas.At(40, 40), kRed);
    AddFrenchKnotSymmetricHalf(HalfCell(20, 20), 2, 100, FALSE, TRUE);
    EXPECT_EQ(canvas.At(100, 100), RGB(255, 255, 255));
    // Replacing a knot redraws the position although drawing is off, while the first knot there,
    // also added with drawing off, left the pixel white.
    AddFrenchKnotSymmetricHalf(HalfCell(20, 20), 1, 100, FALSE, TRUE);
    EXPECT_EQ(canvas.At(100, 100), kRed);
    // Deleting erases in the fabric colour.
    DeleteLineWithCopies(CIntPoint(256, 1024), CIntPoint(1536, 1024));
    EXPECT_EQ(canvas.At(40, 40), RGB(255, 255, 255));
}
