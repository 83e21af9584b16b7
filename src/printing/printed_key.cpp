/*
 * Lays out the printed key and draws its texts and its samples of stitches, lines, knots and
 * beads. DrawPrintKey walks the items of a CKeyBuilder from the first page on every call, counting
 * page breaks in g_paging and drawing those on the requested page, so the same walk can measure or
 * print. DrawKeyItem sends an item to the swatch function for its kind. Those functions read the
 * active print settings and the document's current chart, so the chart set at the moment of
 * drawing decides their colours.
 */
#include "printing/printed_key.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "lines/line_stitch_drawing.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "palette/symbol_assignment.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/key_builder.h"
#include "printing/key_sample_colours.h"
#include "printing/output_device.h"
#include "printing/print_cell_metrics.h"
#include "printing/print_page_state.h"
#include "printing/print_symbols.h"
#include "printing/printer_dc.h"
#include "printing/title_lines.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "printsettings/printer_setup.h"
#include "stitches/knot_bead_glyphs.h"
#include "stitches/placed_stitch.h"
#include "text/font_selection.h"
#include "threadusage/colour_key_table.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/thread_line.h"
#include "lines/thread_sample.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// Also the value the samples are compared with to see whether they would vanish on the paper.
constexpr COLORREF kKeyWhite = RGB(255, 255, 255);
constexpr COLORREF kKeyBlack = RGB(0, 0, 0);

// Where the layout of the key has got to, for IsKeyItemOnRequestedPage.
struct KeyPaging {
    // An item whose top is at or below this starts the next page.
    int bottom = 0;
    // FALSE while the key is only being measured.
    BOOL draw = FALSE;
    // Pages count from 1, as does the requested page.
    int currentPage = 1;
    int requestedPage = 1;
};
// Set afresh by each DrawPrintKey that gets past its checks, and keeps its last values after the
// call returns.
KeyPaging g_paging;

const CPaletteColour* PaletteEntry(int colour) { return GetActivePaletteColour(colour); }

COLORREF PrintColour()
{
    const CPrintOptions* options = GetActivePrintSettings();
    return options ? options->GetPrintColour() : kKeyBlack;
}

BOOL HasPrintFabric()
{
    const CPrintOptions* options = GetActivePrintSettings();
    return options && options->GetPrintFabricType() != GetNoFabricType() ? TRUE : FALSE;
}

// A symbol's own colour, or the print colour when it has none.
COLORREF SymbolInk(COLORREF own) { return own ? own : PrintColour(); }

void FillKeyRect(COutputDevice* device, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT rect{left, top, right, bottom};
    device->FillSolidRect(&rect, colour);
}

