#include "view_fixture.h"

#include "view/stroke_cells.h"

#include <utility>
#include <vector>

using TavelViewTest = ViewFixture;

TEST_F(TavelViewTest, PixelToCellRoundsDownAndHalfCellsTruncate)
{
    Place(10, 0, 0);
    EXPECT_EQ(view->PixelToCellX(-1), -1);
    EXPECT_EQ(view->PixelToCellX(0), 0);
    EXPECT_EQ(view->PixelToCellX(19), 1);
    EXPECT_EQ(view->PixelToHalfCellX(-1), 0);
    EXPECT_EQ(view->PixelToHalfCellX(15), 3);
    Place(10, 3, -1);
    EXPECT_EQ(view->PixelToCellX(25), 5);
    EXPECT_EQ(view->PixelToCellY(25), 1);
    EXPECT_EQ(view->PixelToHalfCellY(25), 3);
    EXPECT_EQ(view->CellToPixelX(5), 20);
    EXPECT_EQ(view->CellToPixelY(0), 10);
    EXPECT_EQ(view->HalfCellToPixelX(7), 5);
    EXPECT_EQ(view->HalfCellToPixelY(-1), 5);
}

// Knitting charts show cells taller or wider than square: every row
// conversion must use the cell height and every column one the width.
TEST_F(TavelViewTest, NonSquareCellsConvertRowsByHeightAndColumnsByWidth)
{
    Place(10, 1, 2);
    view->SetCellHeight(16);
    // Columns: 10 pixels a cell, from column 1.
    EXPECT_EQ(view->PixelToCellX(25), 3);
    EXPECT_EQ(view->PixelToHalfCellX(25), 7);  // 50 / 10 = 5, + 2
    EXPECT_EQ(view->HalfCellToPixelX(7), 25);
    EXPECT_EQ(view->CellToPixelX(3), 20);
    // Rows: 16 pixels a cell, from row 2.
    EXPECT_EQ(view->PixelToCellY(25), 3);
    EXPECT_EQ(view->PixelToHalfCellY(25), 7);  // 50 / 16 = 3, + 4
    EXPECT_EQ(view->PixelToHalfCellY(47), 9);  // 94 / 16 = 5, + 4
    EXPECT_EQ(view->HalfCellToPixelY(7), 24);  // 3 x 16 / 2
    EXPECT_EQ(view->CellToPixelY(3), 16);
    EXPECT_EQ(view->PixelToUnitsY(8, 10.0), 25);  // 8 x 10 / 16 + 20
    EXPECT_EQ(view->PixelToUnitsX(8, 10.0), 18);  // 8 x 10 / 10 + 10
}

TEST_F(TavelViewTest, DesignPointsAndUnits)
{
    Place(10, 2, 0);
    CShortPoint pixel;
    // (1.93 - 2) x 10 = -0.7; + 0.5 truncates to 0.
    view->DesignPointToPixel(&pixel, CDoublePoint(1.93, 0.26));
    EXPECT_EQ(pixel.x, 0);
    EXPECT_EQ(pixel.y, 3);
    view->DesignCoordsToPixel(&pixel, 1.5, -1.5);
    EXPECT_EQ(pixel.x, -4);
    EXPECT_EQ(pixel.y, -14);
    EXPECT_EQ(view->DesignXToPixel(1.93), 0);
    CDoublePoint point;
    view->PixelToDesignPoint(&point, CShortPoint(15, 5));
    EXPECT_DOUBLE_EQ(point.x, 3.5);
    EXPECT_DOUBLE_EQ(point.y, 0.5);
    // 25 px at 4 units per cell: 25 x 4 / 10 + 8 = 18; -25: -10 + 8 = -2.
    EXPECT_EQ(view->PixelToUnitsX(25, 4.0), 18);
    EXPECT_EQ(view->PixelToUnitsX(-25, 4.0), -2);
    EXPECT_EQ(view->PixelToUnitsY(-5, 1.0), -1);
    EXPECT_EQ(view->UnitsToPixelX(9, 4.0), 3);
    EXPECT_EQ(view->UnitsToPixelX(7, 4.0), -3);
    int x = 0, y = 0;
    view->AddCellCentreOffset(&x, &y, TRUE);
    EXPECT_EQ(x, 2);
    view->AddCellCentreOffset(&x, &y, FALSE);
    EXPECT_EQ(y, 7);
}

