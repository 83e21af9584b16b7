#include "chart/design.h"

#include "chart/chart_item.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/curve.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"
#include "support/sample_stitches.h"
#include "tools/area_selection.h"
#include "tools/floating_copy.h"
#include "tools/freehand_outline.h"

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A cell whose colour tells where it came from.
CCell Marked(int x, int y) { int c = 1 + x + 16 * y; return CCell(c, c, c, c); }

void FillWithMarks(CChart& chart)
{
    for (int y = 0; y < chart.GetHeight(); y++)
        for (int x = 0; x < chart.GetWidth(); x++)
            chart.SetCellAt(x, y, Marked(x, y));
}

CLineSegment RegionLine(int x1, int y1, int x2, int y2, int colour = 1)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint(x1, y1));
    line.SetEndCell(CShortPoint(x2, y2));
    line.SetColour(colour);
    return line;
}

class DesignRegionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetActiveDocument(&m_document);
        SetCopyCrossStitch(1);
        SetCopyBackStitch(1);
        SetCopyAnnotations(1);
        GetActiveAreaSelection().Clear();
    }
    void TearDown() override
    {
        SetActiveDocument(nullptr);
        ReplaceFloatingCopy(nullptr);
    }
    CTavelDoc m_document;
};

} // namespace

TEST_F(DesignRegionTest, CopyAreaTakesCellsMaskAndTheLinePiecesInside)
{
    CDesign source;
    source.AllocateGrid(10, 10);
    FillWithMarks(source);
    source.Allocate();
    source.CCellMask::Set(2, 3, FALSE);
    source.AddLine(RegionLine(0, 4, 10, 4));
    std::unique_ptr<CDesign> copy(source.CopyArea(2, 3, 4, 5));
    ASSERT_EQ(copy->GetWidth(), 4);
    ASSERT_EQ(copy->GetHeight(), 5);
    EXPECT_EQ(*copy->GetCellAt(0, 0), Marked(2, 3));
    EXPECT_EQ(*copy->GetCellAt(3, 4), Marked(5, 7));
    EXPECT_EQ(copy->GetColumns(), 5);
    EXPECT_EQ(copy->GetRows(), 6);
    EXPECT_FALSE(copy->IsNormal(0, 0));
    EXPECT_TRUE(copy->IsNormal(1, 0));
    ASSERT_EQ(copy->GetLineCount(), 1);
    CLineSegment line;
    copy->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(0, 1));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(4, 1));
    EXPECT_TRUE(copy->AreLinesInside(0, 0, 4, 5));
    EXPECT_FALSE(copy->AreLinesInside(0, 0, 3, 5));
}

// A rectangle copied (not cut) takes the lines of hidden and fixed layers
// lying in it into its own list of such lines, moved to its corner. Cells
// 2..4 across and 1..3 down: the line (4, 1)-(5, 3) runs through the last
// column and comes as (4 - 2, 1 - 1)-(5 - 2, 3 - 1) = (2, 0)-(3, 2); the
// line (6, 1)-(7, 1) lies right of the rectangle and stays out.
TEST_F(DesignRegionTest, ACopiedRectangleKeepsTheHiddenLinesOfItsLastColumnApart)
{
    m_document.AllocateGrid(10, 6);
    m_document.AddParkedLine(RegionLine(4, 1, 5, 3));
    m_document.AddParkedLine(RegionLine(6, 1, 7, 1));
    CDesign copy;
    copy.CopyRectangle(&m_document, 2, 1, 4, 3, FALSE, FALSE);
    EXPECT_EQ(copy.GetLineCount(), 0);
    ASSERT_EQ(copy.GetParkedLineCount(), 1);
    CLineSegment line;
    copy.GetParkedLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(2, 0));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(3, 2));
    EXPECT_EQ(m_document.GetParkedLineCount(), 2);
}

