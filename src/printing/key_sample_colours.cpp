/*
 * Picks the colour for a key's line or knot sample and then applies that stitch's print shade.
 * Both public functions share one helper and differ only in which symbol and shade they read.
 */
#include "printing/key_sample_colours.h"

#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "printing/print_symbols.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"

namespace {

enum class Sample { Line, Knot };

COLORREF SampleColour(int colour, BOOL coloured, BOOL white, Sample sample)
{
    const CPaletteColour* entry = GetActivePaletteColour(colour);
    COLORREF rgb;
    if (coloured) {
        rgb = GetPrintDisplayRgb(colour);
    } else if (white) {
        rgb = RGB(255, 255, 255);
    } else {
        // The symbol's colour comes first, then the print colour, then black. A symbol colour of 0
        // counts as not set, so a black symbol also takes the print colour.
        const CSymbolRef* symbol = nullptr;
        if (entry)
            symbol = sample == Sample::Line ? &entry->GetBackstitchSymbol() : &entry->GetFrenchKnotSymbol();
        const CPrintOptions* options = GetActivePrintSettings();
        rgb = symbol && symbol->GetColour() ? symbol->GetColour() : options ? options->GetPrintColour() : 0;
    }
    // A colour without a palette entry keeps shade 0.
    int shade = 0;
    if (entry)
        shade = sample == Sample::Line ? entry->GetBackstitchPrintShade() : entry->GetFrenchKnotPrintShade();
    return GetPrintLineColour(rgb, shade);
}

} // namespace

COLORREF GetKeyLineSampleColour(int colour, BOOL coloured, BOOL white)
{
    return SampleColour(colour, coloured, white, Sample::Line);
}

COLORREF GetKeyKnotSampleColour(int colour, BOOL coloured, BOOL white)
{
    return SampleColour(colour, coloured, white, Sample::Knot);
}
