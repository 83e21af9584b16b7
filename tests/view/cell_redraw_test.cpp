// A cell redrawn on its own, as the mask tools redraw the cells they put in
// or out of the mask: its block shows what a paint of the whole window
// shows there, and the cells around it keep their pixels.
#include "view_frame_fixture.h"

#include "chart/cell.h"
#include "platform/windows/window_dc.h"

using CellRedrawTest = ViewFrameTest;

namespace {

// The pixels of the two pictures that differ in x, y from 0 up to the
// bounds, the first few reported.
int Differences(const WindowImage& actual, const WindowImage& expected, int width, int height)
{
    int wrong = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (actual.At(x, y) != expected.At(x, y) && ++wrong <= 5)
                ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << actual.At(x, y) << " not "
                              << expected.At(x, y);
    return wrong;
}

} // namespace

// The linen weave, 36 x 33 texture pixels for 2 x 2 cells, is drawn under
// each cell inside a mask from its top-left 18 x 16 pixels, so that at 16
// pixels a cell its rows come one to one. At the left edge (texture column
// 0) the hole between the threads takes texture rows 0, 1 and 15: the
// hole lies at the cell's corner (texture pixel centres 0.5 / 16.5 and
// 1.5 / 16.5 of a cell from its top, 0.5 / 16.5 from its bottom, each
// with 0.5 / 18 across, closer than 0.12 of a cell), drawn in the first
// shade from the grid colour (black) to the fabric colour (white), 255 /
// 12; the thread there is at its brightest, the fabric colour itself.
TEST_F(CellRedrawTest, FabricUnderACellRedrawnAloneIsTheWeaveTheRightWayUp)
{
    constexpr COLORREF kHole = RGB(21, 21, 21);
    // The shades are made from these colours, the texture's own pixels
    // from the screen palette's.
    SetPaletteColourRgb(-6, 255, 255, 255);
    SetPaletteColourRgb(-3, 0, 0, 0);
    view->SetDisplayType(0);
    view->SetBackstitchDisplayType(0);
    view->SetFabricType(3);
    doc->CCellMask::Allocate();
    doc->CCellMask::Set(19, 19, FALSE);
    Show(16, 0, 0);
    WindowImage painted = Paint();
    // Cell (2, 1): pixels 32..47 x 16..31.
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(painted.At(32, 16 + y), y <= 1 || y == 15 ? kHole : kWhite) << "painted, row " << y;
    // Painted over in another colour first, then redrawn alone.
    {
        CClientDC dc(view);
        CRect block(32, 16, 48, 32);
        dc.FillSolidRect(&block, kBlue);
    }
    CCell empty;
    view->RedrawCell(2, 1, &empty);
    WindowImage redrawn = CaptureWindow(view->m_hWnd);
    for (int y = 0; y < 16; ++y)
        EXPECT_EQ(redrawn.At(32, 16 + y), y <= 1 || y == 15 ? kHole : kWhite) << "redrawn, row " << y;
    EXPECT_EQ(Differences(redrawn, painted, 96, 64), 0);
}

// A cell emptied, or taken out of the mask, and redrawn alone among
// stitched cells: the window then shows what a paint of the whole window
// shows. The outside colour of the crosses style is the heavy grid colour
// (black), that of blocks the fabric's. A cell drawn with its background
// but not in full (no grid) covers its image's pixels alone.
TEST_F(CellRedrawTest, ACellRedrawnAloneShowsWhatAPaintShowsAroundIt)
{
    SetPaletteColourRgb(-6, 255, 255, 255);
    SetPaletteColourRgb(-3, 0, 0, 0);
    const struct {
        int style, fabric;
        bool leaves;   // the cell leaves the mask
        bool stitched; // and keeps its stitch, else it is emptied
        bool full;
    } cases[] = {
        {1, 0, false, false, true}, {1, 0, false, false, false}, {1, 0, true, true, true},
        {0, 0, false, false, true}, {0, 0, true, false, true},   {0, 3, false, false, true},
        {0, 3, true, false, true},  {0, 3, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " fabric " << c.fabric
                                        << (c.leaves ? " leaving the mask" : "")
                                        << (c.stitched ? " stitched" : " emptied") << (c.full ? "" : " not full"));
        MakeDesign(20, 20);
        for (int column = 1; column <= 3; ++column)
            for (int row = 0; row <= 2; ++row)
                doc->SetCellAt(column, row, CCell(1));
        doc->CCellMask::Allocate();
        doc->CCellMask::Set(19, 19, FALSE);
        view->SetDisplayType(c.style);
        view->SetBackstitchDisplayType(c.style);
        view->SetFabricType(c.fabric);
        Show(10, 0, 0);
        Paint();
        if (c.leaves)
            doc->CCellMask::Set(2, 1, FALSE);
        if (!c.stitched)
            doc->SetCellAt(2, 1, CCell());
        view->DrawCell(2, 1, doc->GetCellAt(2, 1), TRUE, c.full);
        WindowImage redrawn = CaptureWindow(view->m_hWnd);
        EXPECT_EQ(Differences(redrawn, Paint(), 50, 50), 0);
    }
}
