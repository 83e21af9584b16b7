// What the paint draws over the cells: ruler guides, the area selection's
// shading and the mount, on a 20 x 20 design at 10 pixels a cell from cell
// (0, 0), so that cell (c, r) covers pixels 10c..10c+9, 10r..10r+9.
#include "view_frame_fixture.h"

#include "foundation/program_settings.h"
#include "tools/area_selection.h"

namespace {

constexpr COLORREF kGuide = RGB(255, 0, 0);
constexpr COLORREF kMount = RGB(0, 200, 0);

} // namespace

using ViewOverlayTest = ViewFrameTest;

TEST_F(ViewOverlayTest, RulerGuidesCrossTheVisibleDesign)
{
    int shown = GetRulerShowGuides();
    SetRulerShowGuides(1);
    // Vertical guides at x positions (direction 1), one on the left edge;
    // a horizontal one half way down row 2.
    doc->GetRulerGuides().AddGuide(1, 3.0);
    doc->GetRulerGuides().AddGuide(1, 0.0);
    doc->GetRulerGuides().AddGuide(0, 2.5);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(30, 5), kGuide);
    EXPECT_EQ(image.At(30, 150), kGuide);
    EXPECT_EQ(image.At(0, 150), kGuide);
    EXPECT_EQ(image.At(150, 25), kGuide);
    EXPECT_NE(image.At(31, 150), kGuide);
    // Scrolled five columns on, the guide at 3 lies left of the window and
    // the one at 0 with it; the horizontal one stays.
    Show(10, 5, 0);
    image = Paint();
    for (int x = 0; x < 60; ++x)
        EXPECT_NE(image.At(x, 150), kGuide) << x;
    EXPECT_EQ(image.At(100, 25), kGuide);
    // The setting off: none.
    SetRulerShowGuides(0);
    image = Paint();
    EXPECT_NE(image.At(100, 25), kGuide);
    SetRulerShowGuides(shown);
}

TEST_F(ViewOverlayTest, TheAreaSelectionShadesWhatLiesOutsideIt)
{
    Show(10, 0, 0);
    struct Case {
        BOOL invert;
        COLORREF outside, inside;
    };
    // Cells 2..4 both ways; white cell interiors show black where shaded.
    const Case cases[] = {{FALSE, kBlack, kWhite}, {TRUE, kWhite, kBlack}};
    for (const Case& c : cases) {
        GetActiveAreaSelection().SetRectangle(2, 2, 4, 4, c.invert);
        WindowImage image = Paint();
        EXPECT_EQ(image.At(5, 5), c.outside) << c.invert;
        EXPECT_EQ(image.At(65, 35), c.outside) << c.invert;
        EXPECT_EQ(image.At(35, 35), c.inside) << c.invert;
        EXPECT_EQ(image.At(45, 45), c.inside) << c.invert;
    }
    GetActiveAreaSelection().Clear();
    WindowImage image = Paint();
    EXPECT_EQ(image.At(5, 5), kWhite);
}

TEST_F(ViewOverlayTest, TheMountCoversTheBoardAroundItsOpening)
{
    // 14 stitches an inch (the default count): 10/14 inch is 100 pixels at
    // 10 pixels a cell, 5/14 inch 50. Centred on the 20 x 20 grid, (100,
    // 100): the board spans 50..150, the opening 75..125.
    CFramingSettings& framing = doc->GetFramingSettings();
    framing.SetMountWidth(10.0 / 14);
    framing.SetMountHeight(10.0 / 14);
    framing.SetApertureWidth(5.0 / 14);
    framing.SetApertureHeight(5.0 / 14);
    framing.SetMountColour(kMount);
    framing.SetShowMount(TRUE);
    Show(10, 0, 0);
    WindowImage image = Paint();
    EXPECT_EQ(image.At(51, 100), kMount);
    EXPECT_EQ(image.At(148, 100), kMount);
    EXPECT_EQ(image.At(100, 60), kMount);
    // The pen outlines both edges.
    EXPECT_EQ(image.At(150, 100), kMount);
    EXPECT_EQ(image.At(75, 100), kMount);
    EXPECT_NE(image.At(45, 100), kMount);
    EXPECT_NE(image.At(155, 100), kMount);
    EXPECT_NE(image.At(100, 100), kMount);
    EXPECT_NE(image.At(78, 78), kMount);
    // An oval opening of the same size leaves the square's corners covered.
    framing.SetApertureShape(1);
    image = Paint();
    EXPECT_EQ(image.At(78, 78), kMount);
    EXPECT_NE(image.At(100, 100), kMount);
    EXPECT_NE(image.At(100, 80), kMount);
    // Sizes not set: no mount.
    framing.SetMountWidth(-1.0);
    image = Paint();
    EXPECT_NE(image.At(51, 100), kMount);
    framing.SetShowMount(FALSE);
}
