// Finding the lace section at a point, and the active document's lace as
// the sections and the tally items reach it.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <vector>

class CLaceGrid;

// The first section that contains the point; else the section whose
// SnapToEdge (on a copy of the point) answers the smallest value, the first
// on equal values; null only for an empty list.
CLaceGrid* FindLaceGridAt(const std::vector<CLaceGrid*>& grids, const CDoublePoint& point);

// Where the active lace is found: by default the active design's lace
// object; a caller (a test, a preview) may install its own. Without an
// active design no section is found and sections keep their origin when
// they are moved.
struct ActiveLaceAccess {
    CLaceGrid* (*findGridAt)(const CDoublePoint& point) = nullptr;
    BOOL (*getAnchor)(CDoublePoint* anchor) = nullptr;
};
// Answers the access installed before.
ActiveLaceAccess SetActiveLaceAccess(const ActiveLaceAccess& access);
CLaceGrid* FindActiveLaceGridAt(const CDoublePoint& point);
BOOL GetActiveLaceAnchor(CDoublePoint* anchor);
