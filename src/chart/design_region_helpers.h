// Shared by the design's region operations and the chart's resampling.
#pragma once

#include "chart/cell.h"

class CCompositeChart;
class CDesign;

// The items layer of a design; null while the design carries none.
CCompositeChart* ItemsLayerOf(CDesign* design);
// The cell's quarters turned or mirrored by an orientation code 0..7.
CCell OrientCell(const CCell& cell, int orientation);