// The plain copy of a rectangle takes the specialty stitches and line
// objects lying wholly inside it, moved to the copy's corner, and leaves
// the source as it was.
TEST_F(DesignRegionTest, CopyAreaTakesTheStitchesAndLineObjectsInsideAndLeavesTheSource)
{
    const auto tent = MakeDiagonalStitch("tent");
    CDesign source;
    source.AllocateGrid(10, 10);
    source.AppendSpecialtyStitch(CPlacedStitch(3, 4, 1, tent.get()), FALSE);
    source.AppendSpecialtyStitch(CPlacedStitch(6, 4, 2, tent.get()), FALSE); // right of the area
    source.AddLineObject(CLineObject(2, 6, 3, 0));  // cells (2, 6) and (2, 7)
    source.AddLineObject(CLineObject(5, 5, 4, 6)); // its second cell, (6, 5), is outside
    // Columns 2 to 5, rows 3 to 7.
    std::unique_ptr<CDesign> copy(source.CopyArea(2, 3, 4, 5));
    ASSERT_EQ(copy->GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(copy->GetSpecialtyStitch(0)->GetX(), 1);
    EXPECT_EQ(copy->GetSpecialtyStitch(0)->GetY(), 1);
    EXPECT_EQ(copy->GetSpecialtyStitch(0)->GetColour(), 1);
    ASSERT_EQ(copy->GetLineObjectCount(), 1);
    CLineObject object;
    copy->GetLineObject(&object, 0);
    EXPECT_EQ(object.GetX(), 0);
    EXPECT_EQ(object.GetY(), 3);
    EXPECT_EQ(object.GetColour(), 3);
    EXPECT_EQ(source.GetSpecialtyStitchCount(), 2);
    EXPECT_EQ(source.GetLineObjectCount(), 2);
}

// More Stitches lists each placed stitch's name once; named with a thread
// chart, only the stitches whose colour has a number in it.
TEST_F(DesignRegionTest, SpecialtyStitchNamesAreCollectedOnceInPlacingOrder)
{
    const auto tent = MakeDiagonalStitch("tent");
    const auto smyrna = MakeDiagonalStitch("smyrna");
    m_document.AllocateGrid(10, 10);
    m_document.SetLastColourIndex(2);
    m_document.GetColourRef(m_document.GetChartName(), 2).SetThreadNumber("DMC", "310");
    m_document.AppendSpecialtyStitch(CPlacedStitch(1, 1, 1, tent.get()), FALSE);
    m_document.AppendSpecialtyStitch(CPlacedStitch(2, 1, 2, smyrna.get()), FALSE);
    m_document.AppendSpecialtyStitch(CPlacedStitch(3, 1, 2, tent.get()), FALSE);
    CStringArray names;
    names.Add("smyrna");
    m_document.CollectSpecialtyStitchNames(&names, CString());
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[1], CString("tent"));
    CStringArray inDmc;
    m_document.CollectSpecialtyStitchNames(&inDmc, "DMC");
    ASSERT_EQ(inDmc.GetSize(), 2);
    EXPECT_EQ(inDmc[0], CString("smyrna"));
    EXPECT_EQ(inDmc[1], CString("tent"));
    CStringArray inAnchor;
    m_document.CollectSpecialtyStitchNames(&inAnchor, "Anchor");
    EXPECT_EQ(inAnchor.GetSize(), 0);
}

