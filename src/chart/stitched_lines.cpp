#include "chart/stitched_lines.h"

#include "chart/chart.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"

int StitchedLineCount(CChart& chart)
{
    return chart.GetLineCount() + chart.GetParkedLines()->GetCount();
}

CLineSegment* StitchedLine(CChart& chart, CLineSegment* out, int index)
{
    const int visible = chart.GetLineCount();
    if (index < visible)
        return index >= 0 ? chart.GetLine(out, index) : nullptr;
    index -= visible;
    const CLineList* parked = chart.GetParkedLines();
    if (index >= parked->GetCount())
        return nullptr;
    parked->GetAt(*out, index);
    // Lines are parked for the layers of a document's design.
    CTavelDoc* document = chart.GetDocument();
    if (!document)
        return nullptr;
    const CLayerState& layers = document->GetLayerState();
    return layers.IsLayerFixed(out->GetLayer()) && layers.IsLayerVisible(out->GetLayer()) ? out : nullptr;
}
