// Actual Size shows a cell as large as a stitch on the fabric: the
// screen's dots an inch (96 on a view without a window) over the fabric's
// count, each way on its own and rounded to the nearest pixel. By hand:
// 96 / 14 = 6.86 -> 7, 96 / 11 = 8.73 -> 9, 96 / 16 = 6, 96 / 18 = 5.33 -> 5.
#include "printsettings/print_options.h"
#include "view_fixture.h"

using ActualSizeZoomTest = ViewFixture;

TEST_F(ActualSizeZoomTest, CellsAreTheFabricsStitchesRoundedToTheNearestPixel)
{
    struct Case {
        double across, down;
        int width, height;
    };
    const Case cases[] = {{14, 14, 7, 7}, {14, 11, 7, 9}, {16, 18, 6, 5}};
    for (const Case& c : cases) {
        doc->GetPrintOptions().SetFabricCountAcross(c.across);
        doc->GetPrintOptions().SetFabricCountDown(c.down);
        view->SetCellWidth(20);
        view->SetCellHeight(20);
        view->ZoomToActualSize();
        EXPECT_EQ(view->GetCellWidth(), c.width) << c.across << " x " << c.down;
        EXPECT_EQ(view->GetCellHeight(), c.height) << c.across << " x " << c.down;
    }
}