TEST_F(DesignRegionTest, RowsAndColumnsMoveTheContent)
{
    struct Case {
        const char* name;
        void (CDesign::*op)(int, int);
        int at, count, width, height;
        // Where the old cell (x, y) is now; false when it is gone.
        bool (*where)(int x, int y, int* nx, int* ny);
    };
    const Case cases[] = {
        {"delete rows 0..1", &CDesign::DeleteRows, 0, 2, 6, 8,
         [](int x, int y, int* nx, int* ny) { *nx = x; *ny = y - 2; return y >= 2; }},
        {"insert columns at 3", &CDesign::InsertColumns, 3, 2, 8, 10,
         [](int x, int y, int* nx, int* ny) { *nx = x < 3 ? x : x + 2; *ny = y; return true; }},
        {"insert rows at 0", &CDesign::InsertRows, 0, 1, 6, 11,
         [](int x, int y, int* nx, int* ny) { *nx = x; *ny = y + 1; return true; }},
        {"delete columns 4..", &CDesign::DeleteColumns, 4, 9, 4, 10,
         [](int x, int y, int* nx, int* ny) { *nx = x; *ny = y; return x < 4; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_document.AllocateGrid(6, 10);
        FillWithMarks(m_document);
        (m_document.*c.op)(c.at, c.count);
        ASSERT_EQ(m_document.GetWidth(), c.width);
        ASSERT_EQ(m_document.GetHeight(), c.height);
        int kept = 0;
        for (int y = 0; y < 10; y++) {
            for (int x = 0; x < 6; x++) {
                int nx, ny;
                if (!c.where(x, y, &nx, &ny))
                    continue;
                EXPECT_EQ(*m_document.GetCellAt(nx, ny), Marked(x, y)) << x << "," << y;
                kept++;
            }
        }
        int stitched = 0;
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++)
                stitched += m_document.GetCellAt(x, y)->IsNotAll(0) ? 1 : 0;
        EXPECT_EQ(stitched, kept) << "new rows and columns are empty";
    }
    // Counts below one and deleting every row change nothing.
    m_document.AllocateGrid(3, 3);
    m_document.DeleteRows(0, 3);
    m_document.InsertColumns(1, 0);
    EXPECT_EQ(m_document.GetWidth(), 3);
    EXPECT_EQ(m_document.GetHeight(), 3);
}

// A 4 x 4 design of marks with an item showing colour 9 over (1, 1) and
// (2, 2), a line down column edge 1 from top to bottom, a line along row
// edge 3 and the mask point (3, 3) outside.
void MakeRowsFixture(CTavelDoc& document)
{
    document.AllocateGrid(4, 4);
    FillWithMarks(document);
    CChart motif;
    motif.AllocateGrid(2, 2);
    motif.SetCellAt(0, 0, CCell(9));
    motif.SetCellAt(1, 1, CCell(9));
    document.AddObject(1, 1, new CObjectChart(motif), 0, 1);
    document.DeleteAllLines();
    document.AddLine(RegionLine(1, 0, 1, 4, 2));
    document.AddLine(RegionLine(0, 3, 2, 3, 3));
    document.CCellMask::Allocate();
    document.CCellMask::Set(3, 3, FALSE);
}

// Drawn on over the item, the design gets a sheet above it holding the 8
// at (0, 3); fixing the item fixes the sheet after it. A row inserted at
// 2 leaves every cell moved as it showed: the 8 one row down, and the
// sheet's place at (0, 3) taking the mark from (0, 2).
TEST_F(DesignRegionTest, RowInsertedUnderAnItemAndASheetKeepsTheMovedCells)
{
    MakeRowsFixture(m_document);
    m_document.SetCellAt(0, 3, CCell(8));
    ASSERT_EQ(m_document.GetObjectCount(), 2);
    m_document.InsertRows(2, 1);
    ASSERT_EQ(m_document.GetHeight(), 5);
    EXPECT_EQ(m_document.GetObjectCount(), 0);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 4; x++) {
            const CCell expected = y == 2                                     ? CCell()
                                   : (x == 1 && y == 1) || (x == 2 && y == 3) ? CCell(9)
                                   : x == 0 && y == 4                         ? CCell(8)
                                                                              : Marked(x, y < 2 ? y : y - 1);
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected) << x << "," << y;
        }
}

