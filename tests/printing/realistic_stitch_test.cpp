// Full and part stitches printed on a fabric look like thread: the key's
// samples and the chart's cells, pixel by pixel against the geometry of the
// stitch's legs.
#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/printed_cells.h"
#include "printing/printed_key.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "support/bare_print_options.h"
#include "view/thread_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace {

constexpr COLORREF kFabricWhite = RGB(255, 255, 255);

// A white 60 x 60 page of a cross-stitch design with red (1) and blue (2),
// printed in the "Crosses" style with realistic thread allowed.
struct FabricPrintFixture {
    CTavelDoc doc;
    CDC dc;
    CBitmap bitmap;
    CBitmap* old = nullptr;

    explicit FabricPrintFixture(bool fabric)
    {
        SetActiveDocument(&doc);
        ResetConfigStore();
        SetUseOldStitchLines(0);
        ResetStitchLineSetting();
        ResetRealisticThreadSetting();
        doc.SetDesignType(1);
        SetActiveDesignSize(4, 4);
        SetPaletteColourRgb(1, 255, 0, 0);
        SetPaletteColourRgb(2, 0, 0, 255);
        SwitchOffPrintOptions(doc.GetPrintOptions());
        SetPrintOption(3, 0);
        doc.GetPrintOptions().SetPrintFabricType(fabric ? 1 : 0);
        dc.CreateCompatibleDC(nullptr);
        bitmap.Attach(::CreateBitmap(60, 60, 1, 32, nullptr));
        old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 60, 60, kFabricWhite);
    }
    ~FabricPrintFixture()
    {
        dc.SelectObject(old);
        SetActiveDocument(nullptr);
        ResetConfigStore();
    }
    COLORREF At(int x, int y) { return dc.GetPixel(x, y); }
    // Inked pixels for which the test holds.
    int Count(const std::function<bool(int, int, COLORREF)>& test)
    {
        int count = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const COLORREF c = At(x, y);
                if (c != kFabricWhite && test(x, y, c))
                    ++count;
            }
        return count;
    }
};

// Distances from the two diagonals of the square (10, 10) - (38, 38).
double FromSlash(int x, int y) { return std::fabs(x + y - 48) / std::sqrt(2.0); }
double FromBackslash(int x, int y) { return std::fabs(x - y) / std::sqrt(2.0); }

} // namespace

TEST(RealisticStitchTest, KeySamplesOnAFabricAreThreadAlongTheirLegs)
{
    // The sample is the square (10, 10) - (38, 38): scale 28 gives a thread
    // 28 x 4 / 7 = 16 thick, so no pixel lies more than 8 (plus one for the
    // pixel grid) from a leg's line, and the 45-degree legs are cut off at
    // the square's edges.
    const struct {
        int fullStyle;
        BOOL rising, falling;
        bool slash, backslash;
    } cases[] = {
        {1, FALSE, FALSE, true, false}, {2, FALSE, FALSE, false, true}, {0, FALSE, FALSE, true, true},
        {0, TRUE, FALSE, true, false},  {0, FALSE, TRUE, false, true},
    };
    for (const auto& c : cases) {
        FabricPrintFixture page(true);
        page.doc.SetFullStitchStyle(c.fullStyle);
        COutputDevice device(&page.dc);
        DrawKeyStitchSwatch(&device, 10, 10, 1, 28, nullptr, 0, c.rising, c.falling);
        const auto near = [&](int x, int y) {
            return (c.slash && FromSlash(x, y) <= 9) || (c.backslash && FromBackslash(x, y) <= 9);
        };
        SCOPED_TRACE(c.fullStyle * 10 + c.rising * 2 + c.falling);
        EXPECT_EQ(page.Count([](int x, int y, COLORREF) { return x < 10 || y < 10 || x > 37 || y > 37; }), 0);
        EXPECT_EQ(page.Count([&](int x, int y, COLORREF) { return !near(x, y); }), 0);
        // Away from the crossing each leg is there or not at all.
        const int slashOnly = page.Count([](int x, int y, COLORREF) { return FromSlash(x, y) <= 2 && FromBackslash(x, y) >= 11; });
        const int backslashOnly = page.Count([](int x, int y, COLORREF) { return FromBackslash(x, y) <= 2 && FromSlash(x, y) >= 11; });
        EXPECT_EQ(slashOnly > 5, c.slash) << slashOnly;
        EXPECT_EQ(backslashOnly > 5, c.backslash) << backslashOnly;
        // Pure red keeps its hue through the thread's shading: only the red
        // channel varies, over several levels of brightness.
        std::set<int> reds;
        EXPECT_EQ(page.Count([&](int, int, COLORREF p) {
                      reds.insert(GetRValue(p));
                      return GetGValue(p) != 0 || GetBValue(p) != 0;
                  }),
                  0);
        EXPECT_GE(reds.size(), 3u);
    }
    // Without a fabric the same sample is the flat band, which reaches past
    // the square's corners.
    FabricPrintFixture plain(false);
    plain.doc.SetFullStitchStyle(1);
    COutputDevice device(&plain.dc);
    DrawKeyStitchSwatch(&device, 10, 10, 1, 28, nullptr, 0, FALSE, FALSE);
    EXPECT_GT(plain.Count([](int x, int y, COLORREF) { return x > 37 || y < 10; }), 0);
    EXPECT_EQ(plain.Count([](int, int, COLORREF p) { return p != RGB(255, 0, 0); }), 0);
}

