// Small hostile design files that once took gigabytes or minutes: each
// costs no more than a real design of its declared size.
#include "chart/design.h"
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/torchon_pin_set.h"
#include "support/memory_stream.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include <sys/resource.h>

#include "peak_memory.h"

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> DesignReproducer(const char* name)
{
    std::ifstream in(std::filesystem::path(TAVEL_FUZZ_DIR) / "reproducers" / "design" / name, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}


// Pages the process has touched so far: a read of untouched, zero-filled
// memory costs a fault per page without growing the resident memory.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A document of the kind the reproducer's first byte names (0 cross
// stitch, 2 torchon lace), loaded from the rest.
struct LoadedDesign {
    explicit LoadedDesign(const char* name)
    {
        std::vector<BYTE> bytes = DesignReproducer(name);
        document.SetDesignType(bytes[0] == 2 ? 2048 : 1);
        MemoryStream stream(std::vector<BYTE>(bytes.begin() + 1, bytes.end()));
        long before = PeakResidentMegabytes();
        long faultsBefore = MinorFaults();
        document.CDesign::Load(stream.stream, FALSE);
        grewMegabytes = PeakResidentMegabytes() - before;
        pagesTouched = MinorFaults() - faultsBefore;
    }
    size_t SavedBytes()
    {
        MemoryStream saved;
        document.CDesign::Save(saved.stream, FALSE);
        return saved.Bytes().size();
    }
    CTavelDoc document;
    long grewMegabytes = 0;
    long pagesTouched = 0;
};

} // namespace

// A 4096 x 4096 grid holds 16M cells; the cells and records of a real one
// take about 192 MB once drawn on. Declared without cells, it takes
// nothing until it is, however often the file repeats it.
TEST(HostileDesignTest, GridsDeclaredWithoutCellsCostNoMemory)
{
    for (const char* name : {"size-only-grid", "repeated-size-chunks"}) {
        SCOPED_TRACE(name);
        LoadedDesign design(name);
        EXPECT_EQ(design.document.GetWidth(), 4096);
        EXPECT_EQ(design.document.GetHeight(), 4096);
        EXPECT_LT(design.grewMegabytes, 64);
    }
}

// Four items each declaring the largest grid: the items of a design hold
// together no more cells than the largest design, so one is read. Its
// source is as empty as its grid and is made without reading it: copying
// the grid would read its 16M cells and record slots, 49,152 pages (the
// sanitizer's shadow of the two fresh grids takes 12,288 more).
TEST(HostileDesignTest, ItemsHoldNoMoreCellsThanTheLargestDesign)
{
    LoadedDesign design("items-of-size-only-grids");
    ASSERT_EQ(design.document.GetObjectCount(), 1);
    EXPECT_LT(design.grewMegabytes, 64);
    EXPECT_LT(design.pagesTouched, 49152 / 2);
    CPlacedChart* item = design.document.GetObject(0);
    ASSERT_NE(item->GetSource(), nullptr);
    EXPECT_EQ(item->GetSource()->GetWidth(), 4096);
    EXPECT_EQ(item->GetSource()->GetHeight(), 4096);
}

// A row every quarter cell (the tangent of the angle is 2): rows of 4097
// and 4096 pins in turn, until the next row would pass the most pins a
// design keeps, 2049 x 8193: 2048 pairs of rows and one more even row.
// The pins are worked out from their rows, not kept one by one.
TEST(HostileDesignTest, TorchonPinsStopAtTheLargestNewDesign)
{
    LoadedDesign design("torchon-pins");
    EXPECT_EQ(design.document.GetPinCount(), 2048 * 8193 + 4097);
    EXPECT_EQ(design.document.GetRowCount(), 4097);
    EXPECT_EQ(design.document.GetPinsInFirstRow(), 4097);
    CDoublePoint second = design.document.GetPin(4097);
    EXPECT_EQ(second.x, 0.5);
    EXPECT_NEAR(second.y, 0.25, 1e-9);
    CDoublePoint last = design.document.GetPin(2048 * 8193 + 4096);
    EXPECT_EQ(last.x, 4096.0);
    EXPECT_NEAR(last.y, 1024.0, 1e-6);
    EXPECT_LT(design.grewMegabytes, 64);
}

