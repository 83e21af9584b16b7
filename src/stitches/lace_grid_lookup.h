// Finding the lace section at a point, and the active document's lace as
// the sections and the tally items reach it.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <vector>

class CLaceGrid;

// The first section that contains the point; else the section whose edge
// is nearest within 0.2 (SnapToEdge on a copy of the point), the first on
// equal distances; else the first section; null only for an empty list.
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
// A lace object working on its own sections answers the anchor first,
// whichever design is active (CLaceAnchorScope); null ends it.
void SetScopedLaceAnchor(BOOL (*getAnchor)(CDoublePoint* anchor));
