// The items layer of the active document's design: deleting specialty
// stitches at a pixel of the view through every item, and the idle grid
// update while a work area is edited.
#include "chart/chart_item.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include "support/sample_stitches.h"
#include "view/view_fixture.h"

namespace {

CObjectChart* LayerItem(int width, int height)
{
    CChart chart;
    chart.AllocateGrid(width, height);
    return new CObjectChart(chart);
}

} // namespace

using ItemsLayerDocumentTest = ViewFixture;

TEST_F(ItemsLayerDocumentTest, StitchesInsideItemsAreDeletedWhereTheyAreSeen)
{
    // Cells are 10 pixels from the view's origin.
    auto definition = MakeDiagonalStitch("diagonal");
    doc->CChart::AppendSpecialtyStitch(CPlacedStitch(0, 0, 1, definition.get()), FALSE);
    CObjectChart* item = LayerItem(3, 3);
    item->AppendSpecialtyStitch(CPlacedStitch(1, 1, 2, definition.get()), FALSE);
    doc->AddObject(3, 2, item, 0, 1);
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 2);
    Canvas canvas(200, 200);
    Section section(canvas);

    // The item's stitch lies in design cell (4, 3): its diagonal runs from
    // pixel (40, 30) to (50, 40). At its own item cell (1, 1), pixels
    // (10, 10) to (20, 20), the base's stitch is not hit either.
    EXPECT_EQ(doc->DeleteSpecialtyStitchAt(15, 15), -1);
    EXPECT_EQ(item->GetSpecialtyStitchCount(), 1);
    doc->SetChanged(FALSE);
    EXPECT_EQ(doc->DeleteSpecialtyStitchAt(45, 35), 1);
    EXPECT_EQ(item->GetSpecialtyStitchCount(), 0);
    EXPECT_EQ(doc->CChart::GetSpecialtyStitchCount(), 1);
    EXPECT_TRUE(doc->IsChanged());

    // The base is asked at the pixel itself.
    EXPECT_EQ(doc->DeleteSpecialtyStitchAt(5, 5), 0);
    EXPECT_EQ(doc->GetSpecialtyStitchCount(), 0);
}

TEST_F(ItemsLayerDocumentTest, AWorkAreaKeepsItsGridWhenItemsReachOutside)
{
    for (BOOL workArea : {TRUE, FALSE}) {
        doc->FixAllObjects();
        doc->AllocateGrid(20, 20);
        if (workArea)
            doc->SetWorkArea(2, 2, 7, 7);
        const int width = doc->GetWidth(), height = doc->GetHeight();
        doc->AddObject(width - 1, height - 1, LayerItem(3, 2), 0, 1);
        doc->FitGridToContent();
        EXPECT_EQ(doc->GetWidth(), workArea ? width : width + 2) << workArea;
        EXPECT_EQ(doc->GetHeight(), workArea ? height : height + 1) << workArea;
        if (workArea)
            doc->ResetWorkArea();
    }
}
