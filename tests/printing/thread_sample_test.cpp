// The pill-shaped thread sample, pixel by pixel, and the key's line samples
// that use it: needlepoint and hardanger threads in the "Crosses" style.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/thread_sample.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/printed_key.h"
#include "printsettings/print_accessors.h"
#include "support/bare_print_options.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kThreadSampleWhite = RGB(255, 255, 255);

// A white 200 x 40 canvas on a memory context.
struct ThreadSampleCanvas {
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;
    ThreadSampleCanvas()
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(200, 40, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 200, 40, kThreadSampleWhite);
    }
    ~ThreadSampleCanvas() { dc.SelectObject(old); }
    bool Inked(int x, int y) const { return dc.GetPixel(x, y) != kThreadSampleWhite; }
};

} // namespace

TEST(ThreadSampleTest, IsAPillWithRoundEnds)
{
    ThreadSampleCanvas canvas;
    COutputDevice device(&canvas.dc);
    // 180 across, 20 high: half circles of radius 10 centred at (20, 20)
    // and (180, 20), a band between them.
    DrawThreadSample(&device, 10, 10, 190, 30, RGB(200, 0, 0));
    const struct {
        int x, y;
        bool inked;
    } pixels[] = {
        {100, 20, true}, {100, 13, true}, {12, 20, true}, {188, 20, true},
        // The square corners stay clear: 12.7 from the end centres.
        {11, 11, false}, {188, 11, false}, {11, 29, false}, {188, 29, false},
        {100, 4, false}, {100, 36, false},
    };
    for (const auto& p : pixels)
        EXPECT_EQ(canvas.Inked(p.x, p.y), p.inked) << p.x << "," << p.y;
    EXPECT_EQ(canvas.dc.GetPixel(100, 20), RGB(200, 0, 0));
}

TEST(ThreadSampleTest, KeyLineSamplesOfNeedlepointAndHardangerAreThreads)
{
    CTavelDoc doc;
    SetActiveDocument(&doc);
    SwitchOffPrintOptions(doc.GetPrintOptions());
    SetPrintOption(3, 0); // "Crosses"
    const struct {
        int type;
        bool pill;
    } designs[] = {{1, false}, {16, true}, {128, true}};
    for (const auto& d : designs) {
        doc.SetDesignType(d.type);
        ThreadSampleCanvas canvas;
        COutputDevice device(&canvas.dc);
        // A sample 10 high: as a thread it is twice that, round-ended.
        DrawKeyLineSwatch(&device, RECT{10, 15, 190, 25}, 1, FALSE, TRUE, FALSE);
        EXPECT_EQ(canvas.Inked(100, 12), d.pill) << d.type;
        // The band's square end: outside the thread's round end.
        EXPECT_EQ(canvas.Inked(189, 15), !d.pill) << d.type;
        EXPECT_TRUE(canvas.Inked(100, 20)) << d.type;
    }
    SetActiveDocument(nullptr);
}