// The outline is centred on the ellipse's edge, so a wide pen also covers part of the fill. The
// old pen and brush are put back before the local ones are destroyed.
void FilledEllipse(COutputDevice* device, int left, int top, int right, int bottom, COLORREF fill, COLORREF outline,
                   int penWidth)
{
    CPen pen(PS_SOLID, penWidth, outline);
    CBrush brush(fill);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    device->Ellipse(left, top, right, bottom);
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

void DrawKnotSymbol(COutputDevice* device, POINT centre, int radius, COLORREF colour, int symbol)
{
    CSymbolSet* symbols = GetSymbolSet();
    // The radius is scaled by a percentage. A radius of 10 at 80 percent gives 8 and a symbol 17
    // units wide; the odd width keeps a middle pixel on the centre. A radius of 0 still draws one
    // pixel.
    const int r = radius * GetFKSymbolSize() / 100;
    if (symbols && r >= 0)
        symbols->DrawFrenchKnotPixels(device->GetSafeHdc(), symbol, centre.x - r, centre.y - r, 2 * r + 1, colour);
}

void DrawBead(COutputDevice* device, POINT c, int extent, int lineHeight, int colour, BOOL patterned,
              BOOL coloured, BOOL white)
{
    const COLORREF rgb = GetKeyKnotSampleColour(colour, coloured, white);
    // The bead's symbol has the same radius as a knot's, a quarter of the line, and ignores the
    // bead's real size.
    if (patterned) {
        DrawKnotSymbol(device, c, lineHeight / 4, rgb, GetFrenchKnotSymbolId(colour));
        return;
    }
    const CPaletteColour* entry = PaletteEntry(colour);
    const int inch = GetPrintLogPixelsX(device->GetDC());
    // Millimetres to device units, rounded: 2.5 mm at 600 units to the inch gives 59. A colour
    // without a palette entry gets 0 for both sizes.
    int length = entry ? (int)(inch * entry->GetBeadLength() / 25.4 + 0.5) : 0;
    int diameter = entry ? (int)(inch * entry->GetBeadDiameter() / 25.4 + 0.5) : 0;
    // Decided before the sizes are limited, because the two limits differ and could make a round
    // bead look long or a long one round.
    const bool round = length == diameter;
    // The bead keeps to nine tenths of the item's width and of the line height, each less two
    // units.
    length = std::min(length, (extent - 2) * 9 / 10);
    diameter = std::min(diameter, (lineHeight * 9 - 18) / 10);
    const int style = GetPrintOption(3);
    if (round) {
        int d = std::min(length, diameter);
        // A black rim would swallow a bead of five units or less, so small ones are outlined in
        // their own colour, as are all beads outside style 0.
        if (d <= 5 || style != 0) {
            // Adding d back after the halving keeps the full size when d is odd.
            FilledEllipse(device, c.x - d / 2, c.y - d / 2, c.x - d / 2 + d, c.y - d / 2 + d, rgb, rgb, 1);
        } else {
            // A tenth more, rounded up, makes up for the black rim: 20 becomes 22.
            d = (d + 9) / 10 + d;
            FilledEllipse(device, c.x - d / 2, c.y - d / 2, c.x - d / 2 + d, c.y - d / 2 + d, rgb, kKeyBlack, 1);
        }
        return;
    }
    // The rim of a long bead is a tenth of its diameter, rounded up.
    CPen pen(PS_SOLID, (diameter + 9) / 10, style == 0 ? kKeyBlack : rgb);
    CBrush brush(rgb);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    const POINT corners[4] = {{c.x - length / 2, c.y - diameter / 2},
                              {c.x - length / 2 + length, c.y - diameter / 2},
                              {c.x - length / 2 + length, c.y - diameter / 2 + diameter},
                              {c.x - length / 2, c.y - diameter / 2 + diameter}};
    device->Polygon(corners, 4);
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

// The block colour of a specialty stitch's thread sample.
COLORREF SpecialtyBlockColour(int colour)
{
    const int style = GetPrintOption(3);
    const bool coloured = (style >= 0 && style <= 3) || style == 5 || style == 6;
    const COLORREF rgb = coloured && style != 2 ? GetPrintDisplayRgb(colour) : kKeyWhite;
    const CPaletteColour* entry = PaletteEntry(colour);
    return GetPrintLineColour(rgb, entry ? entry->GetFullStitchPrintShade() : 0);
}

// Both name and colour must match, since one stitch can be placed in several colours; the first
// match is returned. The result is null when there is none, and DrawKeyItem then draws a thread
// sample.
const CPlacedStitch* FindSpecialtyStitch(const CString& name, int colour)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return nullptr;
    for (int i = 0; i < document->GetSpecialtyStitchCount(); i++) {
        const CPlacedStitch* stitch = document->GetSpecialtyStitch(i);
        if (stitch && stitch->GetColour() == colour && stitch->GetName() == name)
            return stitch;
    }
    return nullptr;
}

// The line metrics of a key in the font selected on the device.
struct KeyMetrics {
    // Height of the font with its leading, before the line spacing.
    int baseHeight = 0;
    // Distance from one line to the next, with the line spacing.
    int lineHeight = 0;
    // Side of the square stitch sample. It follows the font and not the spacing, so wide spacing
    // does not enlarge the samples.
    int swatch = 0;
    int thickness = 0;
};

// The font must be selected first. A base height of 40 with a spacing of 1.5 gives lines of 60 and
// a swatch of 38.
KeyMetrics MeasureKey(COutputDevice* device, int backstitchWidth)
{
    TEXTMETRIC metrics{};
    device->GetTextMetrics(&metrics);
    const CPrintOptions* options = GetActivePrintSettings();
    KeyMetrics m;
    m.baseHeight = metrics.tmHeight + metrics.tmExternalLeading;
    m.lineHeight = (int)(m.baseHeight * (options ? options->GetLineSpacing() : 1.0) + 0.5);
    m.swatch = m.baseHeight * 19 / 20;
    // Half the chart's backstitch width, rounded up, and at most half a line so that neighbouring
    // samples stay apart.
    m.thickness = std::min((backstitchWidth + 1) / 2, m.lineHeight / 2);
    return m;
}

// block: the colour of the item's colour block, in the chart of the scheme
// the key lists.
void DrawKeyItem(COutputDevice* device, const CKeyBuilder& builder, int kind, int x, int iy, const KeyMetrics& m,
                 COLORREF block)
{
    const CPrintOptions* options = GetActivePrintSettings();
    const int style = GetPrintOption(3);
    // The styles that print symbols, alone or on a block.
    const bool symbolStyle = style == 2 || style == 4 || style == 5 || style == 6;
    const BOOL patterned = IsBackstitchPrintPatterned();
    const BOOL coloured = IsBackstitchPrintColoured();
    const BOOL white = IsBackstitchPrintWhite();
    // The builder's pen stands at the right end of the item, so ex - x is its width.
    const int ex = builder.GetPenPosition().x;
    const int colour = builder.GetItemColour();
    const int middle = iy + m.lineHeight / 2;
    // The stitch sample centred in the item, after a colour block when asked.
    auto swatchLeft = [&]() {
        int sx = (ex - x - m.swatch) / 2 + x;
        if (options && options->GetColourBlocksOnKey() && symbolStyle) {
            // The pair stays centred where the single sample was. For a swatch of 40 the block
            // moves 24 to the left and the sample then 48 to the right, which leaves a gap of 8.
            // The block is painted here, so this is to be called once for an item.
            sx -= m.swatch * 3 / 5;
            FillKeyRect(device, sx, iy, sx + m.swatch, iy + m.swatch, block);
            sx += m.swatch * 6 / 5;
        }
        return sx;
    };
    switch (kind) {
    case KEY_ITEM_FULL_STITCH:
    case KEY_ITEM_HALF_FORWARD:
    case KEY_ITEM_HALF_BACKWARD:
    case KEY_ITEM_PART_STITCH: {
        // Keeps the outline, one unit outside the swatch, at coordinates that are not negative.
        const int sx = std::max(1, swatchLeft());
        const int sy = std::max(3, iy);
        // Without a background the swatch assumes white paper. The two half stitches are told
        // apart by the last arguments; full and part stitches share one look.
        DrawKeyStitchSwatch(device, sx, sy, colour, m.swatch, nullptr, 0, kind == KEY_ITEM_HALF_FORWARD,
                            kind == KEY_ITEM_HALF_BACKWARD);
        if (options && options->GetOutlineSymbolsOnKey()) {
            CPen pen(PS_SOLID, 1, kKeyBlack);
            CPen* oldPen = device->SelectPen(&pen);
            // The frame runs one unit outside the swatch on all four sides, so it covers nothing
            // of the sample.
            device->MoveTo(sx - 1, sy - 1);
            device->LineTo(sx + m.swatch, sy - 1);
            device->LineTo(sx + m.swatch, sy + m.swatch);
            device->LineTo(sx - 1, sy + m.swatch);
            device->LineTo(sx - 1, sy - 1);
            device->SelectPen(oldPen);
        }
        break;
    }
    case KEY_ITEM_LINE_STITCH: {
        // The band is centred on the line's middle, and ends two units short of the item.
        const int top = middle - m.thickness / 2;
        DrawKeyLineSwatch(device, RECT{x, top, ex - 2, top + m.thickness}, colour, patterned, coloured, white);
        break;
    }
    case KEY_ITEM_FRENCH_KNOT:
        DrawKeyKnotSwatch(device, POINT{(ex - x) / 2 + x, middle}, m.lineHeight, colour, patterned, coloured, white);
        break;
    case KEY_ITEM_BEAD:
        DrawBead(device, POINT{(ex - x) / 2 + x, middle}, ex - x, m.lineHeight, colour, patterned, coloured, white);
        break;
    case KEY_ITEM_SPECIALTY_STITCH: {
        // Called before the stitch is looked up, so a colour block appears beside a printed stitch
        // and a thread sample alike.
        const int sx = swatchLeft();
        CPrintPageInfo* info = GetCurrentPrintPageInfo();
        // The builder's thread title serves as the stitch name. In styles without symbols no
        // search is made and the thread sample is used.
        const CPlacedStitch* stitch =
            symbolStyle && info ? FindSpecialtyStitch(builder.GetThreadTitle(), colour) : nullptr;
        if (stitch) {
            // The cell size is that of the chart's squares, while the symbols and the stitch as a
            // whole take the size of the swatch.
            CPrintCellMetrics metrics;
            metrics.cellWidth = info->squareWidth;
            metrics.cellHeight = info->squareHeight;
            metrics.symbolWidth = m.swatch;
            metrics.symbolHeight = m.swatch;
            stitch->Print(device, &metrics, sx, iy, m.swatch, m.swatch);
        } else {
            // A quarter of the margin beside the swatch, so the thread is longer than a stitch
            // sample. From x 100 to ex 200 with a swatch of 40, sx is 130 and q is 7, and the
            // thread runs from 107 to 191. The absolute value covers a swatch wider than its item,
            // where sx lies left of x.
            const int q = std::abs(sx - x) / 4;
            DrawThreadSample(device, x + q, middle - m.thickness, ex - q - 2, middle + m.thickness,
                             SpecialtyBlockColour(colour));
        }
        break;
    }
    case KEY_ITEM_COPYRIGHT:
        DrawPrintRing(device->GetSafeHdc(), (ex - x) / 2 + x, iy + m.baseHeight / 2, m.baseHeight / 2);
        break;
    default:
        device->TextOut(x, iy, builder.GetItemText());
        break;
    }
}

// The chart columns the key lists one by one with "List Colours by Chart".
std::vector<CString> KeyCharts(BOOL byChart)
{
    std::vector<CString> charts;
    CTavelDoc* document = GetActiveDocument();
    CPrintSettings* settings = GetActivePrintSettings();
    if (!byChart || !document || !settings) {
        // One empty name makes the caller's loop run once, for a key that is not split by chart.
        charts.emplace_back();
        return charts;
    }
    CColourKeyTable table(document, 0);
    table.Build(FALSE, FALSE, FALSE);
    // Must come before the count is read, so that charts without colours get no list of their own.
    table.RemoveEmptyColumns(FALSE);
    for (int column = 0; column < table.GetColumnCount(); column++) {
        CString title;
        table.GetColumnTitle(&title, column);
        // The charts named in the print settings are left out. If none remain the list is empty
        // and the stitch pass adds nothing to the key.
        if (!title.IsEmpty() && !settings->Contains(title))
            charts.push_back(title);
    }
    return charts;
}

} // namespace

