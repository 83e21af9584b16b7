// Placed specialty stitches on a printed page or key.
#include "stitches/placed_stitch.h"

#include "chart/design.h"
#include "lines/line_colour_lookup.h"
#include "printing/print_symbols.h"
#include "stitches/stitch_definition.h"

// x, y, width and height go on unchanged, so the caller decides where the stitch lands and m_x and
// m_y play no part.
void CPlacedStitch::Print(COutputDevice* device, const CPrintCellMetrics* metrics, int x, int y, int width,
                          int height) const
{
    CDesign* design = GetActiveDesign();
    if (!m_definition || !design || design->IsColourStyle2(m_colour))
        return;
    // The ink combines the colour's display RGB with its backstitch print shade; the definition
    // gets both it and the palette number.
    const COLORREF ink =
        GetPrintLineColour(line_lookup::DisplayRgb(m_colour), line_lookup::BackstitchPrintShade(m_colour));
    m_definition->Print(device, metrics, x, y, width, height, m_colour, ink);
}
