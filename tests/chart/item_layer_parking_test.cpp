// Hiding or fixing a layer parks the lines on it in every placed item,
// the last one included: with two items each holding a line on layer 3 and
// one on layer 0, each item ends with one line parked and one shown.
#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "chart/layer_state.h"
#include "item_test_helpers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// An item of 3 x 2 cells with a line on layer 3 (colour 2) along its top
// and one on layer 0 (colour 4) down its left side.
CObjectChart* ItemWithTwoLayers()
{
    CChart chart;
    chart.AllocateGrid(3, 2);
    auto* item = new CObjectChart(chart);
    CLineSegment upper = item_test::LineFixed(0, 0, 3 * 256, 0, 2);
    upper.SetLayer(3);
    CLineSegment side = item_test::LineFixed(0, 0, 0, 2 * 256, 4);
    side.SetLayer(0);
    item->AddLine(upper);
    item->AddLine(side);
    return item;
}

// Shown and parked lines of each item, in placing order.
std::vector<std::pair<int, int>> LinesOfItems(CCompositeChart& layer)
{
    std::vector<std::pair<int, int>> counts;
    for (int i = 0; i < layer.GetObjectCount(); i++)
        counts.emplace_back(layer.GetObject(i)->GetLineCount(), layer.GetObject(i)->GetParkedLineCount());
    return counts;
}

} // namespace

TEST(ItemLayerParking, HidingAndFixingALayerParkItsLinesInEveryItem)
{
    CCompositeChart layer;
    layer.AllocateGrid(9, 5);
    layer.AddObject(0, 0, ItemWithTwoLayers(), 0, 1);
    layer.AddObject(5, 2, ItemWithTwoLayers(), 0, 1);
    ASSERT_EQ(layer.GetObjectCount(), 2);
    const std::vector<std::pair<int, int>> whole{{2, 0}, {2, 0}}, parked{{1, 1}, {1, 1}};
    ASSERT_EQ(LinesOfItems(layer), whole);

    CLayerState hidden;
    hidden.SetLayerVisible(3, FALSE);
    layer.ParkHiddenLayerLines(&hidden);
    EXPECT_EQ(LinesOfItems(layer), parked);
    CLayerState shown;
    layer.ParkHiddenLayerLines(&shown);
    EXPECT_EQ(LinesOfItems(layer), whole);

    CLayerState fixed;
    fixed.SetLayerFixed(3, TRUE);
    layer.ParkFixedLayerLines(&fixed, FALSE);
    EXPECT_EQ(LinesOfItems(layer), parked);
    layer.ParkFixedLayerLines(&fixed, TRUE);
    EXPECT_EQ(LinesOfItems(layer), whole);
}