TEST(RealisticStitchTest, ChartCellsOnAFabricAreThreadLegsAndQuarterThreads)
{
    CPrintPageInfo info;
    info.squareWidth = info.squareHeight = 28;
    info.symbolWidth = info.symbolHeight = 24;
    const auto print = [&](FabricPrintFixture& page, const CCell& cell) {
        COutputDevice device(&page.dc);
        CPrintCellArgs args;
        args.info = &info;
        args.device = &device;
        args.x1 = args.y1 = 10;
        args.x2 = args.y2 = 38;
        args.cell = cell;
        DrawPrintCell(args);
    };
    const auto red = [](COLORREF p) { return GetRValue(p) > 0 && GetGValue(p) == 0 && GetBValue(p) == 0; };
    const auto blue = [](COLORREF p) { return GetBValue(p) > 0 && GetRValue(p) == 0 && GetGValue(p) == 0; };

    {
        // A full stitch in the design's style 2: the "\" leg alone, as
        // thread within the cell.
        FabricPrintFixture page(true);
        page.doc.SetFullStitchStyle(2);
        print(page, CCell(1));
        EXPECT_EQ(page.Count([](int x, int y, COLORREF) { return x < 10 || y < 10 || x > 37 || y > 37; }), 0);
        EXPECT_EQ(page.Count([](int x, int y, COLORREF) { return FromBackslash(x, y) > 9; }), 0);
        EXPECT_GT(page.Count([](int x, int y, COLORREF) { return FromBackslash(x, y) <= 2; }), 10);
        std::set<int> reds;
        page.Count([&](int, int, COLORREF p) { return reds.insert(GetRValue(p)).second; });
        EXPECT_GE(reds.size(), 3u);
    }
    {
        // A lone top-left quarter: a thread from the corner to the centre,
        // a 45-degree line cut off at its own quadrant (10..23).
        FabricPrintFixture page(true);
        print(page, CCell(1, 0, 0, 0));
        EXPECT_GT(page.Count([](int, int, COLORREF) { return true; }), 10);
        EXPECT_EQ(page.Count([](int x, int y, COLORREF) { return x < 10 || y < 10 || x > 23 || y > 23; }), 0);
    }
    {
        // Top-left and bottom-right red make one "\" leg through the whole
        // cell; a blue top-right quarter is a thread in its own quadrant.
        FabricPrintFixture page(true);
        print(page, CCell(1, 2, 0, 1));
        EXPECT_GT(page.Count([&](int x, int y, COLORREF p) { return red(p) && x > 28 && y > 28; }), 5);
        EXPECT_GT(page.Count([&](int x, int y, COLORREF p) { return red(p) && x < 20 && y < 20; }), 5);
        EXPECT_GT(page.Count([&](int, int, COLORREF p) { return blue(p); }), 5);
        EXPECT_EQ(page.Count([&](int x, int y, COLORREF p) { return blue(p) && (x < 24 || y > 23); }), 0);
        EXPECT_EQ(page.Count([&](int, int, COLORREF p) { return !red(p) && !blue(p); }), 0);
    }
}
