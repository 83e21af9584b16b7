// The view's program-wide switches, its display types and fabric, and the
// perforation mask.
#include "view_fixture.h"

#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "view/fabric_types.h"
#include "view/perforation_mask.h"

using ViewStateTest = ViewFixture;

TEST_F(ViewStateTest, FabricTypeCodesAndSettings)
{
    SetLastValidFabric(0);
    CFabricBackground fabric;
    // -1 is the last fabric that was not "None", Aida when there was none.
    fabric.SetFabricType(GetLastFabricTypeCode(), TRUE);
    EXPECT_EQ(fabric.GetFabricType(), 1);
    EXPECT_EQ(GetFabricTypeSetting(), 1);
    EXPECT_EQ(GetLastValidFabric(), 1);
    fabric.SetFabricType(5, TRUE);
    fabric.SetFabricType(0, TRUE);
    EXPECT_EQ(GetFabricTypeSetting(), 0);
    EXPECT_EQ(GetLastValidFabric(), 5);
    EXPECT_STREQ(GetFabricTypeName(8), "Evenweave over 2");
    // Designs without a stitch-style choice never show a fabric.
    doc->SetDesignType(2);
    view->SetFabricType(3);
    EXPECT_EQ(view->GetFabricType(), 0);
}

TEST_F(ViewStateTest, DisplayTypesStepToTheNextAllowedOne)
{
    // Type 7 is never allowed and 8 only for long stitch: 7 moves to 0.
    view->SetDisplayType(7);
    EXPECT_EQ(view->GetDisplayType(), 0);
    EXPECT_EQ(GetDisplayTypeSetting(), 0);
    // Crochet has no type 0; strokes (3) only cross stitch and needlepoint.
    doc->SetDesignType(64);
    view->SetDisplayType(0);
    EXPECT_EQ(view->GetDisplayType(), 1);
    doc->SetDesignType(4);
    view->SetDisplayType(3);
    EXPECT_EQ(view->GetDisplayType(), 4);
    // A non-zero type switches the fabric off.
    doc->SetDesignType(1);
    view->SetDisplayType(0);
    view->SetFabricType(2);
    view->SetDisplayType(1);
    EXPECT_EQ(view->GetFabricType(), 0);
}

TEST_F(ViewStateTest, CellsKeepTheFabricAspectAsTheDocumentChooses)
{
    // Knitting counts 7.5 across and 10 down: a 20-pixel cell is 15 high
    // with the rectangular aspect, square without it; cross stitch always
    // square.
    struct Case {
        int type;
        int rectangular;
        int height;
    };
    const Case cases[] = {{2, 1, 15}, {2, 0, 20}, {64, 1, 20}, {1, 1, 20}};
    for (const Case& c : cases) {
        doc->SetDesignType(c.type);
        doc->SetRectangularAspect(c.rectangular);
        view->SetCellWidth(20);
        view->FitCellHeightToAspect();
        EXPECT_EQ(view->GetCellHeight(), c.height) << c.type << " " << c.rectangular;
    }
    doc->SetDesignType(1);
}

TEST_F(ViewStateTest, AlternateGridFollowsTheDesignType)
{
    SetAlternateGrid(FALSE);
    doc->SetDesignType(0x40000);
    EXPECT_TRUE(IsAlternateGrid());
    SetAlternateGrid(TRUE);
    doc->SetDesignType(4096);
    EXPECT_FALSE(IsAlternateGrid());
    doc->SetDesignType(1);
    EXPECT_TRUE(IsAlternateGrid());
    SetAlternateGrid(FALSE);
}

TEST_F(ViewStateTest, PerforationMaskModes)
{
    // 20 x 20 cells: 21 x 21 grid points.
    CPerforationMask mask;
    EXPECT_EQ(mask.Build(1), 21 * 21);
    EXPECT_FALSE(mask.Test(21, 0));
    EXPECT_FALSE(mask.Test(-1, 0));
    // A closed square outline from (2, 2) to (6, 6) (half cells x 2).
    auto line = [&](int x1, int y1, int x2, int y2) {
        doc->CChart::AddLine(CLineSegment(CShortPoint((short)(2 * x1), (short)(2 * y1)),
                                          CShortPoint((short)(2 * x2), (short)(2 * y2)), 1, FALSE));
    };
    line(2, 2, 6, 2);
    line(6, 2, 6, 6);
    line(6, 6, 2, 6);
    line(2, 6, 2, 2);
    // Used holes: the four corners.
    EXPECT_EQ(mask.Build(2), 4);
    EXPECT_TRUE(mask.Test(6, 2));
    // The shape: the whole enclosed square.
    EXPECT_EQ(mask.Build(3), 25);
    EXPECT_TRUE(mask.Test(4, 4));
    EXPECT_FALSE(mask.Test(7, 4));
    EXPECT_EQ(mask.Build(4), 0);
}

// Two level bars, (2, 2)-(4, 2) and (2, 6)-(4, 6): the rows fill each bar
// to 3 points, then the columns x = 2..4 fill from y = 2 to 6, so the
// shape is the 3 x 5 block of 15 points (counted by hand).
TEST_F(ViewStateTest, PerforationShapeFillsAlongRowsAndColumns)
{
    for (int y : {2, 6})
        doc->CChart::AddLine(CLineSegment(CShortPoint(4, (short)(2 * y)), CShortPoint(8, (short)(2 * y)), 1, FALSE));
    CPerforationMask mask;
    EXPECT_EQ(mask.Build(2), 4);
    EXPECT_EQ(mask.Build(3), 15);
    EXPECT_TRUE(mask.Test(3, 4));
    EXPECT_FALSE(mask.Test(5, 4));
    EXPECT_FALSE(mask.Test(3, 7));
}
