// The line stitches a design shows on the view, in the order they are
// drawn, read without moving any: lines of fixed layers stay parked.
#pragma once

#include "lines/line_segment.h"

#include <vector>

class CCompositeChart;
class CLayerState;

// For the base and then each item in stacking order (its lines shifted by
// its position): the chart's visible lines, then its parked lines of
// fixed, shown layers, the order in which bringing those back for drawing
// would leave them.
void CollectShownLines(CCompositeChart& design, const CLayerState& layers, std::vector<CLineSegment>& out);
