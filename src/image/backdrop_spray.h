// Stitching from the backdrop picture with the spray tools: Palette Spray
// Stitches (tool 147) and Chart Spray Stitches (tool 151) take the colour
// of the picture under each brushed position, the nearest colour of the
// design's palette or the nearest thread of a chart (added to the
// palette).
#pragma once

class CTavelView;

// A view pixel brushed with mode 0 (palette) or 1 (chart); mode -1 ends
// the stroke.
void SprayFromBackdrop(CTavelView* view, int x, int y, int mode);
// Forgets the positions stitched and ends the stroke.
void ResetSprayVisited();
// The palette index (1 to the last colour) nearest the colour by hue,
// saturation and value; 0 without palette colours.
int NearestPaletteColour(int r, int g, int b);