// Answers from the paging state of the latest layout, so it has meaning while DrawPrintKey is
// walking the items.
BOOL IsKeyItemOnRequestedPage()
{
    return g_paging.draw && g_paging.currentPage == g_paging.requestedPage ? TRUE : FALSE;
}

// Walks the whole key whichever page is wanted, since an item's page is known only once those
// before it are placed. With draw FALSE no item is drawn, but the page count and the returned end
// are the same. The end is a position on the last page of the key.
int DrawPrintKey(COutputDevice* device, int y, int pageHeight, int reservedWidth, int backstitchWidth, int keyPage,
                 BOOL draw, int* keyPages)
{
    CTavelDoc* document = GetActiveDocument();
    CPrintSettings* settings = GetActivePrintSettings();
    if (!document || !settings || !device || !device->GetDC()) {
        // With nothing to lay out the key still counts as one page and y comes back unchanged.
        if (keyPages)
            *keyPages = 1;
        return y;
    }
    CPrintLayerScope layers;
    CFontSelection font(device->GetDC(), document, nullptr, -1, 0.0);
    // The texts stand on the paper: a swatch filled before them leaves its
    // colour as the context's background colour.
    const int oldMode = device->SetBkMode(TRANSPARENT);
    SetPageShade(kKeyWhite);
    // Follows the font selection, which the measurements depend on.
    const KeyMetrics metrics = MeasureKey(device, backstitchWidth);
    // Two lines are kept free at the foot. On a page of 3000 with lines of 60, an item at 2880
    // moves to the next page and one at 2879 stays.
    g_paging.bottom = pageHeight - 2 * metrics.lineHeight;
    g_paging.draw = draw;
    g_paging.currentPage = 1;
    g_paging.requestedPage = keyPage;

    CKeyBuilder builder;
    builder.SetReservedWidth(reservedWidth);
    const BOOL allSchemes = settings->GetShowAllSchemes();
    const BOOL byChart = settings->GetListColoursByChart();
    const CString ownChart = document->GetChartName();
    const int schemes = document->GetPaletteCount();
    const CString layout = settings->GetKeyLayout();
    const int lastPass = allSchemes ? schemes : byChart ? 1 : 0;
    // The passes before and after the stitches print the heading and the information once. With
    // three schemes they run from -1 to 3, by chart from -1 to 1, and otherwise pass 0 does all
    // sections together.
    const int firstPass = allSchemes || byChart ? -1 : 0;
    CPoint end(0, y);
    for (int pass = firstPass; pass <= lastPass; pass++) {
        int sections = KEY_SECTION_HEADING | KEY_SECTION_STITCHES | KEY_SECTION_INFORMATION;
        CString schemeChart;
        if (allSchemes) {
            sections = pass < 0 ? KEY_SECTION_HEADING : pass < schemes ? KEY_SECTION_STITCHES : KEY_SECTION_INFORMATION;
            if (sections == KEY_SECTION_STITCHES) {
                schemeChart = document->GetPaletteChartName(pass);
                // The builder reads the colours through the document, so the scheme's chart must
                // be set before Build. The design's own chart is put back after the last pass.
                document->SetChartName(schemeChart, TRUE);
            }
        } else if (byChart) {
            sections = pass < 0 ? KEY_SECTION_HEADING : pass == 0 ? KEY_SECTION_STITCHES : KEY_SECTION_INFORMATION;
        }
        const bool stitchPass = (sections & KEY_SECTION_STITCHES) != 0;
        // The heading and information passes get the single empty name, so they are not repeated
        // for each chart.
        const std::vector<CString> charts = KeyCharts(stitchPass && byChart);
        for (size_t k = 0; k < charts.size(); k++) {
            // The scheme's title goes with the first chart of a stitch pass and is not repeated
            // over the others.
            const int mask = stitchPass && k == 0 ? sections | KEY_SECTION_SCHEME_TITLE : sections;
            builder.Build(device->GetDC(), layout, TRUE, mask, charts[k], allSchemes);
            // Each build carries on below the end of the one before it.
            builder.SetLineTop(end.y);
            while (builder.NextItem()) {
                const CPoint start = builder.GetItemPosition();
                int iy = start.y;
                // The position was fetched before the break, so both it and the builder's line
                // have to be reset: iy for this item, the builder for those that follow.
                if (iy >= g_paging.bottom) {
                    iy = 0;
                    builder.SetLineTop(0);
                    g_paging.currentPage++;
                }
                // Skips the drawing alone. The walk goes on after the requested page, or the page
                // count would come out too low.
                if (!IsKeyItemOnRequestedPage())
                    continue;
                int kind = builder.GetItemKind();
                // In designs of type 0x40000 a line stitch is shown with a full stitch's swatch.
                if (kind == KEY_ITEM_LINE_STITCH && document->GetDesignType() == 0x40000)
                    kind = KEY_ITEM_FULL_STITCH;
                // Relies on the kinds of sample standing together in the enumeration, from full
                // stitch to specialty stitch.
                const bool sample = kind >= KEY_ITEM_FULL_STITCH && kind <= KEY_ITEM_SPECIALTY_STITCH;
                // The samples are drawn in the design's own chart, the
                // colour blocks in the scheme's.
                const COLORREF block = sample ? GetPrintDisplayRgb(builder.GetItemColour()) : 0;
                // The block colour has been read by now, so the chart can change for the drawing.
                if (sample && !schemeChart.IsEmpty())
                    document->SetChartName(ownChart, FALSE);
                DrawKeyItem(device, builder, kind, start.x, iy, metrics, block);
                // Back to the scheme's chart before the builder moves to its next item.
                if (sample && !schemeChart.IsEmpty())
                    document->SetChartName(schemeChart, FALSE);
            }
            // Kept across builds, and returned to the caller after the last one.
            end = builder.GetEndPosition();
        }
    }
    if (keyPages)
        *keyPages = g_paging.currentPage;
    // Undoes the chart changes of the scheme passes. Without this the design would be left showing
    // the last scheme.
    if (allSchemes)
        document->SetChartName(ownChart, TRUE);
    device->SetBkMode(oldMode);
    return end.y;
}

