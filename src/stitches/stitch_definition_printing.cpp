// Specialty stitch definitions on a printed page: the segments scaled into
// a box, or the stitch's symbol, as print option 3 asks.
#include "stitches/stitch_definition.h"

#include "lines/line_colour_lookup.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "palette/symbol_set.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_cell_metrics.h"
#include "printing/print_symbols.h"
#include "printsettings/print_accessors.h"

#include <algorithm>
#include <memory>

void CStitchDefinition::Print(COutputDevice* device, const CPrintCellMetrics* metrics, int x, int y, int width,
                              int height, int colour, COLORREF ink)
{
    if (!device || !metrics || metrics->cellWidth <= 0 || metrics->cellHeight <= 0 || m_gridWidth <= 0 ||
        m_gridHeight <= 0)
        return;
    const int style = GetPrintOption(3);
    const int type = line_lookup::DesignType();
    // At style 0 these two design types print their line list directly. The box position in device
    // units is turned into a negated offset in cells, so x = 120 with 40-unit cells passes -3. The
    // box size, the fit below and the symbol play no part in this route.
    if ((type == DESIGN_NEEDLEPOINT || type == DESIGN_HARDANGER) && style == 0) {
        CLineList lines(*m_lines);
        lines.DrawOnOutputInColour(device, -x / metrics->cellWidth, -y / metrics->cellHeight, metrics->cellWidth,
                                   metrics->cellHeight, colour, ink);
        return;
    }
    // The smaller ratio keeps the stitch's proportions and fits both sides. A 4 by 2 grid in a 100
    // by 100 box gives ratios 25 and 50, so scale is 25, the drawing is 100 by 50 and yoff is 25.
    const double scale = std::min((double)width / m_gridWidth, (double)height / m_gridHeight);
    const int xoff = (int)(width - m_gridWidth * scale) / 2;
    const int yoff = (int)(height - m_gridHeight * scale) / 2;
    if (style == 4)
        ink = 0;
    CStitchGeometry* outlined = nullptr;
    // With resolveAlways FALSE, a stitch that is not outlined and whose symbol is still -1 stays
    // unresolved and prints as segments.
    const BOOL symbol = PickSymbolForm(style, colour, FALSE, &outlined);
    const std::unique_ptr<CStitchGeometry> outline(outlined);
    // An outline can come back without a symbol; it then replaces the stitch's own segments.
    if (!symbol || outline) {
        const CStitchGeometry& lines = outline ? *outline : *this;
        CLineSegment segment;
        for (int i = 0, n = lines.GetSegmentCount(); i < n; i++) {
            lines.GetSegment(&segment, i);
            // Line weight follows the enlargement: a scale of twice the cell width doubles the
            // pen. A result below 1 becomes 0, which GDI draws one pixel wide.
            const int penWidth = (int)((segment.GetWidth() * metrics->lineFactor / 512) * scale / metrics->cellWidth);
            CPen pen(PS_SOLID, penWidth, ink);
            CPen* old = device->SelectPen(&pen);
            device->MoveTo(x + xoff + (int)(segment.GetStart().x * scale), y + yoff + (int)(segment.GetStart().y * scale));
            device->LineTo(x + xoff + (int)(segment.GetEnd().x * scale), y + yoff + (int)(segment.GetEnd().y * scale));
            // The old pen goes back before this iteration's pen is destroyed, because GDI must not
            // delete a selected pen.
            device->SelectPen(old);
        }
    }
    CSymbolSet* set = GetSymbolSet();
    HDC dc = device->GetSafeHdc();
    if (!symbol || !set || !dc)
        return;
    const int sw = metrics->symbolWidth, sh = metrics->symbolHeight;
    // Centres the symbol in the box without a separate offset: x = 10, width = 50 and sw = 20 give
    // 25, the same as 10 + 15.
    const int left = (width + 2 * x - sw) / 2, top = (height + 2 * y - sh) / 2;
    set->DrawCrossStitchSymbol(dc, m_symbol, left, top, sw, sh, GetPrintPaperColourAt(left + sw / 2, top + sh / 2),
                               ink);
}
