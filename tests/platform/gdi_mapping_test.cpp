/*
 * Checks how a device context turns logical coordinates into device pixels under fixed, isotropic
 * and anisotropic mapping modes. Each test works on its own small canvas and compares converted
 * points, sizes or drawn pixels with numbers worked out beforehand. A scalable mode is selected
 * before its extents, because the fixed modes ignore attempts to set them.
 */
#include <gtest/gtest.h>

#include "gdi_canvas.h"

namespace {

TEST(GdiMapping, AnisotropicMapsAsLPtoDPSays)
{
    GdiCanvas canvas(20, 20);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(10, 20);
    dc.SetWindowExt(100, 50);
    dc.SetViewportOrg(2, 3);
    dc.SetViewportExt(20, -10);
    struct Case {
        POINT logical, device;
    } cases[] = {{{10, 20}, {2, 3}}, {{110, 20}, {22, 3}}, {{10, 70}, {2, -7}}, {{60, 0}, {12, 7}}, {{35, 45}, {7, -2}}};
    // Device = (logical - window origin) * viewport extent / window extent + viewport origin. For
    // (60, 0), x is 50 * 20 / 100 + 2 = 12 and y is -20 * -10 / 50 + 3 = 7. Every case divides
    // evenly, so DPtoLP must give back the exact starting point.
    for (const Case& c : cases) {
        POINT p = c.logical;
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, c.device.x);
        EXPECT_EQ(p.y, c.device.y);
        dc.DPtoLP(&p);
        EXPECT_EQ(p.x, c.logical.x);
        EXPECT_EQ(p.y, c.logical.y);
    }
    // Drawing lands where LPtoDP says: a pixel at logical (60, 0).
    dc.SetPixel(60, 0, RGB(255, 0, 0));
    // The origins outlive a change of mode, so they are zeroed as well; only then does
    // GetPixel(12, 7) address that device pixel.
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(dc.GetPixel(12, 7), RGB(255, 0, 0));
}

TEST(GdiMapping, FillRectScalesWithTheMapping)
{
    GdiCanvas canvas(8, 4);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    // Doubled, this covers device columns 2 to 5 and rows 0 to 1, since the right and bottom edges
    // are exclusive.
    CRect r(1, 0, 3, 1);
    dc.FillSolidRect(&r, RGB(0, 0, 0));
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{"..####..", "..####..", "........", "........"}));
}

TEST(GdiMapping, MetricModesGrowUpwardsAtTheDeviceResolution)
{
    GdiCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    struct Case {
        int mode;
        int units;  // one inch in logical units
    } cases[] = {{MM_LOMETRIC, 254}, {MM_HIMETRIC, 2540}, {MM_LOENGLISH, 100}, {MM_HIENGLISH, 1000}, {MM_TWIPS, 1440}};
    for (const Case& c : cases) {
        dc.SetMapMode(c.mode);
        // For MM_LOMETRIC, 254 tenths of a millimetre are one inch, hence 96 pixels; y comes out
        // negative because these modes count upwards.
        POINT p{c.units, c.units};
        dc.LPtoDP(&p);
        EXPECT_EQ(p.x, 96) << c.mode;
        EXPECT_EQ(p.y, -96) << c.mode;
        // Extents cannot be changed in the fixed modes.
        CSize before = dc.GetWindowExt();
        dc.SetWindowExt(1, 1);
        EXPECT_EQ(dc.GetWindowExt(), before);
    }
    dc.SetMapMode(MM_TEXT);
}

TEST(GdiMapping, IsotropicKeepsUnitsSquare)
{
    GdiCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ISOTROPIC);
    // The window extent goes in first, as the viewport is fitted to it. The scales would be
    // 200/100 and 50/100; both axes take 1/2.
    dc.SetWindowExt(100, 100);
    dc.SetViewportExt(200, 50);  // the smaller scale wins
    POINT p{100, 100};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 50);
    EXPECT_EQ(p.y, 50);
    CSize size(10, 10);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(5, 5));
}

TEST(GdiMapping, OffsetsMoveOrigins)
{
    GdiCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetViewportOrg(1, 1);
    EXPECT_EQ(dc.OffsetViewportOrg(2, 3), CPoint(1, 1));
    // The viewport origin is now (3, 4) and the window origin (1, 1), so logical 0 maps to 0 - 1 +
    // 3 = 2 and 0 - 1 + 4 = 3.
    dc.OffsetWindowOrg(1, 1);
    POINT p{0, 0};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 2);
    EXPECT_EQ(p.y, 3);
}

// Worked by hand: window 100 x 50 scaled by 1/2 and 3/1 is 50 x 150, the
// viewport 20 x -10 by 3/2 and 1/5 is 30 x -2; each call hands back the
// extent it replaced. Fixed modes keep their extents, zero ones are refused.
TEST(GdiMapping, ExtentsAreSetAndScaledUnlessTheModeIsFixed)
{
    GdiCanvas canvas(4, 4);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_EQ(dc.SetWindowExt(100, 50), CSize(1, 1));
    EXPECT_EQ(dc.SetViewportExt(20, -10), CSize(1, 1));
    EXPECT_EQ(dc.ScaleWindowExt(1, 2, 3, 1), CSize(100, 50));
    EXPECT_EQ(dc.GetWindowExt(), CSize(50, 150));
    EXPECT_EQ(dc.ScaleViewportExt(3, 2, 1, 5), CSize(20, -10));
    EXPECT_EQ(dc.GetViewportExt(), CSize(30, -2));
    // Sizes ignore the origins and lose their sign: 150 * -2 / 150 is -2, reported as 2.
    CSize size(50, 150);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(30, 2));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(50, 150));
    EXPECT_FALSE(::SetViewportExtEx(dc.GetSafeHdc(), 0, 5, nullptr));
    EXPECT_FALSE(::ScaleWindowExtEx(dc.GetSafeHdc(), 1, 0, 1, 1, nullptr));
    EXPECT_EQ(dc.GetViewportExt(), CSize(30, -2));
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowExt(7, 7);
    dc.SetViewportExt(9, 9);
    EXPECT_EQ(dc.GetWindowExt(), CSize(1, 1));
    EXPECT_EQ(dc.GetViewportExt(), CSize(1, 1));
}

}  // namespace