TEST_F(DesignRegionTest, RowsAndColumnsMoveItemsLinesAndMaskWithTheirCells)
{
    struct Line {
        int x1, y1, x2, y2, colour;
    };
    CLineSegment line;
    auto linesAre = [&](const std::vector<Line>& expected) {
        ASSERT_EQ(m_document.GetLineCount(), (int)expected.size());
        for (int i = 0; i < (int)expected.size(); i++) {
            m_document.GetLine(&line, i);
            const Line& e = expected[(size_t)i];
            EXPECT_EQ(line.GetStartCell(), CShortPoint(e.x1, e.y1)) << i;
            EXPECT_EQ(line.GetEndCell(), CShortPoint(e.x2, e.y2)) << i;
            EXPECT_EQ(line.GetColour(), e.colour) << i;
        }
    };

    // A row inserted at 2: the item's cells are fixed where they showed,
    // the line down the edge is cut at the new row, and the lines of the
    // lower rows come after those of the upper ones, each band's in their
    // order.
    MakeRowsFixture(m_document);
    m_document.InsertRows(2, 1);
    ASSERT_EQ(m_document.GetHeight(), 5);
    EXPECT_EQ(m_document.GetObjectCount(), 0);
    for (int y = 0; y < 5; y++) {
        for (int x = 0; x < 4; x++) {
            const CCell expected = y == 2                       ? CCell()
                                   : (x == 1 && y == 1) || (x == 2 && y == 3) ? CCell(9)
                                                                               : Marked(x, y < 2 ? y : y - 1);
            EXPECT_EQ(*m_document.GetCellAt(x, y), expected) << x << "," << y;
        }
    }
    linesAre({{1, 0, 1, 2, 2}, {1, 3, 1, 5, 2}, {0, 4, 2, 4, 3}});
    for (int y = 0; y <= 5; y++)
        for (int x = 0; x <= 4; x++)
            EXPECT_EQ(m_document.IsNormal(x, y), !(x == 3 && y == 4)) << "mask " << x << "," << y;

    // Column 1 deleted: the item's cell at (2, 2) moves to (1, 2); the
    // line down edge 1 is the right border of column 0 and stays, the line
    // along edge 3 is cut there, and all that lies past edge 2 is a point
    // of it, which is dropped.
    MakeRowsFixture(m_document);
    m_document.DeleteColumns(1, 1);
    ASSERT_EQ(m_document.GetWidth(), 3);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 3; x++)
            EXPECT_EQ(*m_document.GetCellAt(x, y), x == 1 && y == 2 ? CCell(9) : Marked(x == 0 ? 0 : x + 1, y))
                << x << "," << y;
    linesAre({{1, 0, 1, 4, 2}, {0, 3, 1, 3, 3}});
    EXPECT_FALSE(m_document.IsNormal(2, 3));
    EXPECT_TRUE(m_document.IsNormal(3, 3));
}

// A quarter turn of a design wider than a block of the rows it gathers at
// once (16): every cell lands where the turn puts it, and a cell of three
// quarters has its quarters turned with it.
TEST_F(DesignRegionTest, QuarterTurnOfAWideDesignPlacesEveryCell)
{
    const int W = 19, H = 2;
    m_document.AllocateGrid(W, H);
    FillWithMarks(m_document);
    m_document.SetCellAt(17, 1, CCell(4, 5, 6, 0));
    m_document.Transform(1, 1);
    ASSERT_EQ(m_document.GetWidth(), H);
    ASSERT_EQ(m_document.GetHeight(), W);
    // Anticlockwise: cell (x, y) goes to (y, W - 1 - x), and the top-right
    // quarter to the top left, the top-left one to the bottom left.
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            EXPECT_EQ(*m_document.GetCellAt(y, W - 1 - x), x == 17 && y == 1 ? CCell(5, 0, 4, 6) : Marked(x, y))
                << x << "," << y;
}

// The whole design turned and doubled, and mirrored and doubled: the
// stamp reads the design's own grid, handed to its copy. Turned a quarter
// anticlockwise, cell (x, y) becomes the block of 2 x 2 at (2y, 2(W-1-x));
// mirrored across, the block at (2(W-1-x), 2y).
TEST_F(DesignRegionTest, EnlargedTurnsOfTheWholeDesignPlaceEveryCell)
{
    const int W = 3, H = 2;
    for (const int orientation : {1, 4}) {
        SCOPED_TRACE(testing::Message() << "orientation " << orientation);
        m_document.AllocateGrid(W, H);
        FillWithMarks(m_document);
        m_document.Transform(orientation, 2);
        const bool turned = orientation == 1;
        ASSERT_EQ(m_document.GetWidth(), turned ? 2 * H : 2 * W);
        ASSERT_EQ(m_document.GetHeight(), turned ? 2 * W : 2 * H);
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                const int bx = turned ? 2 * y : 2 * (W - 1 - x), by = turned ? 2 * (W - 1 - x) : 2 * y;
                for (int k = 0; k < 4; k++)
                    EXPECT_EQ(*m_document.GetCellAt(bx + k % 2, by + k / 2), Marked(x, y)) << x << "," << y << "," << k;
            }
    }
}

