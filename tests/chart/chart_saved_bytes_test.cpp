#include "chart/chart.h"
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "chart/tally.h"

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

namespace {

std::vector<BYTE> SavedInt32(int value)
{
    return {(BYTE)value, (BYTE)(value >> 8), (BYTE)(value >> 16), (BYTE)(value >> 24)};
}

std::vector<BYTE> SavedJoin(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

} // namespace

// A tally's saved form: chunk 1740 (0x06CC) of 40 bytes holding width,
// height, centre x, centre y and angle as little-endian doubles, then the
// end marker. 2.0 is 0x4000000000000000, 0.5 0x3FE0..., -1.0 0xBFF0...,
// 1.0 0x3FF0..., 0.0 all zeros.
TEST(ChartSavedBytesTest, ATallySavesItsFiveDoublesInChunk1740)
{
    CRotatedRectItem tally(2.0, 0.5, CDoublePoint(-1.0, 1.0), 0.0);
    MemoryStream stream;
    tally.Save(stream.stream);
    const std::vector<BYTE> expected = {
        0xCC, 0x06, 0, 0, 40, 0, 0, 0,                         //
        0, 0, 0, 0, 0, 0, 0x00, 0x40,                          // width 2.0
        0, 0, 0, 0, 0, 0, 0xE0, 0x3F,                          // height 0.5
        0, 0, 0, 0, 0, 0, 0xF0, 0xBF,                          // centre x -1.0
        0, 0, 0, 0, 0, 0, 0xF0, 0x3F,                          // centre y 1.0
        0, 0, 0, 0, 0, 0, 0, 0,                                // angle 0.0
        0xFF, 0xFF, 0xFF, 0xFF,
    };
    EXPECT_EQ(stream.Bytes(), expected);
}

// The items layer: chunk 1785 holding the count and, per item, chunk 564
// with x, y and the type id (345 an ordinary item), then the item as chunk
// 539 around chunk 384, the item's chart as a chart saves itself; an
// outside item (349) saves under 428 instead. Each list ends with -1.
TEST(ChartSavedBytesTest, TheItemsLayerFramesEachItemWithItsPositionAndType)
{
    auto* item = new CObjectChart;
    item->AllocateGrid(5, 4);
    auto* outside = new COutsideChart;
    outside->AllocateGrid(5, 4);
    CCompositeChart layer;
    layer.AllocateGrid(10, 10);
    layer.AddObject(2, 3, item, 0, 1);
    layer.AddObject(-1, 7, outside, 0, 1);
    MemoryStream saved;
    layer.SaveObjects(saved.stream);
    // The 5 x 4 chart's own saved form, the empty chart of the test above.
    CChart empty;
    empty.AllocateGrid(5, 4);
    MemoryStream chart;
    empty.Save(chart.stream);
    const std::vector<BYTE> body = chart.Bytes();
    const int itemLength = 8 + (int)body.size() + 4;  // chunk 384 and the end marker
    const int entryLength = 12 + 8 + itemLength + 4;  // x, y, type, chunk 539/428, end marker
    const std::vector<BYTE> end = SavedInt32(-1);
    auto entry = [&](int x, int y, int type, int tag) {
        return SavedJoin({SavedInt32(564), SavedInt32(entryLength), SavedInt32(x), SavedInt32(y), SavedInt32(type),
                          SavedInt32(tag), SavedInt32(itemLength), SavedInt32(384), SavedInt32((int)body.size()), body,
                          end, end, end});
    };
    const std::vector<BYTE> entries = SavedJoin({entry(2, 3, 345, 539), entry(-1, 7, 349, 428)});
    const std::vector<BYTE> expected =
        SavedJoin({SavedInt32(1785), SavedInt32(4 + (int)entries.size()), SavedInt32(2), entries, end});
    EXPECT_EQ(saved.Bytes(), expected);
}