TEST_F(TavelViewTest, PageLayoutsClampToThePage)
{
    doc->SetDesignType(0x4000);
    // A layout's grid is its printer's page; this one is 20 millimetres.
    doc->AllocateGrid(20, 20);
    Place(10, 0, 0);
    EXPECT_EQ(view->PixelToCellX(-5), 0);
    EXPECT_EQ(view->PixelToCellX(1000), 19);
    EXPECT_EQ(view->PixelToHalfCellX(1000), 39);
    // 20 cells of 2 units: 40 or more becomes 39 before rounding.
    EXPECT_EQ(view->PixelToUnitsX(1000, 2.0), 39);
    EXPECT_EQ(view->PixelToUnitsX(-30, 2.0), 0);
    EXPECT_TRUE(view->IsPixelInDesign(-100, -100));
}

TEST_F(TavelViewTest, VisibleDesignRectGrowsAtEdgesInView)
{
    // All of the 20 x 20 design fits: every edge is in view.
    Place(5, -1, -1);
    short rect[4];
    view->GetVisibleDesignRect(rect);
    EXPECT_EQ(rect[0], 5 - 3);
    EXPECT_EQ(rect[1], 5 - 3);
    EXPECT_EQ(rect[2], 105 + 3);
    EXPECT_EQ(rect[3], 105 + 3);
    // Scrolled into the middle: no edge in view.
    Place(20, 5, 5);
    view->UpdateVisibleCells(100, 100);
    view->GetVisibleDesignRect(rect);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[1], 0);
    EXPECT_EQ(rect[2], 100);
    EXPECT_EQ(rect[3], 100);
    // Long stitch designs grow by a further half cell.
    doc->SetDesignType(0x40000);
    Place(10, 0, 0);
    view->GetVisibleDesignRect(rect);
    EXPECT_EQ(rect[0], -8);
    EXPECT_EQ(rect[2], 208);
}

TEST_F(TavelViewTest, PixelInDesignUsesTheVisibleCells)
{
    Place(10, -2, 0);
    EXPECT_FALSE(view->IsPixelInDesign(-1, 5));
    EXPECT_TRUE(view->IsPixelInDesign(25, 5));
    EXPECT_FALSE(view->IsPixelInDesign(220, 5));
}

TEST_F(TavelViewTest, CellSizeStaysPositiveAndPositionsRoundTrip)
{
    view->SetCellWidth(0);
    EXPECT_EQ(view->GetCellWidth(), 1);
    ViewPosition position{12, 14, -1, 3};
    view->SetViewPosition(position);
    ViewPosition out;
    EXPECT_EQ(*view->GetViewPosition(&out), position);
    EXPECT_TRUE(view->IsInitialised());
    doc->SetDesignType(0x800000);
    view->SetCellWidth(9);
    EXPECT_EQ(view->GetCellWidth(), 1);
}

TEST_F(TavelViewTest, ActiveViewAndDisplaySwitches)
{
    EXPECT_EQ(GetActiveView(), view.get());
    {
        CTavelView second;
        EXPECT_EQ(GetActiveView(), view.get());
    }
    EXPECT_TRUE(AreAnnotationsShown());
    ClearFullRepaintRequest();
    SetAnnotationsShown(TRUE);
    EXPECT_FALSE(IsFullRepaintRequested());
    SetAnnotationsShown(FALSE);
    EXPECT_TRUE(IsFullRepaintRequested());
    EXPECT_FALSE(AreAnnotationsShown());
    SetAnnotationsShown(TRUE);

    view->SetFabricType(3);
    view->SetBackstitchDisplayType(2);
    EXPECT_EQ(view->GetBackstitchDisplayType(), 2);
    EXPECT_EQ(view->GetFabricType(), 0);
}

TEST(StrokeCellsTest, OneCellPerStepAlongTheLongerAxis)
{
    struct Case {
        int c1, r1, c2, r2;
        std::vector<std::pair<int, int>> cells;
    };
    // From the smaller end to the larger; the other coordinate is start +
    // step x difference / steps in integers.
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
        {5, 5, 4, 8, {{5, 5}, {5, 6}, {5, 7}, {4, 8}}},
        {2, 2, 4, 4, {{2, 2}, {3, 3}, {4, 4}}},
        {1, -1, 1, -4, {{1, -4}, {1, -3}, {1, -2}, {1, -1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const CIntPoint& p : CellsAlongStroke(c.c1, c.r1, c.c2, c.r2))
            got.emplace_back(p.x, p.y);
        EXPECT_EQ(got, c.cells) << c.c1 << "," << c.r1 << " to " << c.c2 << "," << c.r2;
    }
}
