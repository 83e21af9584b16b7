// The cells a fast mouse stroke passes over between two cells, so that a
// drawing tool gets one event per cell: along the axis of the larger
// difference from the smaller end to the larger, the other coordinate
// interpolated with integer division.
#pragma once

#include "foundation/points.h"

#include <vector>

std::vector<CIntPoint> CellsAlongStroke(int fromColumn, int fromRow, int toColumn, int toRow);
