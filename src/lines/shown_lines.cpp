/*
 * Appends copies of the lines on view to out, first those of the base chart and then those of each
 * placed object. out is not cleared, so earlier entries stay in front.
 */
#include "lines/shown_lines.h"

#include "chart/chart_item.h"
#include "chart/composite_chart.h"
#include "chart/layer_state.h"
#include "lines/line_list.h"

namespace {

void AppendChartShownLines(CChart& chart, const CLayerState& layers, int dx, int dy, std::vector<CLineSegment>& out)
{
    CLineSegment line;
    const CLineList* visible = chart.GetOwnLines();
    for (int i = 0; i < visible->GetCount(); ++i) {
        visible->GetAt(line, i);
        // Shifts only the local copy, which GetAt refills on each pass, so offsets do not add up.
        line.Offset(dx, dy);
        out.push_back(line);
    }
    const CLineList* parked = chart.GetParkedLines();
    for (int i = 0; i < parked->GetCount(); ++i) {
        parked->GetAt(line, i);
        // A parked line needs both: a fixed layer that is hidden contributes nothing.
        if (!layers.IsLayerFixed(line.GetLayer()) || !layers.IsLayerVisible(line.GetLayer()))
            continue;
        line.Offset(dx, dy);
        out.push_back(line);
    }
}

} // namespace

void CollectShownLines(CCompositeChart& design, const CLayerState& layers, std::vector<CLineSegment>& out)
{
    AppendChartShownLines(design, layers, 0, 0, out);
    for (int item = 0, n = design.GetObjectCount(); item < n; ++item)
        AppendChartShownLines(*design.GetObject(item), layers, design.GetObjectX(item), design.GetObjectY(item), out);
}
