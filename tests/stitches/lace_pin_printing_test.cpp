// Printed pins of bobbin-lace sections take the document's print colour.
#include "printing/output_device.h"
#include "stitches/lace_grid_rectangular.h"

#include "view/view_fixture.h"

namespace {

constexpr COLORREF kPrintGreen = RGB(0, 150, 0);

class LacePinPrintingTest : public ViewFixture {};

} // namespace

TEST_F(LacePinPrintingTest, PinsArePrintedInThePrintColour)
{
    // A 4 x 2 section at the origin, its pins 6 units wide at 20 units a
    // cell, on a page that starts one cell above and left of it.
    doc->GetPrintOptions().SetPrintColour(kPrintGreen);
    Canvas canvas(200, 200);
    COutputDevice device(&canvas.dc);
    const CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 2);
    grid.Print(&device, 6, 20, 20, -1, 10, -1, 10, -1);
    EXPECT_GT(canvas.Count(kPrintGreen), 0);
    EXPECT_EQ(canvas.Count(kPrintGreen), canvas.Inked());
    // The pin at (0, 0) lies at (20, 20) on the page.
    EXPECT_EQ(canvas.At(20, 20), kPrintGreen);
}