// Draws one sample in the current print style, with its top left corner at x, y. A null background
// means white, and the unnamed colour is ignored. Block and symbol colours are settled first, then
// the stitch or block is drawn, and the symbol last.
void DrawKeyStitchSwatch(COutputDevice* device, int x, int y, int colour, int size, const COLORREF* background,
                         COLORREF, BOOL risingHalf, BOOL fallingHalf)
{
    int style = GetPrintOption(3);
    const CPrintOptions* options = GetActivePrintSettings();
    const COLORREF rgb = GetPrintDisplayRgb(colour);
    // Light colours are hard to see as plain blocks, so with this option they change to style 5,
    // which puts a symbol on the block.
    if (style == 1 && options && options->GetLightColoursAsSymbols() && IsLightColour(rgb))
        style = 5;
    const bool coloured = (style >= 0 && style <= 3) || style == 5 || style == 6;
    const bool symbols = style == 2 || style == 4 || style == 5 || style == 6;
    const CPaletteColour* entry = PaletteEntry(colour);
    // In style 2 the symbol carries the thread's colour. Elsewhere it has its own colour, and a
    // stored 0 falls back to the print colour.
    COLORREF symbol = style == 2 ? rgb : SymbolInk(entry ? entry->GetCrossStitchSymbol().GetColour() : 0);
    COLORREF block = background ? *background : kKeyWhite;
    if (coloured && style != 2)
        block = rgb;
    const int shade = entry ? entry->GetFullStitchPrintShade() : 0;
    symbol = GetPrintLineColour(symbol, shade);
    block = GetPrintLineColour(block, shade);
    // Comes after the shading of both colours, so the contrast is judged on what will be printed.
    symbol = GetContrastSymbolColour(block, symbol, style);
    const int r = x + size, b = y + size;
    if (coloured) {
        CTavelDoc* document = GetActiveDocument();
        const int type = document ? document->GetDesignType() : 1;
        if (style == 0) {
            // Knitting types draw a V of two strokes that lean towards the bottom centre. With x
            // at 0 and a size of 30, w is 10, and the strokes run from 5 to 11 and from 25 to 19.
            if (type == 2 || type == 64) {
                const int w = size / 3;
                DrawThickLine(device, x + size / 6, y, (size + 2 * x) / 2 - w * 2 / 5, b, block, w);
                DrawThickLine(device, r - size / 6, y, (size + 2 * x) / 2 + w * 2 / 5, b, block, w);
            } else {
                int fullStyle = document ? document->GetFullStitchStyle() : 0;
                // A half stitch overrides the design's own full stitch style: 1 is the rising
                // stroke alone, 2 the falling one.
                if (risingHalf)
                    fullStyle = 1;
                if (fallingHalf)
                    fullStyle = 2;
                const int strands = entry ? std::max(1, entry->GetStrands()) : 1;
                if (HasPrintFabric()) {
                    DrawRealisticFullStitch(device, RECT{x, y, r, b}, GetActivePaletteColour(colour), block,
                                            fullStyle);
                } else if (fullStyle == 1) {
                    // A single stroke is twice as thick as one leg of a cross, to give similar
                    // cover. With a size of 40 and two strands it is 18, against 9 for each leg.
                    DrawThickLine(device, r, y, x, b, block, size * strands / 10 * 2 + 2);
                } else if (fullStyle == 2) {
                    DrawThickLine(device, x, y, r, b, block, size * strands / 10 * 2 + 2);
                } else {
                    DrawThickLine(device, x, y, r, b, block, size * strands / 10 + 1);
                    DrawThickLine(device, r, y, x, b, block, size * strands / 10 + 1);
                }
            }
        } else if (style == 3) {
            // Style 3 shows a full stitch as one thin falling stroke, whatever the strands.
            DrawThickLine(device, x, y, r, b, block, size / 5 + 1);
        } else if (!(symbols && device->HasPictureBeneath())) {
            // A file's symbols lie in its picture with their block behind
            // them, as the chart's cells do; a block drawn over the picture
            // would hide them.
            FillKeyRect(device, x, y, r, b, block);
        }
    }
    // Drawn last, as a block filled afterwards would cover the symbol.
    if (symbols)
        DrawPrintSymbolAt(device, x, colour, size, size, 0, y, 0, 1, 1, symbol, block);
}

