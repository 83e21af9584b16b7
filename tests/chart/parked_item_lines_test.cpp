// Placed items keep the lines of hidden and fixed layers through what is
// done to them: fixed into the design, made a drawing sheet, merged with
// the sheet below, turned or stretched. The parked line comes back where
// the same operation puts it with every layer shown.
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "chart/layer_state.h"
#include "item_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using ParkedEnds = std::array<int, 5>;

// An item of 3 x 2 cells with a line on layer 3 (colour 2) along its top
// and one on layer 0 (colour 4) down its left side.
CObjectChart* ItemOfTwoLayers()
{
    CChart chart;
    chart.AllocateGrid(3, 2);
    chart.SetCellAt(1, 1, CCell(1));
    CLineSegment upper = item_test::LineFixed(0, 0, 3 * 256, 0, 2);
    upper.SetLayer(3);
    CLineSegment side = item_test::LineFixed(0, 0, 0, 2 * 256, 4);
    side.SetLayer(0);
    chart.AddLine(upper);
    chart.AddLine(side);
    return new CObjectChart(chart);
}

// Ends in 1/256 cell and layer of the chart's own lines, visible or parked.
std::vector<ParkedEnds> ItemLines(CChart& chart, bool parked)
{
    std::vector<ParkedEnds> out;
    CLineSegment line;
    const int count = parked ? chart.GetParkedLineCount() : chart.GetLineCount();
    for (int i = 0; i < count; i++) {
        if (parked)
            chart.GetParkedLine(&line, i);
        else
            chart.GetLine(&line, i);
        out.push_back({line.GetStartFixed().x, line.GetStartFixed().y, line.GetEndFixed().x, line.GetEndFixed().y,
                       line.GetLayer()});
    }
    return out;
}

CLayerState Layer3Hidden()
{
    CLayerState state;
    state.SetLayerVisible(3, FALSE);
    return state;
}

} // namespace

// An item placed at (5, 2) with layer 3 hidden: its top line, (0, 0) to
// (3, 0) in the item, lies at (5, 2) to (8, 2) in the design (worked by
// hand: 256 units a cell, so 1280, 512 to 2048, 512). Fixing the item puts
// it in the design's parked list; making the item a sheet (a sheet covers
// the design from (0, 0)) puts it in the sheet's.
TEST(ParkedItemLines, FixingAnItemOrMakingItASheetKeepsItsParkedLines)
{
    const ParkedEnds top{1280, 512, 2048, 512, 3};
    const CLayerState hidden = Layer3Hidden(), shown;
    for (const bool fix : {true, false}) {
        CCompositeChart layer;
        layer.AllocateGrid(9, 5);
        layer.AddObject(5, 2, ItemOfTwoLayers(), 0, 1);
        layer.ParkHiddenLayerLines(&hidden);
        ASSERT_EQ(layer.GetObject(0)->GetParkedLineCount(), 1);
        if (fix) {
            ASSERT_TRUE(layer.FixObject(0));
            ASSERT_EQ(layer.GetObjectCount(), 0);
            EXPECT_EQ(ItemLines(layer, true), std::vector<ParkedEnds>{top});
        } else {
            ASSERT_TRUE(layer.ConvertObjectToSheet(0));
            ASSERT_EQ(layer.GetObjectCount(), 1);
            EXPECT_EQ(ItemLines(*layer.GetObject(0), true), std::vector<ParkedEnds>{top}) << "sheet";
        }
        // Shown again, the line is among the visible ones.
        layer.ParkHiddenLayerLines(&shown);
        EXPECT_EQ(layer.GetParkedLineCount(), 0) << fix;
        const std::vector<ParkedEnds> visible = ItemLines(fix ? (CChart&)layer : *layer.GetObject(0), false);
        EXPECT_NE(std::find(visible.begin(), visible.end(), top), visible.end()) << fix;
    }
}

