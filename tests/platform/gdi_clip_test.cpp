/*
 * Checks which pixels a clip or a region lets through, comparing small drawings and point queries
 * with expected results. The clipping tests set a clip on a canvas, paint or query through it, and
 * read the bitmap back as text rows. The region tests build shapes, combine them and ask about
 * single points. Coordinates are half-open throughout: left and top belong to a shape, right and
 * bottom do not.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gdi_canvas.h"

namespace {

TEST(GdiClip, ClipRegionStopsDrawing)
{
    struct Case {
        const char* name;
        std::function<void(CDC&)> clip;
        std::vector<std::string> expected;
    } cases[] = {
        {"Rectangle",
         [](CDC& dc) {
             // r is destroyed when the lambda returns, before anything is drawn, so the clip must
             // not depend on the region object staying alive.
             CRgn r;
             r.CreateRectRgn(1, 1, 4, 3);
             dc.SelectClipRgn(&r);
         },
         {"......", ".###..", ".###..", "......"}},
        {"IntersectClipRect",
         [](CDC& dc) {
             // The clips accumulate: columns 0 to 2 meet columns 2 to 5 in column 2, and the rows
             // shrink to 0 and 1.
             dc.IntersectClipRect(0, 0, 3, 4);
             dc.IntersectClipRect(2, 0, 6, 2);
         },
         {"..#...", "..#...", "......", "......"}},
        {"ExcludeClipRect",
         [](CDC& dc) { dc.ExcludeClipRect(1, 1, 5, 3); },
         {"######", "#....#", "#....#", "######"}},
        {"CombinedRegions",
         [](CDC& dc) {
             CRgn a, b, both;
             a.CreateRectRgn(0, 0, 2, 4);
             b.CreateRectRgn(4, 0, 6, 4);
             // CombineRgn needs an existing region to write its result into, so an empty one is
             // made first.
             both.CreateRectRgn(0, 0, 0, 0);
             EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
             // Moves the strips to rows 2 to 5; rows 4 and 5 fall off the four-row canvas.
             both.OffsetRgn(0, 2);
             dc.SelectClipRgn(&both);
         },
         {"......", "......", "##..##", "##..##"}},
        {"NullRegionRemovesTheClip",
         [](CDC& dc) {
             dc.IntersectClipRect(0, 0, 1, 1);
             dc.SelectClipRgn(nullptr);
         },
         {"######", "######", "######", "######"}},
    };
    for (const Case& c : cases) {
        GdiCanvas canvas(6, 4);
        c.clip(canvas.dc);
        CRect all(0, 0, 6, 4);
        canvas.dc.FillSolidRect(&all, RGB(0, 0, 0));
        EXPECT_EQ(canvas.Rows(), c.expected) << c.name;
        // Lines, pixels and text-free fills obey the same clip.
        GdiCanvas lines(6, 4);
        c.clip(lines.dc);
        for (int y = 0; y < 4; ++y) {
            lines.dc.MoveTo(0, y);
            // LineTo leaves out its end point, so x = 6 is needed to reach column 5.
            lines.dc.LineTo(6, y);
        }
        EXPECT_EQ(lines.Rows(), c.expected) << c.name << " with lines";
    }
}

TEST(GdiClip, ClipBoxAndVisibility)
{
    GdiCanvas canvas(10, 10);
    CRect box;
    EXPECT_EQ(canvas.dc.GetClipBox(&box), SIMPLEREGION);
    EXPECT_EQ(box, CRect(0, 0, 10, 10));
    canvas.dc.IntersectClipRect(2, 3, 6, 7);
    canvas.dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(2, 3, 6, 7));
    EXPECT_TRUE(canvas.dc.PtVisible(2, 3));
    EXPECT_FALSE(canvas.dc.PtVisible(6, 3));
    CRect inside(5, 6, 8, 8), outside(6, 0, 9, 9);
    // The rectangles share just the pixel (5, 6) with the clip, which is enough; the next one
    // starts on the excluded right edge.
    EXPECT_TRUE(canvas.dc.RectVisible(&inside));
    EXPECT_FALSE(canvas.dc.RectVisible(&outside));
    // The clip comes back with the saved state.
    int saved = canvas.dc.SaveDC();
    canvas.dc.SelectClipRgn(nullptr);
    canvas.dc.RestoreDC(saved);
    canvas.dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(2, 3, 6, 7));
}

TEST(GdiRegion, PolygonRegionsAndPointTests)
{
    CRgn triangle;
    POINT pts[] = {{0, 0}, {10, 0}, {0, 10}};
    ASSERT_TRUE(triangle.CreatePolygonRgn(pts, 3, ALTERNATE));
    EXPECT_TRUE(triangle.PtInRegion(1, 1));
    EXPECT_FALSE(triangle.PtInRegion(8, 8));
    EXPECT_FALSE(triangle.PtInRegion(10, 0));
    CRect box;
    EXPECT_EQ(triangle.GetRgnBox(&box), COMPLEXREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_LE(box.right, 10);

    CRgn rect, diff;
    rect.CreateRectRgn(0, 0, 4, 4);
    diff.CreateRectRgn(0, 0, 0, 0);
    // The square's far corner, (4, 4), sums to 8, inside the slanted edge x + y = 10, so nothing
    // is left over.
    EXPECT_EQ(diff.CombineRgn(&rect, &triangle, RGN_DIFF), NULLREGION);
    EXPECT_EQ(diff.CombineRgn(&triangle, &rect, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(diff.PtInRegion(2, 2));
    EXPECT_TRUE(diff.PtInRegion(6, 1));

    CRgn ellipse;
    ellipse.CreateEllipticRgn(0, 0, 10, 10);
    EXPECT_TRUE(ellipse.PtInRegion(5, 5));
    EXPECT_FALSE(ellipse.PtInRegion(0, 0));
}

TEST(GdiRegion, FillRgnPaintsTheRegionOnly)
{
    GdiCanvas canvas(5, 3);
    CRgn r;
    r.CreateRectRgn(1, 0, 3, 2);
    CBrush red(RGB(255, 0, 0));
    // Mixing by XOR would turn white into cyan, which Rows shows as '?'.
    canvas.dc.SetROP2(R2_XORPEN);  // region fills copy whatever the mix mode
    canvas.dc.FillRgn(&r, &red);
    EXPECT_EQ(canvas.Rows(), (std::vector<std::string>{".rr..", ".rr..", "....."}));
}

}  // namespace
