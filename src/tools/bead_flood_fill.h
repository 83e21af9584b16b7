// The bead fill of bead designs: bead positions around a point filled
// with the current bead colour, walking the bead lattice.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// The colour of the bead at a design point (a line starting within 0.01 of
// it); 0 when there is none.
int GetBeadColourAt(const CDoublePoint& point);
// throughOtherColours FALSE: the connected beads of the clicked bead's
// colour. TRUE: every position whose bead is not of the fill colour yet,
// so that an outline in the fill colour bounds the region.
void FloodFillBeads(const CDoublePoint& point, int colour, BOOL throughOtherColours);