void DrawKeyLineSwatch(COutputDevice* device, RECT sample, int colour, BOOL patterned, BOOL coloured, BOOL white)
{
    const COLORREF rgb = GetKeyLineSampleColour(colour, coloured, white);
    // A white line would vanish on the paper, so it gets a black surround of five units, painted
    // first.
    if (rgb == kKeyWhite)
        FillKeyRect(device, sample.left - 5, sample.top - 5, sample.right + 5, sample.bottom + 5, kKeyBlack);
    const int h = sample.bottom - sample.top;
    const int middle = (sample.top + sample.bottom) / 2;
    // Needlepoint and hardanger threads, and any thread on a printed fabric,
    // look like threads beside the crosses.
    CTavelDoc* document = GetActiveDocument();
    const int type = document ? document->GetDesignType() : 0;
    if (GetPrintOption(3) == 0 && (type == 16 || type == 128 || HasPrintFabric())) {
        DrawThreadSample(device, sample.left, middle - h, sample.right - 2, middle + h, rgb);
        // The thread sample is twice as high as the plain bar, h on either side of the middle.
        return;
    }
    const int symbol = patterned ? GetBackstitchSymbolId(colour) : 0;
    // A symbol id of 0 means the colour has no line pattern, and the sample falls through to the
    // solid bar.
    if (symbol != 0) {
        // The repeat length is multiplied by the units in an inch: 0.1 at 300 gives 30.
        const int repeat = (int)(GetPrintLogPixelsX(device->GetDC()) * GetBSRepeatLength() + 0.5);
        CPen pen(PS_SOLID, 1, rgb);
        CPen* oldPen = device->SelectPen(&pen);
        DrawSymbolLine(device, sample.left, middle, sample.right, middle, repeat, rgb, h, symbol, TRUE);
        device->SelectPen(oldPen);
        return;
    }
    FillKeyRect(device, sample.left, sample.top, sample.right, sample.bottom, rgb);
}

