// The lines of a chart that are sewn, for whatever counts, marks, draws in
// small or sews a design's stitches: the visible lines, numbered as the
// chart's GetLine numbers them, and after them the parked lines. A fixed
// layer is only kept from editing and is sewn like any shown layer; a
// hidden layer's line is not sewn.
#pragma once

class CChart;
class CLineSegment;

// How many positions StitchedLine answers for.
int StitchedLineCount(CChart& chart);
// Line index of the sewn lines into out, or null when there is none there
// or it is a hidden layer's.
CLineSegment* StitchedLine(CChart& chart, CLineSegment* out, int index);