TEST_F(DesignRegionTest, RowOperationsKeepTheFloatingCopy)
{
    CDesign* floating = new CDesign;
    ReplaceFloatingCopy(floating);
    m_document.AllocateGrid(4, 4);
    m_document.InsertRows(2, 1);
    EXPECT_EQ(GetFloatingCopy(), floating);
}

TEST_F(DesignRegionTest, TransformTurnsMirrorsAndRescales)
{
    const int W = 5, H = 3;
    auto fresh = [&] {
        m_document.AllocateGrid(W, H);
        FillWithMarks(m_document);
        m_document.DeleteAllLines();
        // The top edge of the first cell.
        m_document.AddLine(RegionLine(0, 0, 1, 0));
    };
    CLineSegment line;

    fresh();
    m_document.Transform(2, 1);
    ASSERT_EQ(m_document.GetWidth(), W);
    ASSERT_EQ(m_document.GetHeight(), H);
    EXPECT_EQ(m_document.GetCellAt(W - 1, H - 1)->GetTopLeft(), Marked(0, 0).GetTopLeft());
    EXPECT_EQ(m_document.GetCellAt(0, 0)->GetTopLeft(), Marked(W - 1, H - 1).GetTopLeft());
    ASSERT_EQ(m_document.GetLineCount(), 1);
    m_document.GetLine(&line, 0);
    // The edge stays with its cell: now the bottom edge of the last cell.
    EXPECT_EQ(line.GetStartCell(), CShortPoint(W, H));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(W - 1, H));

    fresh();
    m_document.Transform(1, 1);
    ASSERT_EQ(m_document.GetWidth(), H);
    ASSERT_EQ(m_document.GetHeight(), W);
    // A quarter turn anticlockwise: the top-left cell goes to the bottom-left.
    EXPECT_EQ(m_document.GetCellAt(0, W - 1)->GetTopLeft(), Marked(0, 0).GetTopLeft());
    EXPECT_EQ(m_document.GetCellAt(0, 0)->GetTopLeft(), Marked(W - 1, 0).GetTopLeft());

    fresh();
    m_document.Transform(0, -2);
    EXPECT_EQ(m_document.GetWidth(), 3);
    EXPECT_EQ(m_document.GetHeight(), 2);
    EXPECT_EQ(*m_document.GetCellAt(1, 0), Marked(2, 0));

    fresh();
    m_document.Transform(9, 1);
    EXPECT_EQ(*m_document.GetCellAt(1, 2), Marked(1, 2)) << "unknown codes count as unchanged";
}

