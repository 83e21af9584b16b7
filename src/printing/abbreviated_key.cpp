// The abbreviated key under a design page: the colours used on the page in
// three groups (full stitches, line stitches, knots) of compact columns,
// each entry a small sample and one column of the colour key table.
#include "printing/printed_key.h"

#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_colour.h"
#include "palette/palette_access.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/chart_page_margins.h"
#include "printing/key_sample_colours.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/print_symbols.h"
#include "printing/printer_dc.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "stitches/knot_bead_glyphs.h"
#include "text/font_selection.h"
#include "threadusage/colour_key_table.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"

#include <algorithm>
#include <memory>

namespace {

// Lays out and paints a small colour key and returns the height it takes, so that the caller can
// go on below it. DrawAbbreviatedKey measures the font, builds one table per group, finds the
// fewest rows at which the columns fit the page, then hands each colour to its group's entry
// function for the sample and writes the text beside it. With draw FALSE the layout runs the same
// way and nothing is painted. The samples follow the print settings in force, so a height measured
// beforehand holds only while those settings stay as they are.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Rounds up, for a not negative and b above 0: 10 entries at 4 per column need (10 + 3) / 4 = 3
// columns, and 0 entries need none.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

void Fill(COutputDevice* device, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT rect{left, top, right, bottom};
    device->FillSolidRect(&rect, colour);
}

// A value of 0 counts as having no colour of its own, so a symbol set to black also takes the
// print colour of the options.
COLORREF Ink(COLORREF own, const CPrintOptions* options)
{
    return own ? own : (options ? options->GetPrintColour() : kBlack);
}

// Style 0 gives a cross, 3 a single diagonal, 1 a plain block, 2, 5 and 6 a block with a symbol on
// it, and 4 the symbol with no block filled first. Other values draw nothing. A colour without a
// palette entry gets shade 0 and the default ink.
void DrawFullEntry(COutputDevice* device, int x, int y, int t, int colour, const CPrintOptions* options)
{
    const int style = GetPrintOption(3);
    const bool coloured = (style >= 0 && style <= 3) || style == 5 || style == 6;
    const bool symbols = style == 2 || style == 4 || style == 5 || style == 6;
    const CPaletteColour* entry = GetActivePaletteColour(colour);
    const COLORREF rgb = GetPrintDisplayRgb(colour);
    const int shade = entry ? entry->GetFullStitchPrintShade() : 0;
    // Style 2 swaps the roles: the symbol takes the thread's colour and the block below stays
    // white. Both go through the same shade, so they stay matched.
    const COLORREF symbol =
        GetPrintLineColour(style == 2 ? rgb : Ink(entry ? entry->GetCrossStitchSymbol().GetColour() : 0, options), shade);
    const COLORREF block = GetPrintLineColour(coloured && style != 2 ? rgb : kWhite, shade);
    if (style == 0) {
        // The stroke grows with the sample: t = 16 gives 16 / 5 + 1 = 4. The added 1 keeps a tiny
        // sample from getting a width of 0.
        DrawThickLine(device, x, y, x + t, y + t, block, t / 5 + 1);
        DrawThickLine(device, x + t, y, x, y + t, block, t / 5 + 1);
    } else if (style == 3) {
        DrawThickLine(device, x, y, x + t, y + t, block, t / 5 + 1);
    } else if (coloured) {
        Fill(device, x, y, x + t, y + t, block);
    }
    // Has to follow the block, which would otherwise cover the symbol.
    if (symbols)
        DrawPrintSymbol(device, colour, x, y, t, t, symbol, block);
}

void DrawLineEntry(COutputDevice* device, int x, int y, int width, int lh, int thickness, int colour)
{
    const COLORREF rgb = GetKeyLineSampleColour(colour, IsBackstitchPrintColoured(), IsBackstitchPrintWhite());
    // Centres the bar in its row: lh = 20 and thickness = 5 give y + 10 - 2, so the bar runs from
    // y + 8 to y + 13.
    const int top = y + lh / 2 - thickness / 2;
    const RECT sample{x, top, x + width - 2, top + thickness};
    // A white bar would not show on white paper, so a black rectangle 2 units larger on each side
    // goes down first and remains as a border.
    if (rgb == kWhite)
        Fill(device, sample.left - 2, sample.top - 2, sample.right + 2, sample.bottom + 2, kBlack);
    if (!IsBackstitchPrintPatterned()) {
        Fill(device, sample.left, sample.top, sample.right, sample.bottom, rgb);
        return;
    }
    CPen pen(PS_SOLID, 1, rgb);
    CPen* oldPen = device->SelectPen(&pen);
    const int symbol = GetBackstitchSymbolId(colour);
    if (symbol) {
        const int middle = (sample.top + sample.bottom) / 2;
        // Turns the repeat length from inches into device units, rounded to the nearest: 0.25 at
        // 300 per inch gives 75.
        const int repeat = (int)(GetPrintLogPixelsX(device->GetDC()) * GetBSRepeatLength() + 0.5);
        DrawSymbolLine(device, sample.left, middle, sample.right, middle, repeat, rgb, thickness, symbol, TRUE);
    } else {
        // Without a symbol the bar is built from one-unit lines, one per unit of thickness, using
        // the pen selected above.
        for (int row = 0; row < thickness; row++) {
            device->MoveTo(sample.left, sample.top + row);
            device->LineTo(sample.right, sample.top + row);
        }
    }
    device->SelectPen(oldPen);
}

// The symbol style comes first, then the glyph if a print fabric is chosen, and a plain disc
// otherwise. In the symbol style nothing is drawn when there is no symbol set.
void DrawKnotEntry(COutputDevice* device, int x, int y, int width, int lh, int colour, const CPrintOptions* options)
{
    const CPaletteColour* entry = GetActivePaletteColour(colour);
    const COLORREF own = Ink(entry ? entry->GetFrenchKnotSymbol().GetColour() : 0, options);
    const COLORREF rgb =
        GetPrintLineColour(IsPrintStitchStyleColoured() ? GetPrintDisplayRgb(colour) : own,
                           entry ? entry->GetFrenchKnotPrintShade() : 0);
    const int cx = (width - 2) / 2 + x, cy = y + lh / 2;
    if (IsPrintStitchStyleSymbols()) {
        if (CSymbolSet* symbols = GetSymbolSet()) {
            // The division by 4 is cut before the size is applied: lh = 42 at size 100 gives r =
            // 10. The box is then 2 * 10 + 1 = 21 wide, an odd number, so it has a middle pixel at
            // cx, cy.
            const int r = lh / 4 * GetFKSymbolSize() / 100;
            symbols->DrawFrenchKnotPixels(device->GetSafeHdc(), GetFrenchKnotSymbolId(colour), cx - r, cy - r,
                                          2 * r + 1, rgb);
        }
    } else if (options && options->GetPrintFabricType() != GetNoFabricType()) {
        const COLORREF outline = RGB(GetRValue(rgb) / 2, GetGValue(rgb) / 2, GetBValue(rgb) / 2);
        DrawFrenchKnotGlyph(device, CShortPoint((short)cx, (short)cy), lh / 2, rgb, outline);
    } else {
        // A knot size of 100 in a row of 40 gives r = 10, a disc half as high as the row.
        const int r = GetActiveKnotSize() * lh / 400;
        CPen pen(PS_SOLID, 1, rgb);
        CBrush brush(rgb);
        CPen* oldPen = device->SelectPen(&pen);
        CBrush* oldBrush = device->SelectBrush(&brush);
        device->Ellipse(cx - r, cy - r, cx + r, cy + r);
        device->SelectBrush(oldBrush);
        device->SelectPen(oldPen);
    }
}

} // namespace