// Schemes and palettes hold the colours their bytes give; a save writes
// those, not a full table for every empty scheme.
TEST(HostileDesignTest, EmptySchemesSaveAsWhatTheyHold)
{
    for (const char* name : {"empty-schemes", "old-palettes"}) {
        SCOPED_TRACE(name);
        LoadedDesign design(name);
        EXPECT_LT(design.grewMegabytes, 64);
        EXPECT_LT(design.SavedBytes(), 2u << 20);
    }
}

// Line ends about 64,000 half cells apart: the overview's line stepping
// multiplied them in 32 bits (an overflow the sanitizer stops at).
TEST(HostileDesignTest, FarApartLineEndsDrawIntoTheOverview)
{
    CTavelDoc document;
    document.AllocateGrid(8, 8);
    CLineSegment line(CShortPoint(-32000, -32000), CShortPoint(32000, 31000), 1, FALSE);
    document.AddLine(line);
    MemoryStream saved;
    document.CDesign::Save(saved.stream, FALSE);

    CTavelDoc loaded;
    MemoryStream stream(saved.Bytes());
    loaded.CDesign::Load(stream.stream, FALSE);
    ASSERT_EQ(loaded.GetLineCount(), 1);
    int steps = 0;
    while (loaded.RunIdleStep() && steps < 100000)
        ++steps;
    EXPECT_LT(steps, 100000);
}

// Lines whose ends lie far outside the picture of a 4 x 4 design (8 x 8
// half cells) paint the half cells their steps cross inside it, as the
// steps x0 + dx * j / n, y0 + dy * j / n give them (division towards zero).
TEST(HostileDesignTest, FarLinesPaintOnlyWhereTheyCrossThePicture)
{
    using Pixels = std::set<std::pair<int, int>>;
    struct Case {
        CShortPoint start, end;
        Pixels painted;
    };
    Pixels diagonal, column, row;
    for (int k = 0; k < 8; ++k) {
        diagonal.insert({k, k});
        column.insert({3, k});
        row.insert({k, 5});
    }
    const Case cases[] = {
        {CShortPoint(-100, -100), CShortPoint(100, 100), diagonal},
        {CShortPoint(100, 100), CShortPoint(-100, -100), diagonal},
        {CShortPoint(3, -30000), CShortPoint(3, 30000), column},
        {CShortPoint(32000, 5), CShortPoint(-32000, 5), row},
        {CShortPoint(-7, 0), CShortPoint(9, 4), {{0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 3}, {7, 3}}},
        {CShortPoint(9, 4), CShortPoint(-7, 0), {{7, 4}, {6, 4}, {5, 3}, {4, 3}, {3, 3}, {2, 3}, {1, 2}, {0, 2}}},
        {CShortPoint(-50, -50), CShortPoint(-10, -60), {}},
        {CShortPoint(-32000, 9), CShortPoint(32000, 9), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y << " " << c.end.x << "," << c.end.y);
        CDesign design;
        design.AllocateGrid(4, 4);
        design.SetSpecialColourRGB(-6, 250, 250, 250);
        CPaletteColour red;
        red.SetChartRgb(CString(), RGB(255, 0, 0));
        design.SetColour(CString(), 1, red);
        CDesignImage& image = design;
        image.Rebuild();
        ASSERT_EQ(image.GetWorkingWidth(), 8);
        ASSERT_EQ(image.GetWorkingHeight(), 8);
        image.DrawLine(CLineSegment(c.start, c.end, 1, FALSE));
        Pixels painted;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const BYTE* p = image.GetWorkingPixels() + ((size_t)y * 8 + x) * 3;
                if (p[2] == 255 && p[1] == 0 && p[0] == 0)
                    painted.insert({x, y});
                else
                    EXPECT_EQ(p[0], 250) << x << "," << y;
            }
        EXPECT_EQ(painted, c.painted);
    }
}
