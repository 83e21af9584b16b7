// The boundary of a filled area stitched with the current line tool, as
// a fill with Ctrl held does: the edges between half cells in and out of
// the area, and the cut corners of half-filled cells, joined into maximal
// straight runs.
#pragma once

#include "foundation/points.h"

#include <utility>
#include <vector>

class CFillArea;

// The runs in half-cell units.
std::vector<std::pair<CShortPoint, CShortPoint>> CollectFillAreaBoundary(const CFillArea& area);
// Each run drawn through the active view with the current tool's stitch.
void TraceFillAreaBoundary(const CFillArea& area);
