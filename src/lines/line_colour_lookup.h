// What the line painters ask of the active document: colour codes with
// the shade flags of backstitches and knots (the design's, or the layer's
// in lace designs), print shades, display colours, the knot size, the
// fabric count and the layer state, gathered under one namespace so the
// painters need no document when none is active.
#pragma once

#include "document/design_types.h"
#include "platform/base/windows_types.h"

class CBeadSettings;
class CLayerState;
class CPaletteColour;

namespace line_lookup {

// The active document's design type; 0 without one.
int DesignType();
BOOL IsLaceDesign();
BOOL IsTemplateDesign();
// The palette entry of a colour index in the current scheme; null
// without a design or for an index outside 0..255.
CPaletteColour* PaletteEntry(int index);
// The index with 0x4000 for shade 1 or 0x8000 for shade 2 of the screen
// shade of backstitches or French knots; in lace designs the line's
// layer decides.
int BackstitchColourCode(int index, int layer);
int KnotColourCode(int index, int layer);
// Print shades.
int BackstitchPrintShade(int index);
int KnotPrintShade(int index);
// The colour in the current scheme and display chart; 0x808080 without
// a design.
COLORREF DisplayRgb(int index);
// GetPrintLineColour: shades 0 and 2 give the colour, 1 halfway to white,
// others black.
COLORREF PrintLineColour(COLORREF colour, int shade);
// Percent: "FrenchKnotSize", or half of "GimpSize" in lace designs.
int ActiveKnotSize();
// The first fabric count across, 10 when none is set.
double FabricCountAcross();
// The active document's bead lattice and reference bead; null without a
// document.
const CBeadSettings* BeadSettings();
// The fabric printed under the chart; GetNoFabricType without one.
int PrintFabricType();
// The active document's layer state; null without a document, in which
// case every layer is visible and marked.
CLayerState* LayerState();
BOOL IsLayerMarked(int layer);
COLORREF LayerColour(int layer);

} // namespace line_lookup
