// Stitching from the backdrop picture with the spray tools: Palette Spray
// Stitches (tool 147) and Chart Spray Stitches (tool 151) take the colour
// of the picture under each brushed position. The least so far: designs
// carry no backdrop picture until picture import is built, and without one
// nothing is sprayed.
#pragma once

class CTavelView;

// A view pixel brushed with mode 0 (palette) or 1 (chart); mode -1 ends
// the stroke.
void SprayFromBackdrop(CTavelView* view, int x, int y, int mode);
