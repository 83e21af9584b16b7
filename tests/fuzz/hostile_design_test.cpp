// Small hostile design files that once took gigabytes or minutes: each
// costs no more than a real design of its declared size.
#include "chart/design.h"
#include "chart/composite_chart.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "stitches/torchon_pin_set.h"
#include "support/memory_stream.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace {

std::vector<BYTE> Reproducer(const char* name)
{
    std::ifstream in(std::filesystem::path(TAVEL_FUZZ_DIR) / "reproducers" / "design" / name, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(bytes.empty()) << name;
    return bytes;
}

// The process's peak resident memory in megabytes.
long PeakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6)) / 1024;
    return 0;
}

// A document of the kind the reproducer's first byte names (0 cross
// stitch, 2 torchon lace), loaded from the rest.
struct LoadedDesign {
    explicit LoadedDesign(const char* name)
    {
        std::vector<BYTE> bytes = Reproducer(name);
        document.SetDesignType(bytes[0] == 2 ? 2048 : 1);
        MemoryStream stream(std::vector<BYTE>(bytes.begin() + 1, bytes.end()));
        long before = PeakMegabytes();
        document.CDesign::Load(stream.stream, FALSE);
        grewMegabytes = PeakMegabytes() - before;
    }
    size_t SavedBytes()
    {
        MemoryStream saved;
        document.CDesign::Save(saved.stream, FALSE);
        return saved.Bytes().size();
    }
    CTavelDoc document;
    long grewMegabytes = 0;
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
// together no more cells than the largest design, so one is read (its grid
// and its source, each about 192 MB when touched) and the rest are not.
TEST(HostileDesignTest, ItemsHoldNoMoreCellsThanTheLargestDesign)
{
    LoadedDesign design("items-of-size-only-grids");
    EXPECT_EQ(design.document.GetObjectCount(), 1);
    EXPECT_LT(design.grewMegabytes, 2 * 192 + 64);
}

TEST(HostileDesignTest, TorchonPinsStopAtTheLargestNewDesign)
{
    LoadedDesign design("torchon-pins");
    int pins = design.document.GetPinCount();
    EXPECT_GT(pins, 0);
    EXPECT_LE(pins, TORCHON_MAX_PINS);
    // 16 bytes a pin, reserved once.
    EXPECT_LT(design.grewMegabytes, 16LL * TORCHON_MAX_PINS / (1 << 20) + 64);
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
