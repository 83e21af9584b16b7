// The realistic threads and the fabric under them, pinned pixel for pixel.
// A thread's twist is random, so each picture here starts from a fixed
// seed with no thread pictures kept. The hashes were taken from the
// renderer that worked out every pixel's strands from scratch (and drew
// each cell's legs one by one over the fabric); the faster ways of
// drawing the same threads must give the very same pixels, so any change
// to what a user sees shows here.
#include "view_fixture.h"
#include "view_frame_fixture.h"

#include "chart/cell.h"
#include "foundation/program_settings.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "platform/base/crt_runtime.h"
#include "view/thread_line.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace {

std::string HashText(std::uint64_t hash)
{
    char text[20];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)hash);
    return text;
}

// FNV-1a over the colours of the pixels, row by row.
template <typename At>
std::string PixelHash(int width, int height, At at)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            hash = (hash ^ (at(x, y) & 0xFFFFFF)) * 1099511628211ull;
    return HashText(hash);
}

using ThreadPixelsTest = ViewFixture;

} // namespace

// Lines at every kind of slant (level, upright, the diagonals of a cell,
// steep and shallow, long and short), thick and thin, with one to sixteen
// strands of one colour or of several.
TEST_F(ThreadPixelsTest, RealisticThreadsKeepTheirPixels)
{
    struct Case {
        short x1, y1, x2, y2;
        double thickness;
        int strands;
        const char* hash;
    };
    const Case cases[] = {
        {10, 60, 150, 60, 11, 2, "81cadfad63d05b85"},
        {80, 5, 80, 115, 9, 2, "dba5ceba8eca1c76"},
        {20, 20, 60, 60, 22, 2, "42fa2c5f56905e13"},
        {60, 20, 20, 60, 22, 3, "20d7d80935744334"},
        {10, 100, 150, 30, 17, 6, "ea2d96209a3012a0"},
        {30, 110, 47, 8, 13, 1, "10761172a2607717"},
        {5, 5, 9, 9, 2, 2, "e65ad8bb4cb04c84"},
        {150, 90, 12, 70, 8, 16, "9d6970dd886ab815"},
        {40, 40, 48, 41, 5, 2, "989b0de1eacf9d93"},
        {100, 100, 60, 20, 40, 4, "1f3cc9ee52c0bdc3"},
    };
    const COLORREF palette[16] = {RGB(200, 0, 0),   RGB(0, 0, 200),     RGB(30, 160, 60),  RGB(250, 250, 240),
                                  RGB(0, 0, 0),     RGB(128, 128, 128), RGB(255, 200, 0),  RGB(90, 20, 120),
                                  RGB(10, 200, 200), RGB(200, 100, 50), RGB(60, 60, 10),   RGB(255, 255, 255),
                                  RGB(1, 2, 3),     RGB(120, 240, 120), RGB(70, 80, 250),  RGB(240, 10, 130)};
    for (const Case& c : cases) {
        Canvas canvas(160, 120);
        crt_srand(11);
        RenderRealisticThread(canvas.dc.GetSafeHdc(), CShortPoint(c.x1, c.y1), CShortPoint(c.x2, c.y2), c.thickness,
                              c.strands, 2, palette);
        EXPECT_GT(canvas.Inked(), 0);
        EXPECT_EQ(PixelHash(canvas.width, canvas.height, [&](int x, int y) { return canvas.At(x, y); }), c.hash)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    }
}

using FabricPixelsTest = ViewFrameTest;