// The mask of a 3 x 2 design (4 x 3 points) with points (2, 0), (0, 1)
// and (3, 2) outside goes with the whole design's turn or rescale, its
// points placed as the cells' positions map: doubled, point (x, y) is the
// old point (x / 2, y / 2); turned half about (2, 1) the old (x, y) lands
// on (2 - x, 1 - y); turned a quarter clockwise about (1, 0), on
// (1 - y, x); halved, point (x, y) is the old point (2x, 2y). The points
// nothing lands on are inside. An empty design with its mask all inside
// keeps it so, and is changed where its size changed.
TEST_F(DesignRegionTest, TransformTakesTheMaskWithTheDesign)
{
    struct MaskCase {
        int orientation, scale, columns, rows;
        std::vector<std::pair<int, int>> outside;
    };
    const MaskCase cases[] = {
        {0, 2, 7, 5, {{4, 0}, {5, 0}, {4, 1}, {5, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {6, 4}}},
        {2, 1, 4, 3, {{0, 1}, {2, 0}}},
        {3, 1, 3, 4, {{1, 2}, {0, 0}}},
        {0, -2, 3, 2, {{1, 0}}},
    };
    for (const bool empty : {false, true}) {
        for (const MaskCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "orientation " << c.orientation << ", scale " << c.scale
                                            << (empty ? ", empty" : ""));
            m_document.AllocateGrid(3, 2);
            if (!empty)
                FillWithMarks(m_document);
            m_document.CCellMask::Allocate();
            for (const auto& [x, y] : {std::pair(2, 0), std::pair(0, 1), std::pair(3, 2)})
                if (!empty)
                    m_document.CCellMask::Set(x, y, FALSE);
            m_document.SetChanged(FALSE);
            m_document.Transform(c.orientation, c.scale);
            EXPECT_EQ(m_document.IsChanged(), !empty || c.columns != 4 || c.rows != 3);
            ASSERT_EQ(m_document.GetColumns(), c.columns);
            ASSERT_EQ(m_document.GetRows(), c.rows);
            for (int y = 0; y < c.rows; y++)
                for (int x = 0; x < c.columns; x++) {
                    bool out = false;
                    for (const auto& p : c.outside)
                        out = out || (!empty && p == std::pair(x, y));
                    EXPECT_EQ(m_document.GetValue(x, y), out ? 0 : 3) << x << "," << y;
                }
        }
    }
}

TEST_F(DesignRegionTest, StampingMapsCellsLinesAndCurvesAlike)
{
    CDesign* floating = new CDesign;
    floating->AllocateGrid(2, 1);
    floating->SetCellAt(0, 0, CCell(5, 5, 5, 5));
    floating->AddLine(RegionLine(0, 0, 1, 0));
    CCurve curve;
    curve.Start(CDoublePoint(0, 0), 2);
    curve.AddPoint(CCurvePoint(1.0, 0.0, 1));
    floating->AddCurve(curve);
    ReplaceFloatingCopy(floating);
    m_document.AllocateGrid(10, 10);
    // Mirrored left-right and doubled with the first cell at (6, 2).
    m_document.StampFloatingCopy(6, 2, 4, 2);
    EXPECT_EQ(*m_document.GetCellAt(6, 2), CCell(5, 5, 5, 5));
    EXPECT_EQ(*m_document.GetCellAt(5, 3), CCell(5, 5, 5, 5));
    EXPECT_TRUE(m_document.GetCellAt(4, 2)->IsAll(0));
    EXPECT_TRUE(m_document.GetCellAt(7, 2)->IsAll(0));
    ASSERT_EQ(m_document.GetLineCount(), 1);
    CLineSegment line;
    m_document.GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(7, 2));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(5, 2));
    ASSERT_EQ(m_document.GetCurveCount(), 1);
    CCurve placed;
    m_document.GetCurve(&placed, 0);
    EXPECT_DOUBLE_EQ(placed.GetLastPoint().point.x, 5.0);
}

TEST_F(DesignRegionTest, ResizeKeepsTheTopLeftContent)
{
    m_document.AllocateGrid(4, 3);
    FillWithMarks(m_document);
    m_document.AddLine(RegionLine(1, 1, 3, 1));
    m_document.Resize(6, 5);
    ASSERT_EQ(m_document.GetWidth(), 6);
    ASSERT_EQ(m_document.GetHeight(), 5);
    EXPECT_EQ(*m_document.GetCellAt(3, 2), Marked(3, 2));
    EXPECT_TRUE(m_document.GetCellAt(4, 2)->IsAll(0));
    EXPECT_TRUE(m_document.GetCellAt(0, 3)->IsAll(0));
    EXPECT_EQ(m_document.GetLineCount(), 1);
    m_document.Resize(2, 2);
    EXPECT_EQ(*m_document.GetCellAt(1, 1), Marked(1, 1));
    EXPECT_EQ(m_document.GetLineCount(), 1) << "the line is cut at the new border";
}

