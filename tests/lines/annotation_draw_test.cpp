/*
 * Each test draws one annotation on a small white bitmap at ten pixels per cell, then reads single
 * pixels back. COutputDevice wraps the canvas's memory context, so Draw paints straight into the
 * bitmap that Inked and GetPixel look at. The probes sit just inside and just outside an expected
 * edge, so an error of a few pixels shows. The last test also needs an active document, because
 * the arrow takes its colour from there.
 */
#include "lines/area_annotation.h"
#include "lines/arrow_annotation.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"

#include <gtest/gtest.h>

namespace {

// A white memory context of the given size.
class AnnotationCanvas {
public:
    AnnotationCanvas(int width, int height)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(width, height, 1, 32, nullptr));
        // The old bitmap is kept for the destructor to select back. Members are destroyed in
        // reverse order, so bitmap goes before dc, and GDI does not delete a bitmap that is still
        // selected.
        old = dc.SelectObject(&bitmap);
        // CreateBitmap without bits leaves the pixels undefined, and Inked counts every pixel that
        // is not white.
        dc.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
    }
    ~AnnotationCanvas() { dc.SelectObject(old); }
    bool Inked(int x, int y) const { return dc.GetPixel(x, y) != RGB(255, 255, 255); }

    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
};

} // namespace

TEST(AnnotationDrawTest, AreaFillsInsideItsLeftAndTopCellEdges)
{
    AnnotationCanvas canvas(60, 40);
    COutputDevice device(&canvas.dc);
    CAreaAnnotation area(255, 0, 0);
    area.SetRect(2, 2, 4, 3);
    // Origin (1, 1): the area starts at pixel 10.
    area.Draw(&device, 10, 10, 1, 1);
    // Cells 2 to 4 less origin 1, times ten, give columns 10 to 30, and rows 2 to 3 give 10 to 20.
    // Only the pixels strictly between these edges are filled.
    EXPECT_FALSE(canvas.Inked(10, 10));
    EXPECT_EQ(canvas.dc.GetPixel(11, 11), RGB(255, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(29, 19), RGB(255, 0, 0));
    EXPECT_FALSE(canvas.Inked(30, 19));
    EXPECT_FALSE(canvas.Inked(29, 20));
    EXPECT_FALSE(canvas.Inked(10, 15));
}

TEST(AnnotationDrawTest, ArrowHeadsAreAnEighthOfShortArrows)
{
    struct Row {
        double length;   // cells, to the right of (1, 1)
        int headOffset;  // pixels back and aside of the end of each head
    };
    // Ten pixels per cell: heads of 15 pixels, or length / 8 for arrows
    // shorter than twelve cells; the 135-degree head ends trunc(L cos 45)
    // back and aside.
    const Row rows[] = {{5, 4}, {10, 8}, {20, 10}};
    for (const Row& r : rows) {
        AnnotationCanvas canvas(260, 40);
        COutputDevice device(&canvas.dc);
        CArrowAnnotation arrow;
        arrow.SetRect(1, 2, 1 + r.length, 2);
        arrow.SetHeads(ARROW_HEAD_END);
        arrow.Draw(&device, 10, 10, 0, 0);
        const int ex = (int)((1 + r.length) * 10), ey = 20;
        // The first two probes lie one pixel inside the head's ends; the third lies three pixels
        // beyond and catches a head that is too long.
        EXPECT_TRUE(canvas.Inked(ex - r.headOffset + 1, ey + r.headOffset - 1)) << r.length;
        EXPECT_TRUE(canvas.Inked(ex - r.headOffset + 1, ey - r.headOffset + 1)) << r.length;
        EXPECT_FALSE(canvas.Inked(ex - r.headOffset - 3, ey + r.headOffset + 3)) << r.length;
        // No head at the start.
        EXPECT_FALSE(canvas.Inked(10 + 3, 20 + 3)) << r.length;
    }
}

TEST(AnnotationDrawTest, ArrowOnOnePixelDrawsNoHeads)
{
    AnnotationCanvas canvas(40, 40);
    COutputDevice device(&canvas.dc);
    CArrowAnnotation arrow;
    // Columns 20 and 20.1 fall on the same pixel, so the arrow has no direction for its heads to
    // follow.
    arrow.SetRect(2, 2, 2.01, 2);
    arrow.SetHeads(ARROW_HEAD_START | ARROW_HEAD_END);
    arrow.Draw(&device, 10, 10, 0, 0);
    int inked = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 40; x++)
            inked += canvas.Inked(x, y) ? 1 : 0;
    EXPECT_LE(inked, 4); // at most the pen's dot
}

TEST(AnnotationDrawTest, StartHeadOpensTowardTheEnd)
{
    AnnotationCanvas canvas(260, 40);
    COutputDevice device(&canvas.dc);
    CArrowAnnotation arrow;
    arrow.SetRect(1, 2, 21, 2);
    arrow.SetHeads(ARROW_HEAD_START);
    arrow.Draw(&device, 10, 10, 0, 0);
    EXPECT_TRUE(canvas.Inked(10 + 9, 20 + 9));
    EXPECT_TRUE(canvas.Inked(10 + 9, 20 - 9));
    // The arrow ends at pixel 210; the mirrored spot there must stay white.
    EXPECT_FALSE(canvas.Inked(210 - 9, 20 + 9));
}

TEST(AnnotationDrawTest, ArrowTakesThePrintoutFontColour)
{
    CTavelDoc document;
    document.SetPrintFontColour(RGB(0, 0, 200));
    SetActiveDocument(&document);
    AnnotationCanvas canvas(100, 40);
    COutputDevice device(&canvas.dc);
    CArrowAnnotation arrow;
    arrow.SetRect(1, 2, 8, 2);
    arrow.Draw(&device, 10, 10, 0, 0);
    // Cleared while the document still exists, so that later drawing does not reach a destroyed
    // object.
    SetActiveDocument(nullptr);
    EXPECT_EQ(canvas.dc.GetPixel(50, 20), RGB(0, 0, 200));
}
