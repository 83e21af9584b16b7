/*
 * Answers questions about colours, shades, sizes and fabric for the code that paints lines, asking
 * the active document, design or palette afresh at each call and keeping nothing between calls.
 * When there is no document or design, the functions that need one fall back to a neutral value
 * instead of failing. Backstitch and knot codes take their shade from the line's layer in lace
 * designs and from the design otherwise.
 */
#include "lines/line_colour_lookup.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_document.h"
#include "printing/print_symbols.h"
#include "printsettings/print_options.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "view/fabric_types.h"

namespace line_lookup {

namespace {

// The shade becomes a flag bit above the palette index: index 5 gives 0x4005 for shade 1 and
// 0x8005 for shade 2, and other shades leave it at 5.
int WithShade(int index, int shade)
{
    if (shade == 1)
        return index | 0x4000;
    if (shade == 2)
        return index | 0x8000;
    return index;
}

int LayerShade(int layer)
{
    // Visibility is asked before faintness, so a layer that is both hidden and faint gives 2.
    CLayerState* state = LayerState();
    if (!state)
        return 0;
    if (!state->IsLayerVisible(layer))
        return 2;
    return state->IsLayerFaint(layer) ? 1 : 0;
}

} // namespace

int DesignType()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetDesignType() : 0;
}

BOOL IsLaceDesign()
{
    int type = DesignType();
    return type == DESIGN_LACE || type == DESIGN_TORCHON ? TRUE : FALSE;
}

BOOL IsTemplateDesign()
{
    CTavelDoc* document = GetActiveDocument();
    return document && document->IsTemplate() ? TRUE : FALSE;
}

CPaletteColour* PaletteEntry(int index)
{
    // A code that still carries 0x4000 or 0x8000 is above 255 and gives null here, so callers must
    // pass the bare index.
    if (index < 0 || index > 255)
        return nullptr;
    return GetActivePaletteColour(index);
}

int BackstitchColourCode(int index, int layer)
{
    if (IsLaceDesign())
        return WithShade(index, LayerShade(layer));
    CDesign* design = GetActiveDesign();
    return design ? design->GetBackstitchColourCode(index) : index;
}

int KnotColourCode(int index, int layer)
{
    if (IsLaceDesign())
        return WithShade(index, LayerShade(layer));
    CDesign* design = GetActiveDesign();
    return design ? design->GetFrenchKnotColourCode(index) : index;
}

int BackstitchPrintShade(int index)
{
    CPaletteColour* entry = PaletteEntry(index);
    return entry ? entry->GetBackstitchPrintShade() : 0;
}

int KnotPrintShade(int index)
{
    CPaletteColour* entry = PaletteEntry(index);
    return entry ? entry->GetFrenchKnotPrintShade() : 0;
}

COLORREF DisplayRgb(int index)
{
    if (!GetActiveDocument())
        return 0x808080;
    return GetPaletteColourRef(index);
}

COLORREF PrintLineColour(COLORREF colour, int shade)
{
    return GetPrintLineColour(colour, shade);
}

int ActiveKnotSize()
{
    // Whole-number halving: a gimp size of 25 gives 12.
    return IsLaceDesign() ? GetGimpSize() / 2 : GetFrenchKnotSize();
}

double FabricCountAcross()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetFabricCountAcross(TRUE) : 10.0;
}

const CBeadSettings* BeadSettings()
{
    // The document itself is handed out through its base class, so the pointer must not outlive
    // the document.
    return GetActiveDocument();
}

int PrintFabricType()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintOptions().GetPrintFabricType() : GetNoFabricType();
}

CLayerState* LayerState()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? &document->GetLayerState() : nullptr;
}

BOOL IsLayerMarked(int layer)
{
    CLayerState* state = LayerState();
    return state ? state->IsLayerMarked(layer) : TRUE;
}

COLORREF LayerColour(int layer)
{
    CLayerState* state = LayerState();
    // The mask keeps the three colour bytes of a COLORREF and clears the top one.
    return state ? (COLORREF)state->GetLayerColour(layer) & 0xFFFFFF : 0;
}

} // namespace line_lookup