// A design of whole and part cells in several colours (one a blend, one of
// three strands) with backstitch lines, shown over three fabrics at three
// zooms: the first paint draws every thread afresh, the second copies the
// cells' kept pictures and twists the lines again.
TEST_F(FabricPixelsTest, ThreadsOverFabricKeepTheirPixels)
{
    MakeDesign(30, 24);
    doc->SetLastColourIndex(6);
    SetPaletteColourRgb(3, 30, 160, 60);
    SetPaletteColourRgb(4, 250, 250, 240);
    SetPaletteColourRgb(5, 90, 20, 120);
    SetPaletteColourRgb(6, 255, 200, 0);
    CPaletteColour* blend = GetActivePaletteColour(5);
    ASSERT_NE(blend, nullptr);
    blend->SetBlendCount(2);
    blend->SetBlendColour(0, RGB(200, 0, 0));
    blend->SetBlendColour(1, RGB(0, 0, 200));
    CPaletteColour* thick = GetActivePaletteColour(6);
    ASSERT_NE(thick, nullptr);
    thick->SetStrands(3);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 30; ++x)
            if ((x * 7 + y * 3) % 11 != 0)
                doc->SetCellAt(x, y, CCell(1 + (x / 3 + y / 2) % 6));
    // Part cells: half stitches and quarters of two colours.
    const CCell half(0, 2, 2, 0);
    const CCell quarters(1, 4, 0, 3);
    for (int x = 0; x < 30; x += 4) {
        doc->SetCellAt(x, 5, half);
        doc->SetCellAt(x + 1, 9, quarters);
    }
    // Backstitch lines, in half cells: level, upright, diagonal, slanted.
    doc->AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(20, 2), 2, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(7, 3), CShortPoint(7, 25), 3, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(10, 10), CShortPoint(12, 12), 1, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(4, 30), CShortPoint(31, 19), 6, FALSE));
    doc->AddLine(CLineSegment(CShortPoint(40, 4), CShortPoint(35, 40), 5, FALSE));
    view->SetDisplayType(0);
    view->SetBackstitchDisplayType(0);
    // Realistic threads, whatever a test before chose.
    SetUseOldStitchLines(0);
    ResetStitchLineSetting();
    ResetRealisticThreadSetting();
    // Scrolled by a cell each way, 29 x 23 cells show: the fabric's tiles
    // of two and four cells end in part tiles at the right and the bottom.
    // Their hashes were taken with the fabric drawn whole under the cells,
    // as the first six were.
    struct Case {
        int fabric, zoom, scroll;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {1, 4, 0, "d2c61b50e6339874", "da78d5c5b1042a38"},
        {1, 16, 0, "dc3fe802a8fa23b8", "3fca2e50853e9f35"},
        {1, 40, 0, "1e23ebab6d5e6c62", "9d2d4bad8101111d"},
        {3, 16, 0, "c790c2ca31393acd", "cb1f4556873f2cd3"},
        {8, 7, 0, "91d0aff97ddd43b3", "2e3f5e4a4e884d62"},
        {4, 40, 0, "fbc5789155dd5ca9", "d5aab61c011d854d"},
        {1, 16, 1, "e4f3825af0a5e655", "c27f85aae5053f68"},
        {4, 7, 1, "de26f47a973af89c", "02150c0f12296f16"},
    };
    for (const Case& c : cases) {
        view->SetFabricType(c.fabric);
        Show(c.zoom, c.scroll, c.scroll);
        const int width = std::min((int)Client().cx, (30 - c.scroll) * c.zoom + 1);
        const int height = std::min((int)Client().cy, (24 - c.scroll) * c.zoom + 1);
        FreeThreadImageCache();
        crt_srand(5);
        WindowImage first = Paint();
        crt_srand(5);
        WindowImage second = Paint();
        ASSERT_GE(first.width, width);
        ASSERT_GE(first.height, height);
        EXPECT_EQ(PixelHash(width, height, [&](int x, int y) { return first.At(x, y); }), c.first)
            << "fabric " << c.fabric << " zoom " << c.zoom << " scroll " << c.scroll;
        EXPECT_EQ(PixelHash(width, height, [&](int x, int y) { return second.At(x, y); }), c.second)
            << "fabric " << c.fabric << " zoom " << c.zoom << " scroll " << c.scroll;
    }
    FreeThreadImageCache();
}

// A thread whose area is larger than a screen (here 2,012 x 1,512 pixels:
// the box of its ends grown by its thickness of 12) is drawn all the same,
// inside its band: nothing further than half its thickness, 6 pixels, and
// a pixel, from the line through its ends.
TEST_F(ThreadPixelsTest, ALongSlantingThreadStaysInItsBand)
{
    Canvas canvas(2040, 1540);
    const COLORREF colours[2] = {RGB(200, 0, 0), RGB(0, 0, 200)};
    crt_srand(3);
    RenderRealisticThread(canvas.dc.GetSafeHdc(), CShortPoint(20, 20), CShortPoint(2020, 1520), 12, 2, 2, colours);
    int inked = 0;
    for (int y = 0; y < canvas.height; y += 7)
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.At(x, y) != RGB(255, 255, 255)) {
                ++inked;
                // Distance from the line 3x - 4y - 20 = 0 (through both
                // ends), over its normal's length 5.
                EXPECT_LE(std::abs(3 * (x - 20) - 4 * (y - 20)), 5 * 7) << x << "," << y;
            }
    // Each sampled row crosses the band (about 12 / 0.6 = 20 pixels wide
    // across a row) where the thread runs: 215 rows.
    EXPECT_GT(inked, 200 * 10);
}
