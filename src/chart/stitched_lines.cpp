#include "chart/stitched_lines.h"

#include "chart/chart.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"

namespace {

// The design whose items the chart holds, when the chart is that design.
CDesign* DesignWithItems(CChart& chart)
{
    CDesign* design = chart.GetDesign();
    return design && static_cast<CChart*>(design) == &chart && design->GetObjectCount() > 0 ? design : nullptr;
}

// Whether a parked line of the chart's document is sewn: a fixed, shown
// layer's.
CLineSegment* IfSewn(CChart& chart, CLineSegment* line)
{
    // Lines are parked for the layers of a document's design.
    CTavelDoc* document = chart.GetDocument();
    if (!document)
        return nullptr;
    const CLayerState& layers = document->GetLayerState();
    return layers.IsLayerFixed(line->GetLayer()) && layers.IsLayerVisible(line->GetLayer()) ? line : nullptr;
}

} // namespace

// The parked lines of placed items come after the chart's own, each moved
// to where its item lies: left out, a fixed layer's lines inside an item
// were not counted, previewed or sewn while the same lines on the base
// were.
int StitchedLineCount(CChart& chart)
{
    int count = chart.GetLineCount() + chart.GetParkedLines()->GetCount();
    if (CDesign* design = DesignWithItems(chart))
        for (int i = 0; i < design->GetObjectCount(); i++)
            count += design->GetObject(i)->GetParkedLineCount();
    return count;
}

CLineSegment* StitchedLine(CChart& chart, CLineSegment* out, int index)
{
    const int visible = chart.GetLineCount();
    if (index < visible)
        return index >= 0 ? chart.GetLine(out, index) : nullptr;
    index -= visible;
    const CLineList* parked = chart.GetParkedLines();
    if (index < parked->GetCount()) {
        parked->GetAt(*out, index);
        return IfSewn(chart, out);
    }
    index -= parked->GetCount();
    CDesign* design = DesignWithItems(chart);
    for (int i = 0; design && i < design->GetObjectCount(); i++) {
        CPlacedChart* item = design->GetObject(i);
        const int count = item->GetParkedLineCount();
        if (index >= count) {
            index -= count;
            continue;
        }
        item->GetParkedLine(out, index);
        const CPlacedObject* entry = design->GetObjectEntry(i);
        out->Offset(entry->GetX(), entry->GetY());
        return IfSewn(chart, out);
    }
    return nullptr;
}
