#include "chart/chart.h"

#include "support/memory_stream.h"

#include <vector>

#include <gtest/gtest.h>

// The saved form of an empty 5 x 4 chart, pinned byte for byte so that a
// change made alike to saving and loading shows: the size chunk 325 with
// the width, the height and two empty line lists (chunk 333, count 0, end
// marker), then the empty lists of specialty stitches (322), line objects
// (326), curves (327), tallies (329) and annotations (330), and the end
// marker. Counts and lengths are little-endian 32-bit integers.
TEST(ChartSavedBytesTest, EmptyChartSavesItsSizeAndEmptyLists)
{
    CChart chart;
    chart.AllocateGrid(5, 4);
    MemoryStream stream;
    chart.Save(stream.stream);
    const std::vector<BYTE> expected = {
        0x45, 0x01, 0, 0, 40, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 0, // 325: 5 x 4
        0x4D, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, // lines
        0x4D, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, // parked lines
        0x42, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, // 322: no specialty stitches
        0x46, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, // 326: no line objects
        0x47, 0x01, 0, 0, 16, 0, 0, 0, // 327: the curve list
        0x7C, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, // 380: none
        0x49, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, // 329: no tallies
        0x4A, 0x01, 0, 0, 64, 0, 0, 0, // 330: the annotation set, chunks 1765 to 1769
        0xE5, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
        0xE6, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
        0xE7, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
        0xE8, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
        0xE9, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
        0xFF, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(stream.Bytes(), expected);
}
