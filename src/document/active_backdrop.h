// The backdrop picture of the active document, as the Backdrop commands and
// the view reach it. Each does nothing without an active document or
// without a backdrop.
#pragma once

#include "platform/base/windows_types.h"

class CDC;

// Removes the backdrop (the document is marked changed when one was held).
void ClearActiveBackdrop();
// Runs the Position Backdrop panel; TRUE after OK, when the document is
// marked changed and redrawn.
BOOL PositionActiveBackdrop();
// Asks "Do you wish to delete the backdrop?"; Yes removes it and redraws.
BOOL DeleteActiveBackdrop();
// Converts the backdrop into stitches again: into a new design, or into
// the active one (intoThisDesign).
void ReconvertActiveBackdrop(BOOL intoThisDesign);
// Shows or hides the backdrop; redraws when that changed.
void SetActiveBackdropShown(BOOL shown);
// Brightness 2 (very light) to -2 (very dark); redraws when it changed.
void SetActiveBackdropBrightness(int level);
// The backdrop draws itself behind the grid when it is shown.
void DrawActiveBackdrop(CDC* dc);
