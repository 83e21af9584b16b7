// The mouse of the lace element tools: pins (124), cloth stitch (125), pin
// lines (126-128), fans (129), spiders (130), rose grounds (131), the
// corner design (144), leaves (145) and tallies (146).
#pragma once

#include "platform/base/windows_types.h"

BOOL IsLaceElementTool(int tool);
// Handles the event when the tool is a lace element tool; FALSE otherwise.
BOOL DispatchLaceToolEvent(int tool, int x, int y, int phase);
// The design resized to its lace sections, its lines, annotations and
// tallies moved with them.
void FitLaceDesignToGrids();