void DrawKeyKnotSwatch(COutputDevice* device, POINT centre, int size, int colour, BOOL patterned, BOOL coloured,
                       BOOL white)
{
    const COLORREF rgb = GetKeyKnotSampleColour(colour, coloured, white);
    if (patterned) {
        const int symbol = GetFrenchKnotSymbolId(colour);
        // A white symbol is drawn first in black with a radius five units larger, which leaves a
        // dark edge around it.
        if (rgb == kKeyWhite)
            DrawKnotSymbol(device, centre, size / 4 + 5, kKeyBlack, symbol);
        DrawKnotSymbol(device, centre, size / 4, rgb, symbol);
        return;
    }
    if (HasPrintFabric()) {
        // Halving each channel gives a darker shade of the thread's own colour for the outline.
        const COLORREF outline = RGB(GetRValue(rgb) / 2, GetGValue(rgb) / 2, GetBValue(rgb) / 2);
        DrawFrenchKnotGlyph(device, CShortPoint((short)centre.x, (short)centre.y), size / 2, rgb, outline);
        return;
    }
    // A knot size of 100 gives a quarter of the line, the radius the symbols use: a size of 60
    // makes 15.
    int r = GetActiveKnotSize() * size / 400;
    if (rgb == kKeyWhite) {
        // The pen of 6 covers three units on either side of the edge, so growing the radius by 3
        // keeps the white area at its proper size inside a black ring.
        r += 3;
        FilledEllipse(device, centre.x - r, centre.y - r, centre.x + r, centre.y + r, rgb, kKeyBlack, 6);
    } else {
        FilledEllipse(device, centre.x - r, centre.y - r, centre.x + r, centre.y + r, rgb, rgb, 1);
    }
}
