// The cells the cell tools write for the current stitch code: the quarters
// its mask selects, read one nibble per quarter (0x000F top-left, 0x00F0
// top-right, 0x0F00 bottom-right, 0xF000 bottom-left).
#pragma once

#include "chart/cell.h"

// colour in every quarter the mask selects, 0 elsewhere.
CCell MakeCellForCurrentStitch(int colour);
// cell with the selected quarters overwritten by the current thread
// colour; the other quarters keep theirs.
CCell ApplyCurrentStitchToCell(const CCell& cell);
// The knitting cell: the current thread colour top-left, the purl mark 2
// top-right for "Purl Stitch" (0xFFE0), nothing else.
CCell MakeKnitCellForCurrentStitch();