TEST_F(DesignRegionTest, CutTakesTheRegionOutOfTheSourceWithItsCurves)
{
    m_document.AllocateGrid(8, 8);
    FillWithMarks(m_document);
    m_document.AddLine(RegionLine(0, 2, 8, 2));
    CCurve inside;
    inside.Start(CDoublePoint(1, 1), 3);
    inside.AddPoint(CCurvePoint(2.5, 2.0, 0));
    inside.AddPoint(CCurvePoint(3, 3, 1));
    CCurve outside;
    outside.Start(CDoublePoint(6, 6), 4);
    outside.AddPoint(CCurvePoint(7, 7, 1));
    m_document.AddCurve(inside);
    m_document.AddCurve(outside);

    CDesign copy;
    copy.CopyRectangle(&m_document, 3, 3, 0, 0, TRUE, FALSE);
    ASSERT_EQ(copy.GetWidth(), 4);
    EXPECT_EQ(*copy.GetCellAt(2, 1), Marked(2, 1));
    EXPECT_TRUE(m_document.GetCellAt(2, 1)->IsAll(0));
    EXPECT_EQ(*m_document.GetCellAt(4, 1), Marked(4, 1));
    EXPECT_EQ(copy.GetCurveCount(), 1);
    EXPECT_EQ(m_document.GetCurveCount(), 1) << "a cut removes the curves it copies";
    CCurve left;
    m_document.GetCurve(&left, 0);
    EXPECT_EQ(left.GetColour(), 4);
    EXPECT_EQ(copy.GetLineCount(), 1);
    ASSERT_EQ(m_document.GetLineCount(), 1);
    CLineSegment line;
    m_document.GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(4, 2)) << "the source keeps the piece outside";
}

TEST_F(DesignRegionTest, CutWithReflectAcrossEmptiesTheMirroredLinesToo)
{
    m_document.AllocateGrid(10, 4);
    m_document.AddLine(RegionLine(0, 1, 2, 1, 1));
    m_document.AddLine(RegionLine(8, 1, 10, 1, 2));
    m_document.AddLine(RegionLine(4, 3, 6, 3, 3));
    CAutoRepeatSettings& settings = m_document.GetAutoRepeatSettings();
    settings.SetReflectAcross(1);
    // The middle of the design, in half cells.
    settings.SetCentreX(10);
    settings.SetCentreY(4);
    CDesign copy;
    copy.CopyRectangle(&m_document, 0, 0, 1, 1, TRUE, FALSE);
    ASSERT_EQ(copy.GetLineCount(), 1);
    CLineSegment line;
    copy.GetLine(&line, 0);
    EXPECT_EQ(line.GetColour(), 1);
    ASSERT_EQ(m_document.GetLineCount(), 1);
    m_document.GetLine(&line, 0);
    EXPECT_EQ(line.GetColour(), 3);
}

TEST_F(DesignRegionTest, CutOverItsOwnMirrorImageCopiesBeforeClearing)
{
    // The rectangle covers a cell and its mirror image across the middle:
    // both must reach the copy although clearing one clears the other.
    m_document.AllocateGrid(4, 1);
    m_document.SetCellAt(0, 0, CCell(1));
    m_document.SetCellAt(3, 0, CCell(2));
    CAutoRepeatSettings& settings = m_document.GetAutoRepeatSettings();
    settings.SetReflectAcross(1);
    settings.SetCentreX(4);
    settings.SetCentreY(1);
    CDesign copy;
    copy.CopyRectangle(&m_document, 0, 0, 3, 0, TRUE, FALSE);
    EXPECT_EQ(copy.GetCellAt(0, 0)->GetTopLeft(), 1);
    EXPECT_EQ(copy.GetCellAt(3, 0)->GetTopLeft(), 2);
    EXPECT_TRUE(m_document.GetCellAt(0, 0)->IsAll(0));
    EXPECT_TRUE(m_document.GetCellAt(3, 0)->IsAll(0));
}