int DrawAbbreviatedKey(COutputDevice* device, int y, int backstitchWidth, int left, int top, int right, int bottom,
                       BOOL draw)
{
    CTavelDoc* document = GetActiveDocument();
    const CPrintOptions* options = GetActivePrintSettings();
    if (!document || !options || !device || !device->GetDC())
        return 0;
    // The setting is one above the table column it names: 1 picks column 0, and 0 means no key,
    // which takes no height.
    const int column = options->GetAbbreviatedKey() - 1;
    if (column < 0)
        return 0;
    CDC* dc = device->GetDC();
    // Chosen before the metrics are read, because the row height, the sample size and the text
    // widths all depend on the font.
    CFontSelection font(dc, document, nullptr, -1, 0.0);
    SetPageShade(kWhite);
    TEXTMETRIC metrics{};
    device->GetTextMetrics(&metrics);
    const int lh = metrics.tmHeight + metrics.tmExternalLeading;
    if (lh <= 0)
        return 0;
    const int t = lh * 4 / 5;
    // Capped at half a row so that a wide backstitch cannot run into the entries above and below.
    const int thickness = std::min(backstitchWidth, lh / 2);
    const int fullWidth = t + metrics.tmAveCharWidth;
    const int knotWidth = fullWidth;
    int lineWidth = 0;
    int available = GetChartPrintableWidth(dc);
    // With a printer at hand, the page width and the bar length (one inch at its resolution) come
    // from the printer and not from the device drawn on.
    if (HDC printer = CreatePrinterDC()) {
        lineWidth = GetLogPixelsX(printer, FALSE);
        available = GetChartPrintableWidth(printer);
        DeletePrinterDC(printer);
    }

    // This table gets no area, unlike the groups below. One text width taken from it serves the
    // three groups, which keeps their columns evenly spaced.
    CColourKeyTable whole(document, 0);
    whole.BuildUsedRows(FALSE);
    whole.RemoveEmptyColumns(FALSE);
    whole.MeasureColumns(dc, available);
    const int textWidth =
        (column < whole.GetColumnCount() ? whole.GetColumnWidth(column) : 0) + metrics.tmAveCharWidth;

    // The colours of the area, one table per group.
    using Builder = int (CColourKeyTable::*)();
    // The order here is the order of widths and of the branches in the drawing loop; a change in
    // one place must be made in the others.
    const Builder builders[3] = {&CColourKeyTable::BuildCrossStitchRows, &CColourKeyTable::BuildBackstitchRows,
                                 &CColourKeyTable::BuildFrenchKnotRows};
    std::unique_ptr<CColourKeyTable> groups[3];
    for (int g = 0; g < 3; g++) {
        groups[g] = std::make_unique<CColourKeyTable>(document, 0);
        CColourKeyTable& table = *groups[g];
        table.SetArea(left, top, right, bottom);
        const Builder build = builders[g];
        (table.*build)();
        table.RemoveEmptyColumns(FALSE);
        table.SortRows(GetPrintOption(13) - 1, 0);
    }
    const int widths[3] = {fullWidth, lineWidth, knotWidth};
    int counts[3];
    for (int g = 0; g < 3; g++)
        counts[g] = groups[g]->GetRowCount();
    int rows = 1;
    // Tries 1, 2, 3 rows and so on. With counts 10, 4 and 2, entries 100 wide and 500 available, 3
    // rows need 4 + 2 + 1 = 7 columns and 4 rows need 3 + 1 + 1 = 5, which fits. The loop ends
    // even on a narrow page, since enough rows bring each group down to one column.
    for (;; rows++) {
        int needed = 0;
        bool single = true;
        for (int g = 0; g < 3; g++) {
            const int columns = CeilDiv(counts[g], rows);
            single = single && columns <= 1;
            needed += columns * (widths[g] + textWidth);
        }
        if (single || needed <= available)
            break;
    }

    if (draw) {
        int x0 = 0;
        for (int g = 0; g < 3; g++) {
            CColourKeyTable& table = *groups[g];
            // A group's table may keep fewer columns than the full one, so the index is held to
            // its last column; with no columns it becomes -1 and the text stays empty.
            const int textColumn = std::min(column, table.GetColumnCount() - 1);
            for (int k = 0; k < counts[g]; k++) {
                // Entries run down a column before the next one starts: with 4 rows, entry 5 lands
                // in column 1, row 1.
                const int x = x0 + (k / rows) * (widths[g] + textWidth);
                const int ey = y + lh + (k % rows) * lh;
                const int colour = table.GetRowColour(k);
                if (g == 0)
                    DrawFullEntry(device, x, ey, t, colour, options);
                else if (g == 1)
                    DrawLineEntry(device, x, ey, lineWidth, lh, thickness, colour);
                else
                    DrawKnotEntry(device, x, ey, knotWidth, lh, colour, options);
                CString text;
                if (textColumn >= 0)
                    table.GetCell(&text, k, textColumn);
                device->TextOut(x + widths[g], ey, text);
            }
            // An empty group has 0 columns and so leaves no gap.
            x0 += CeilDiv(counts[g], rows) * (widths[g] + textWidth);
        }
    }
    // The extra row is the blank line left above the entries. With no colours at all the result is
    // still two rows high.
    return (rows + 1) * lh;
}