// Two items made sheets one above the other are merged into one: the
// parked line of the upper one goes with it.
TEST(ParkedItemLines, MergedSheetsKeepTheirParkedLines)
{
    const CLayerState hidden = Layer3Hidden();
    CCompositeChart layer;
    layer.AllocateGrid(9, 5);
    layer.AddObject(0, 0, ItemOfTwoLayers(), 0, 1);
    layer.AddObject(5, 2, ItemOfTwoLayers(), 0, 1);
    // A plain item below keeps the sheets from being fixed as the lowest.
    layer.AddObject(0, 3, ItemOfTwoLayers(), 0, 1);
    layer.ParkHiddenLayerLines(&hidden);
    // The plain item goes to the bottom of the stack: move it by making
    // the others sheets after it.
    ASSERT_EQ(layer.GetObjectCount(), 3);
    ASSERT_TRUE(layer.ConvertObjectToSheet(1));
    ASSERT_TRUE(layer.ConvertObjectToSheet(2));
    layer.NormaliseObjects();
    ASSERT_EQ(layer.GetObjectCount(), 2);
    // The top lines of the items at (5, 2) and (0, 3): (5, 2)-(8, 2) and
    // (0, 3)-(3, 3), worked by hand.
    const std::vector<ParkedEnds> parked{{1280, 512, 2048, 512, 3}, {0, 768, 768, 768, 3}};
    EXPECT_EQ(ItemLines(*layer.GetObject(1), true), parked);
}

// The item at (0, 0) doubled in size (scale code 2) and stretched to 6 x 4
// cells: its top line runs from (0, 0) to (3 x 2, 0) = (6, 0), 1536 units.
// Layer 3 is hidden before the change, or after the item was first turned
// (so its kept source holds the line visible), or hidden when it was first
// turned and shown since: in each case the line is parked exactly while
// the layer is hidden, and never lost.
TEST(ParkedItemLines, TurnedOrStretchedItemsKeepTheirParkedLines)
{
    const ParkedEnds top{0, 0, 1536, 0, 3}, side{0, 0, 0, 1024, 0};
    const CLayerState hidden = Layer3Hidden(), shown;
    enum { kHiddenBefore, kHiddenSinceATurn, kShownSinceATurn };
    for (const bool stretch : {false, true}) {
        for (const int when : {kHiddenBefore, kHiddenSinceATurn, kShownSinceATurn}) {
            SCOPED_TRACE(testing::Message() << "stretch " << stretch << " case " << when);
            CCompositeChart layer;
            layer.AllocateGrid(9, 6);
            layer.AddObject(0, 0, ItemOfTwoLayers(), 0, 1);
            CPlacedChart* item = layer.GetObject(0);
            if (when != kHiddenSinceATurn)
                layer.ParkHiddenLayerLines(&hidden);
            // Mirrored once, the item keeps a source; mirrored again with
            // the change, it is as it was.
            const int mirror = when == kHiddenBefore ? 0 : 4;
            if (mirror) {
                item->Transform(mirror, 1, FALSE);
                ASSERT_NE(item->GetSource(), nullptr);
                layer.ParkHiddenLayerLines(when == kHiddenSinceATurn ? &hidden : &shown);
            }
            if (stretch) {
                if (mirror)
                    item->Transform(mirror, 1, FALSE);
                item->ScaleTo(6, 4);
            } else {
                item->Transform(mirror, 2, FALSE);
            }
            ASSERT_EQ(item->GetWidth(), 6);
            ASSERT_EQ(item->GetHeight(), 4);
            const bool isHidden = when != kShownSinceATurn;
            EXPECT_EQ(ItemLines(*item, true), isHidden ? std::vector<ParkedEnds>{top} : std::vector<ParkedEnds>{});
            std::vector<ParkedEnds> visible = ItemLines(*item, false);
            std::sort(visible.begin(), visible.end());
            EXPECT_EQ(visible, isHidden ? std::vector<ParkedEnds>{side} : (std::vector<ParkedEnds>{side, top}));
            layer.ParkHiddenLayerLines(&shown);
            EXPECT_EQ(item->GetParkedLineCount(), 0);
            EXPECT_EQ(item->GetLineCount(), 2);
        }
    }
}