TEST_F(DesignRegionTest, SelectionCopyLeavesCellsOutsideTheShapeEmpty)
{
    m_document.AllocateGrid(6, 6);
    FillWithMarks(m_document);
    // A diamond through the middles of the sides of the 6 x 6 box.
    std::vector<CShortPoint> diamond = {CShortPoint(6, 0), CShortPoint(12, 6), CShortPoint(6, 12),
                                        CShortPoint(0, 6), CShortPoint(6, 0)};
    GetActiveAreaSelection().SetFreehand(diamond, FALSE);
    CDesign copy;
    copy.CopyRectangle(&m_document, 0, 0, 5, 5, FALSE, TRUE);
    EXPECT_TRUE(copy.GetCellAt(0, 0)->IsAll(0));
    EXPECT_TRUE(copy.GetCellAt(5, 5)->IsAll(0));
    EXPECT_EQ(*copy.GetCellAt(2, 2), Marked(2, 2));
    GetActiveAreaSelection().Clear();
}

TEST_F(DesignRegionTest, FreeRegionCopyTakesLaceTalliesOnce)
{
    m_document.SetDesignType(8192);
    m_document.AllocateGrid(10, 10);
    m_document.AddTally(CRotatedRectItem(1, 1, CDoublePoint(3, 3), 0), FALSE);
    CDesign copy;
    copy.CopyActiveFreeRegion(CDoublePoint(5, 5), CDoublePoint(1, 1), FALSE, FALSE, TRUE);
    EXPECT_EQ(copy.GetTallyCount(), 1);
    EXPECT_EQ(m_document.GetTallyCount(), 1);
    CDesign cut;
    cut.CopyActiveFreeRegion(CDoublePoint(1, 1), CDoublePoint(5, 5), TRUE, FALSE, FALSE);
    EXPECT_EQ(cut.GetTallyCount(), 1);
    EXPECT_EQ(m_document.GetTallyCount(), 0);
    // Moved by the box's corner, then by the whole cells of the corner of
    // what the copy holds.
    CDoubleBounds box = cut.GetTally(0).GetBounds();
    EXPECT_NEAR(box.left, 0.5, 1e-9);
    EXPECT_NEAR(box.top, 0.5, 1e-9);
}

TEST_F(DesignRegionTest, SelectionCopyTakesTheSelectionsBounds)
{
    m_document.AllocateGrid(10, 10);
    FillWithMarks(m_document);
    GetActiveAreaSelection().SetRectangle(2, 3, 4, 5, FALSE);
    CDesign copy;
    copy.CopyRectangle(&m_document, 0, 0, 9, 9, FALSE, TRUE);
    EXPECT_EQ(copy.GetWidth(), 3);
    EXPECT_EQ(copy.GetHeight(), 3);
    EXPECT_EQ(*copy.GetCellAt(0, 0), Marked(2, 3));
    // A freehand outline's box, from half cells 4..13 by 6..12.
    std::vector<CShortPoint> outline = {CShortPoint(4, 6), CShortPoint(13, 6), CShortPoint(13, 12),
                                        CShortPoint(4, 12)};
    GetActiveAreaSelection().SetFreehand(outline, FALSE);
    CDesign freehand;
    freehand.CopyRectangle(&m_document, 0, 0, 9, 9, FALSE, TRUE);
    EXPECT_EQ(freehand.GetWidth(), 5);
    EXPECT_EQ(freehand.GetHeight(), 4);
    EXPECT_EQ(*freehand.GetCellAt(0, 0), Marked(2, 3));
    GetActiveAreaSelection().Clear();
}

TEST_F(DesignRegionTest, FreehandFreeRegionCopyTakesTheOutlinesBox)
{
    m_document.AllocateGrid(10, 10);
    m_document.AddLine(RegionLine(3, 3, 4, 3));
    SetFreehandOutline({CDoublePoint(2, 2), CDoublePoint(5, 2), CDoublePoint(5, 4), CDoublePoint(2, 4)});
    CDesign copy;
    copy.CopyActiveFreeRegion(CDoublePoint(0, 0), CDoublePoint(10, 10), FALSE, TRUE, TRUE);
    ClearFreehandOutline();
    ASSERT_EQ(copy.GetLineCount(), 1);
    CLineSegment line;
    copy.GetLine(&line, 0);
    EXPECT_EQ(line.GetStartCell(), CShortPoint(1, 1));
    EXPECT_EQ(line.GetEndCell(), CShortPoint(2, 1));
}
