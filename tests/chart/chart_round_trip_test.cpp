// A chart holding one of everything saves and loads back equal.
#include "chart/chart_test_helpers.h"
#include "chart/chart.h"

#include "foundation/streams.h"
#include "lines/annotation_set.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// The quarter added to the start's x and the half added to the end's y are exact in binary, so
// they must come back unchanged, and a save that rounded to whole cells would show. The style
// follows the layer: layer 3 gives style 9.
CLineSegment RoundTripLine(int x1, int y1, int x2, int y2, int colour, int layer)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(x1 + 0.25, y1));
    line.SetEnd(CDoublePoint(x2, y2 + 0.5));
    line.SetColour(colour);
    line.SetLayer(layer);
    line.SetStyle(layer * 3);
    return line;
}

void FillWithOneOfEverything(CChart& chart)
{
    // Unequal sides let a swapped width and height show. The second cell sits in the last column
    // and row, (8, 6), so the far corner of the grid has to survive too.
    chart.AllocateGrid(9, 7);
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(8, 6, CCell(2, 3, 0, 4));
    CStitchCell record;
    *record.GetPart(CStitchCell::PART_LEFT) = CCell(5);
    chart.SetStitchCellAt(4, 3, record);
    for (int layer = 0; layer < 4; layer++)
        chart.AddLine(RoundTripLine(layer, 1, layer + 3, 5, 6 + layer, layer));
    // Both ends name the same cell, yet the helper's fractions make the bead run from (2.25, 2) to
    // (2, 2.5), so it has a length. With the four lines of the loop it makes the five expected
    // after loading.
    CLineSegment bead = RoundTripLine(2, 2, 2, 2, 9, 1);
    bead.SetBeadFlag(TRUE);
    chart.AddLine(bead);
    chart.AddParkedLine(RoundTripLine(1, 1, 7, 1, 11, 5));
    chart.AddParkedLine(RoundTripLine(2, 6, 2, 0, 12, 6));
    CChart shape;
    shape.AllocateGrid(2, 1);
    shape.AddLine(RoundTripLine(0, 0, 2, 0, 1, 0));
    CStitchGeometry geometry;
    geometry.FromChart(shape);
    // The definition is a local that is gone before the caller saves the chart, so the placed
    // stitch cannot depend on it staying alive.
    CStitchDefinition definition(CString("bar"), geometry);
    chart.PlaceSpecialtyStitchAt(&definition, 4, 4, 16, FALSE);
    chart.AddLineObject(CLineObject(3, 3, 13, 2));
    chart.AddLineObject(CLineObject(5, 1, 14, 6));
    CCurve curve;
    curve.Start(CDoublePoint(1, 1), 15);
    curve.AddPoint(CCurvePoint());
    chart.AddCurve(curve);
    chart.AddTally(CRotatedRectItem(0.5, 0.75, CDoublePoint(2.5, 3.5), 0.3), FALSE);
    chart.AddTally(CRotatedRectItem(1, 1, CDoublePoint(6, 2), 1.2), FALSE);

    // This has to be a reference: a copy would take the annotations below and leave the chart's
    // own set empty.
    CAnnotationSet& notes = chart.GetAnnotations();
    CTextAnnotation text;
    text.SetRect(1, 1, 4, 2);
    text.SetText("Start here");
    notes.AddText(text);
    COutsideTextAnnotation outside;
    outside.SetText("Top note");
    notes.AddOutsideText(outside);
    CArrowAnnotation arrow;
    arrow.SetRect(0, 0, 3, 3);
    notes.AddArrow(arrow);
    CSymbolAnnotation symbol(4, 1);
    symbol.SetRect(5, 5, 6, 6);
    notes.AddSymbol(symbol);
    CAreaAnnotation area(10, 20, 30);
    area.SetRect(2, 2, 5, 5);
    notes.AddArea(area);
}

} // namespace

TEST(ChartRoundTripTest, EverythingSavesAndLoadsBackEqual)
{
    CChart chart;
    FillWithOneOfEverything(chart);
    std::vector<BYTE> first = SavedChartBytes(chart);

    CChart loaded;
    LoadChartBytes(loaded, first);
    EXPECT_EQ(loaded.GetWidth(), 9);
    EXPECT_EQ(loaded.GetLineCount(), 5);
    EXPECT_EQ(loaded.GetParkedLineCount(), 2);
    EXPECT_EQ(loaded.GetLineObjectCount(), 2);
    EXPECT_EQ(loaded.GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(loaded.GetCurveCount(), 1);
    EXPECT_EQ(loaded.GetTallyCount(), 2);
    CAnnotationSet& notes = loaded.GetAnnotations();
    EXPECT_EQ(notes.GetTextCount() + notes.GetOutsideTextCount() + notes.GetArrowCount() + notes.GetSymbolCount() +
                  notes.GetAreaCount(),
              5);
    // The counts say nothing of positions, colours or text. Saving the loaded chart again and
    // comparing bytes covers the values behind them.
    std::vector<BYTE> second = SavedChartBytes(loaded);
    EXPECT_EQ(second, first);

    // A copy saves the same bytes.
    CChart copy;
    loaded.CopyTo(&copy);
    EXPECT_EQ(SavedChartBytes(copy), second);
}
