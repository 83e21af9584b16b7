/*
 * Draws line stitches, French knots and beads on the active view in pixels, and prints the lines
 * of the active design onto a page in device units. On screen DrawLineSegment is the hub: it
 * passes beads to DrawBead and long stitches in display type 2 to a symbol box, and handles knots
 * and other lines itself, with colour codes from line_lookup. PrintLines saves the device context,
 * clips it, prints the placed stitches, collects the shown lines, picks a style line by line and
 * restores the context. Both sides share BeadSize, BeadDirection, BandOffsets and DrawSymbolLine,
 * so a change there shows on screen and on paper. The view, design and settings come from global
 * lookups, not from parameters.
 */
#include "lines/line_stitch_drawing.h"

#include "chart/design.h"
#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/config_file.h"
#include "foundation/geometry.h"
#include "foundation/program_settings.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "lines/shown_lines.h"
#include "palette/palette_colour.h"
#include "palette/symbol_cell_drawing.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/output_device.h"
#include "printing/print_cell_metrics.h"
#include "printing/print_metrics_override.h"
#include "printsettings/print_options.h"
#include "stitches/bead_settings.h"
#include "stitches/knot_bead_glyphs.h"
#include "stitches/placed_stitch.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/line_direction_grid.h"
#include "view/pen_brush_cache.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Measured between design points before any pixel conversion, so zooming does not change which
// lines count as long. The test is strict: a line of exactly 0.75 keeps its own ends.
constexpr double kLongStitchLine = 0.75;
// The default colour of symbols that have none of their own.
constexpr COLORREF kDefaultSymbolColour = RGB(0, 0, 0);
// PrintLines drops a line when either end lies further out than this in x or y. It stays well
// under 32767, so the casts to short made for knots, beads and long stitches cannot wrap.
constexpr int kPrintCoordinateLimit = 16000;

// Type 3 is not a symbol display although SymbolInk compares with >= 4. Type 2 draws symbols too,
// but in the colour of the code.
BOOL IsSymbolDisplay(int type)
{
    return type == 2 || type == 4 || type == 5 || type == 6 ? TRUE : FALSE;
}

// The fallback of 1 keeps the division by the cell width in DrawLineSegment defined when there is
// no active view.
int CellWidth()
{
    CTavelView* view = GetActiveView();
    return view ? view->GetCellWidth() : 1;
}

// The fallback 1 is neither a symbol display nor type 0, so without a view beads get no shading
// and no rim.
int BackstitchDisplay()
{
    CTavelView* view = GetActiveView();
    return view ? view->GetBackstitchDisplayType() : 1;
}

BOOL IsFabricShown()
{
    CTavelView* view = GetActiveView();
    return view && view->GetFabricType() != GetNoFabricType() ? TRUE : FALSE;
}

// These are the same three design types whose lines GetLinePixelWidth makes three times as wide.
BOOL DrawsPulledLines()
{
    int type = line_lookup::DesignType();
    return type == DESIGN_NEEDLEPOINT || type == DESIGN_HARDANGER || type == DESIGN_LONG_STITCH ? TRUE : FALSE;
}

CShortPoint ToPixel(const CDoublePoint& point)
{
    CShortPoint pixel;
    if (CTavelView* view = GetActiveView())
        view->DesignPointToPixel(&pixel, point);
    return pixel;
}

// The symbol colour of display types 4, 5 and 6: the symbol's own, else
// the default; other types the colour of the code.
COLORREF SymbolInk(int displayType, const CSymbolRef* symbol, int code)
{
    if (displayType >= 4 && symbol) {
        COLORREF own = symbol->GetColour();
        // A stored colour of 0 counts as none. Black is also 0, but since the default is black the
        // result is the same.
        return own ? own : kDefaultSymbolColour;
    }
    return ColourIndexToColorRef(code);
}

// Runs fn with an output device on the layer's context (the drawing
// window's when no section is open).
template <typename Fn>
void WithLayerDevice(Fn fn)
{
    // The scope is declared before the device so that the device is destroyed first, while the
    // context still belongs to the scope. Without a context fn is not called.
    CLayerDCScope scope;
    if (HDC dc = scope.GetDC()) {
        COutputDevice device(CDC::FromHandle(dc));
        fn(device, dc);
    }
}

// The knot symbol as a square of 2r + 1 pixels centred on the point, r
// scaled by the setting "FKSymbolSize".
void DrawKnotSymbol(const CShortPoint& centre, int radius, int symbolId, COLORREF ink)
{
    CSymbolSet* set = GetSymbolSet();
    // The setting is a percentage: radius 4 at 150 gives r = 6 and a square of 13 pixels. An r of
    // 0 still draws one pixel; a negative r draws nothing.
    int r = radius * GetFKSymbolSize() / 100;
    if (!set || r < 0)
        return;
    WithLayerDevice([&](COutputDevice&, HDC dc) {
        set->DrawFrenchKnotPixels(dc, symbolId, centre.x - r, centre.y - r, 2 * r + 1, ink);
    });
}

// A filled band of length along the angle and of thickness across it.
void FillBand(const CShortPoint& centre, double angle, int length, int thickness, int code, int outlineWidth)
{
    double cs = std::cos(angle), sn = std::sin(angle);
    double m = length / 2.0, t = thickness / 2.0;
    // The corners run around the rectangle, so neighbours in the array share an edge, which the
    // outline loop relies on. With centre (50, 50), angle 0, length 10 and thickness 4 they are
    // (55, 52), (45, 52), (45, 48) and (55, 48).
    POINT quad[4] = {{(int)(centre.x + m * cs - t * sn), (int)(centre.y + m * sn + t * cs)},
                     {(int)(centre.x - m * cs - t * sn), (int)(centre.y - m * sn + t * cs)},
                     {(int)(centre.x - m * cs + t * sn), (int)(centre.y - m * sn - t * cs)},
                     {(int)(centre.x + m * cs + t * sn), (int)(centre.y + m * sn - t * cs)}};
    DrawColourQuad(quad, code);
    // A negative width means no outline. A width of 0 goes on to draw the edges, and DrawBead does
    // pass 0 for diameters 6 to 9.
    if (outlineWidth < 0)
        return;
    for (int i = 0; i < 4; ++i) {
        const POINT& a = quad[i];
        const POINT& b = quad[(i + 1) % 4];
        DrawColourLineXY(a.x, a.y, b.x, b.y, COLOUR_GRID_3, outlineWidth);
    }
}

BOOL InBeadDesign()
{
    return line_lookup::DesignType() == DESIGN_BEAD ? TRUE : FALSE;
}

// Bead length and diameter in pixels (or device units) for a cell width.
// In bead designs they are measured in the bead grid's units, which the
// cell width spans, truncated; the view draws them a pixel short so that
// neighbouring beads stay apart. Elsewhere they are millimetres at the
// fabric count.
void BeadSize(int colour, int cellWidth, BOOL onScreen, int* length, int* diameter)
{
    CPaletteColour* entry = line_lookup::PaletteEntry(colour);
    const CBeadSettings* beads = line_lookup::BeadSettings();
    if (InBeadDesign() && beads) {
        // A colour without a palette entry measures 0, which becomes -1 on screen after the pixel
        // is taken off. Callers have to cope with sizes that are not positive.
        const double lengthUnits = entry ? beads->GetBeadLengthScale(*entry) : 0.0;
        const double diameterUnits = entry ? beads->GetBeadDiameterScale(*entry) : 0.0;
        const int shorter = onScreen ? 1 : 0;
        *length = (int)(cellWidth * lengthUnits) - shorter;
        *diameter = (int)(cellWidth * diameterUnits) - shorter;
        return;
    }
    double beadLength = entry ? entry->GetBeadLength() : 0.0;
    double beadDiameter = entry ? entry->GetBeadDiameter() : 0.0;
    // Millimetres become inches through 25.4, then cells through the count, then pixels, rounded
    // to the nearest. A 2 mm bead on 14 count with 20-pixel cells gives 20 * 2 * 14 / 25.4 =
    // 22.05, so 22.
    double across = line_lookup::FabricCountAcross();
    *length = (int)(cellWidth * beadLength * across / 25.4 + 0.5);
    *diameter = (int)(cellWidth * beadDiameter * across / 25.4 + 0.5);
}

// The direction a bead's length lies along. In bead designs the lattice
// decides: beads lie across on a turned lattice (the column patterns) and
// stand upright on an unturned one (the brick patterns). Elsewhere an
// elongated bead lies from its start to its end.
double BeadDirection(const CLineSegment& line)
{
    if (InBeadDesign()) {
        const CBeadSettings* beads = line_lookup::BeadSettings();
        // The result here is either 0 or minus a quarter turn, which lets DrawBead read any
        // non-zero angle as upright. Without bead settings the bead stands upright.
        return beads && beads->GetAngle() != 0.0 ? 0.0 : -GEOM_HALF_PI;
    }
    // A bead whose two ends coincide has no direction to take an angle from and gets 0.
    if (line.GetStartFixed() != line.GetEndFixed())
        return PointAngle(line.GetEnd(), line.GetStart());
    return 0.0;
}

// The colour's knot symbol filling the bead's rectangle, centred on the
// point: L along the bead and D across it. A bead of a bead design lies
// across or stands upright; other beads keep L across the view.
void DrawBeadSymbol(const CShortPoint& centre, int length, int diameter, int symbolId, COLORREF ink,
                    BOOL upright)
{
    CSymbolSet* set = GetSymbolSet();
    // BeadSize returns 0 or -1 for a colour without a palette entry, so this test stops empty
    // rectangles from reaching the symbol set.
    if (!set || length <= 0 || diameter <= 0)
        return;
    const int width = upright ? diameter : length, height = upright ? length : diameter;
    WithLayerDevice([&](COutputDevice&, HDC dc) {
        set->DrawFrenchKnotPixelsInRect(dc, symbolId, centre.x - width / 2, centre.y - height / 2, width, height,
                                        ink);
    });
}

void DrawBead(const CLineSegment& line, int code)
{
    int cw = CellWidth();
    CShortPoint centre = ToPixel(line.GetStart());
    // A negative code, as used for erasing, paints one disc sized from the cell before any palette
    // or display lookup, so it does not depend on the bead's own measurements.
    if (code < 0) {
        DrawColourCircleFilled(centre, cw - 1, code);
        return;
    }
    int c = line.GetColour();
    int L = 0, D = 0;
    BeadSize(c, cw, TRUE, &L, &D);
    int display = BackstitchDisplay();
    int knotCode = line_lookup::KnotColourCode(code, line.GetLayer());
    // Shading needs a diameter of at least 6 pixels, display type 0 and a positive code. Code 0
    // and smaller beads fall through to the flat forms below.
    if (D > 5 && display == 0 && code > 0 && GetUseOldStitchLines() == 0) {
        DrawShadedBeadOnScreen(line, centre, L, D);
        return;
    }
    BOOL beadDesign = InBeadDesign();
    double angle = BeadDirection(line);
    if (IsSymbolDisplay(display)) {
        CPaletteColour* entry = line_lookup::PaletteEntry(c);
        const CSymbolRef* symbol = entry ? &entry->GetFrenchKnotSymbol() : nullptr;
        // An id of -1 stands for a colour without a palette entry. The last argument is true just
        // for upright beads of a bead design; elsewhere the angle is ignored and the symbol stays
        // level.
        DrawBeadSymbol(centre, L, D, symbol ? symbol->GetId() : -1, SymbolInk(display, symbol, knotCode),
                       beadDesign && angle != 0.0);
        return;
    }
    // A bead of a bead design is a band even when its length equals its diameter. The outline is a
    // tenth of the diameter, so D = 24 gives 2, and it is left out below 6 pixels or in another
    // display type.
    if (L != D || beadDesign) {
        FillBand(centre, angle, L, D, knotCode, D >= 6 && display == 0 ? D / 10 : -1);
        return;
    }
    // The larger disc goes first so that the bead drawn over it leaves a rim in the grid colour.
    // For L = D = 20 the sizes are 22 and then 20. Swapping the two calls would hide the bead.
    if (D > 5 && display == 0)
        DrawColourCircleFilled(centre, (D + 9) / 10 + L, COLOUR_GRID_3);
    DrawColourCircleFilled(centre, L, knotCode);
}

} // namespace

int GetLinePixelWidth(int colour, int width)
{
    // A width of 512 is the normal line, factor 1. Above that the excess counts half, so 1024
    // gives 1.5 instead of 2, while thinner lines scale in proportion.
    double f = width / 512.0;
    if (f > 1)
        f = (f - 1) * 0.5 + 1;
    int type = line_lookup::DesignType();
    BOOL fabric = IsFabricShown();
    // The factors 3 and 4 exclude each other, so shown fabric does not widen these three types
    // further. The doubling for template designs comes on top of either.
    if (type == DESIGN_LONG_STITCH || type == DESIGN_NEEDLEPOINT || type == DESIGN_HARDANGER)
        f *= 3;
    else if (fabric)
        f *= 4;
    if (line_lookup::IsTemplateDesign())
        f *= 2;
    int cw = CellWidth();
    // Rounded to the nearest pixel and not clamped, so the result can be 0 at small cell sizes.
    // With a setting of 6, cells of 12 pixels and f = 1 it is 72 / 36 = 2.
    int w = (int)(GetScreenBstitchLines() * cw * f / 36 + 0.5);
    // Blackwork replaces the width worked out so far, so the factors above have no effect on it. A
    // colour of -1 keeps the general width.
    if (type == DESIGN_BLACKWORK && colour >= 0) {
        CPaletteColour* entry = line_lookup::PaletteEntry(colour);
        double t = entry ? entry->GetThreadWidthFactor() : 1.0;
        // Without fabric the line's width counts: 512 gives twice the thread factor. With fabric
        // shown the width is ignored and the result is 3.5 times the thread factor.
        double u = !fabric ? t * width / 256 : t * 7 / 2;
        w = (int)(line_lookup::FabricCountAcross() * cw * (GetScreenBstitchLinesPercent() * u / 100) + 0.5);
    }
    return w;
}

void DrawLineSegment(const CLineSegment& line, int colour, int pixelWidth)
{
    // Beads leave first because DrawBead works out its own size, so pixelWidth has no effect on
    // them.
    if (line.IsBead()) {
        DrawBead(line, colour);
        return;
    }
    int display = BackstitchDisplay();
    if (line_lookup::DesignType() == DESIGN_LONG_STITCH && display == 2) {
        DrawLongStitchSymbolBox(line, colour);
        return;
    }
    CTavelView* view = GetActiveView();
    int cw = CellWidth();
    // Just -1 asks for the computed width. Any other value, 0 included, is taken as given, except
    // that knots replace it below.
    int p = pixelWidth == -1 ? GetLinePixelWidth(line.GetColour(), line.GetWidth()) : pixelWidth;
    BOOL knot = line.IsPointObject();
    // Knot size follows the cell, not the line's width or the caller's pixelWidth. Cells of 20
    // pixels give 2 * (4 + 1) = 10, and the added 1 keeps tiny cells from giving 0.
    if (knot)
        p = view ? 2 * (cw / 5 + 1) : 2;
    CDoublePoint start = line.GetStart(), end = line.GetEnd();
    if (!knot && DrawsPulledLines() && PointDistance(start, end) > kLongStitchLine) {
        // The pen width is handed over in cells, the unit of the points, so this has to happen
        // before the ends are converted to pixels.
        line.GetPulledEnds((double)p / cw, &start, &end);
    }
    CShortPoint from = ToPixel(start), to = ToPixel(end);
    int knotSize = line_lookup::ActiveKnotSize();

    // A negative code skips the layer, symbol and palette lookups. Lines get a seventh part for
    // six so that the edges of the earlier stroke are covered: 12 becomes 14. Integer division
    // leaves widths below 6 unchanged.
    if (colour < 0) {
        if (knot)
            DrawColourCircleFilled(from, knotSize * p / 100, colour);
        else
            DrawColourLine(from, to, colour, p * 7 / 6);
        return;
    }
    CPaletteColour* entry = line_lookup::PaletteEntry(line.GetColour());
    if (knot) {
        int code = line_lookup::KnotColourCode(colour, line.GetLayer());
        // The knot size is a percentage, so 80 of p = 10 gives 8. The symbol and the plain disc
        // use this k, and DrawKnotSymbol scales it again by its own setting; the knot on fabric
        // gets the unscaled p.
        int k = knotSize * p / 100;
        if (IsSymbolDisplay(display)) {
            if (IsHiddenColourCode(code))
                return;
            const CSymbolRef* symbol = entry ? &entry->GetFrenchKnotSymbol() : nullptr;
            DrawKnotSymbol(from, k, symbol ? symbol->GetId() : -1, SymbolInk(display, symbol, code));
        } else if (!IsFabricShown()) {
            DrawColourCircleFilled(from, k, code);
        } else if (!IsHiddenColourCode(code)) {
            line.DrawKnotOnScreen(from, p, code);
        }
        return;
    }
    int code = line_lookup::BackstitchColourCode(colour, line.GetLayer());
    // A line on an unmarked layer takes the layer's colour in place of its own. The return comes
    // before the symbol branch, so such a line is plain in the symbol displays too.
    if (!line_lookup::IsLayerMarked(line.GetLayer())) {
        if (!IsHiddenColourCode(code))
            DrawRgbLine(from, to, line_lookup::LayerColour(line.GetLayer()), p);
        return;
    }
    if (IsSymbolDisplay(display)) {
        if (IsHiddenColourCode(code))
            return;
        const CSymbolRef* symbol = entry ? &entry->GetBackstitchSymbol() : nullptr;
        const int symbolId = symbol ? symbol->GetId() : -1;
        // The repeat length is in inches, turned into pixels by the context's resolution: 0.25 at
        // 96 per inch gives 24. A symbolId of -1 with repeat 0 is fine, because DrawSymbolLine
        // then draws a plain thick line.
        WithLayerDevice([&](COutputDevice& device, HDC dc) {
            // The repeat is read from the settings only for a line that
            // shows a symbol: a plain one, the common case, never uses it.
            const int repeat = symbolId >= 0 && GetSymbolSet()
                                   ? (int)(GetBSRepeatLength() * GetDeviceCaps(dc, LOGPIXELSX) + 0.5)
                                   : 0;
            DrawSymbolLine(&device, from, to, repeat, SymbolInk(display, symbol, code), p, symbolId, TRUE);
        });
        return;
    }
    DrawColourLine(from, to, code, p);
}

void DrawLine(const CLineSegment& line)
{
    // Where lines are drawn one by one, a list of this line alone would
    // draw just it, in the pass of its kind (beads or the rest).
    if (CLineList::DrawsLinesOneByOne()) {
        DrawLineSegment(line, line.GetColour(), -1);
        return;
    }
    CLineList list;
    list.Add(line);
    list.Draw(FALSE);
    list.Draw(TRUE);
}

void EraseLine(const CLineSegment& line)
{
    // The width is worked out anew from the current cell width and settings, so erase before
    // changing them; otherwise the stroke may not match the one on the view.
    DrawLineSegment(line, COLOUR_FABRIC, -1);
}

namespace {

// Half-width offsets of a long stitch's band by its direction class.
void BandOffsets(int direction, const CShortPoint& s, const CShortPoint& e, int cw, int* ox, int* oy)
{
    *ox = *oy = 0;
    // The offset is added on one side of the line and subtracted on the other, so cw / 2 makes a
    // band one cell wide. On the two diagonals both parts are used, with opposite signs for the
    // equal one: cw = 20 gives (5, 5) or (5, -5).
    switch (direction) {
    case LINE_DIR_VERTICAL: *ox = cw / 2; break;
    case LINE_DIR_HORIZONTAL: *oy = cw / 2; break;
    case LINE_DIR_DIAG_OPPOSITE: *ox = *oy = (cw + 2) / 4; break;
    case LINE_DIR_DIAG_EQUAL:
        *ox = (cw + 2) / 4;
        *oy = (-cw - 2) / 4;
        break;
    default: {
        // Other slopes take the normal to the line, scaled to half a cell. From (0, 0) to (30, 40)
        // with cw = 20 the length is 50 and the offset (8, -6), which is 10 long. A zero length
        // keeps the offset at 0 and avoids the division.
        double length = PointDistance(s, e);
        if (length > 0) {
            *ox = (int)((e.y - s.y) * cw / (2 * length));
            *oy = (int)((s.x - e.x) * cw / (2 * length));
        }
    }
    }
}

} // namespace

void DrawLongStitchSymbolBox(const CLineSegment& line, int colour)
{
    CShortPoint s = ToPixel(line.GetStart()), e = ToPixel(line.GetEnd());
    // A stitch whose ends fall on the same pixel has no band to draw, even if its design points
    // differ.
    if (s.x == e.x && s.y == e.y)
        return;
    int cw = CellWidth();
    int ox = 0, oy = 0;
    BandOffsets(line.GetDirection(), s, e, cw, &ox, &oy);
    int t = cw / 10;
    // Half the side of the symbol's square: the larger offset less the border, so that the symbol
    // stays off the outline. A vertical stitch with cw = 20 has offset 10 and border 2, so m = 8
    // and the square is 16 wide.
    int m = std::max(std::abs(ox), std::abs(oy)) - t;
    int mx = (s.x + e.x) / 2, my = (s.y + e.y) / 2;
    // A negative code has no palette entry of its own, so the symbol comes from the line's colour
    // instead.
    CPaletteColour* entry = line_lookup::PaletteEntry(colour >= 0 ? colour : line.GetColour());
    CSymbolSet* set = GetSymbolSet();
    // In small cells m can drop to 0. The symbol is then left out and the outline below is still
    // drawn.
    if (set && entry && m > 0) {
        int id = entry->GetCrossStitchSymbol().GetId();
        WithLayerDevice([&](COutputDevice&, HDC dc) {
            set->DrawCrossStitchSymbol(dc, id, mx - m, my - m, 2 * m, 2 * m, ColourIndexToRgb(COLOUR_FABRIC),
                                       RGB(0, 0, 0));
        });
    }
    // The two corners on one side come first and the other side follows in reverse, so that
    // joining neighbours gives a closed box without crossing edges.
    CShortPoint corners[4] = {CShortPoint((short)(s.x - ox), (short)(s.y - oy)),
                              CShortPoint((short)(e.x - ox), (short)(e.y - oy)),
                              CShortPoint((short)(e.x + ox), (short)(e.y + oy)),
                              CShortPoint((short)(s.x + ox), (short)(s.y + oy))};
    for (int i = 0; i < 4; ++i)
        DrawColourLine(corners[i], corners[(i + 1) % 4], COLOUR_GRID_3, t);
}

void DrawSymbolLine(COutputDevice* device, const CShortPoint& start, const CShortPoint& end, int repeatLength,
                    COLORREF colour, int penWidth, int symbolId, BOOL restart)
{
    DrawSymbolLine(device, start.x, start.y, end.x, end.y, repeatLength, colour, penWidth, symbolId, restart);
}

void DrawSymbolLine(COutputDevice* device, int x1, int y1, int x2, int y2, int repeatLength, COLORREF colour,
                    int penWidth, int symbolId, BOOL restart)
{
    CSymbolSet* set = GetSymbolSet();
    if (!device)
        return;
    // Without a symbol set or with a negative id the line becomes a plain thick one, so callers
    // may pass -1 instead of testing for a symbol.
    if (!set || symbolId < 0) {
        DrawThickLine(device, x1, y1, x2, y2, colour, penWidth);
        return;
    }
    // Both values can arrive as 0, the pen from GetLinePixelWidth at small zooms and the repeat
    // from the caller's rounding, so they are raised to 1 here.
    set->DrawBackstitchSymbolLine(device, POINT{x1, y1}, POINT{x2, y2}, std::max(repeatLength, 1), colour,
                                  std::max(penWidth, 1), symbolId, restart);
}

namespace {

// A band of the pen width around a printed line, widened across its main
// axis.
void PrintBand(COutputDevice* device, const POINT& a, const POINT& b, int penWidth, COLORREF colour)
{
    // Rounded up, so a pen of 5 gives g = 3 and a band 6 units across. The offset runs along one
    // axis, so a slanted band is thinner at right angles to the line than 2 * g.
    int g = (penWidth + 1) / 2;
    POINT quad[4];
    if (std::abs(b.x - a.x) >= std::abs(b.y - a.y)) {
        quad[0] = {a.x, a.y - g};
        quad[1] = {b.x, b.y - g};
        quad[2] = {b.x, b.y + g};
        quad[3] = {a.x, a.y + g};
    } else {
        quad[0] = {a.x - g, a.y};
        quad[1] = {b.x - g, b.y};
        quad[2] = {b.x + g, b.y};
        quad[3] = {a.x + g, a.y};
    }
    device->FillPolygon(quad, 4, colour);
}

// A patterned line without a symbol: one stroke of the selected pen per
// unit of the line's width, side by side across its main axis.
void PrintStrokes(COutputDevice* device, const POINT& a, const POINT& b, int penWidth)
{
    const bool alongX = std::abs(b.x - a.x) >= std::abs(b.y - a.y);
    // The strokes straddle the line: a width of 3 uses offsets -1, 0, 1, and a width of 4 uses -1,
    // 0, 1, 2, with the extra one on the positive side. They rely on the pen PrintLines selects,
    // which is 1 wide for patterned output.
    for (int k = 0, offset = -(penWidth - 1) / 2; k < penWidth; ++k, ++offset) {
        const int ox = alongX ? 0 : offset, oy = alongX ? offset : 0;
        device->MoveTo(a.x + ox, a.y + oy);
        device->LineTo(b.x + ox, b.y + oy);
    }
}

void PrintBead(COutputDevice* device, const CLineSegment& line, const POINT& at, int cw, COLORREF colour,
               const CPageLayoutValues& layout)
{
    int L = 0, D = 0;
    // FALSE keeps the full size on paper; the pixel that separates beads in a bead design is taken
    // off on the view alone.
    BeadSize(line.GetColour(), cw, FALSE, &L, &D);
    CShortPoint centre((short)at.x, (short)at.y);
    // The shaded form is kept for solid colour output with print option 3 at 0. It returns before
    // any pen or brush is selected, so there is nothing to put back.
    if (layout.printOption3 == 0 && layout.coloured && !layout.patterned) {
        DrawShadedBeadOnDevice(device, line, centre, L, D);
        return;
    }
    // With print option 3 set the outline takes the bead's own colour and merges with the filling;
    // otherwise it is black.
    COLORREF outline = layout.printOption3 ? colour : RGB(0, 0, 0);
    CPen pen(PS_SOLID, (D + 9) / 10, outline);
    CBrush brush(colour);
    // The pen and brush are locals, so the old ones must be selected back before the function ends
    // and destroys them.
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    if (L == D && !InBeadDesign()) {
        // Taking L / 2 off one side and adding L - L / 2 on the other keeps the box exactly L wide
        // for odd sizes: L = 7 at 100 spans 97 to 104.
        device->Ellipse(at.x - L / 2, at.y - L / 2, at.x + L - L / 2, at.y + L - L / 2);
    } else {
        double angle = BeadDirection(line);
        double cs = std::cos(angle), sn = std::sin(angle), m = L / 2.0, t = D / 2.0;
        // The same corners as in FillBand, in the same order, but Polygon fills and outlines them
        // in one call with the selected brush and pen.
        POINT quad[4] = {{(int)(at.x + m * cs - t * sn), (int)(at.y + m * sn + t * cs)},
                         {(int)(at.x - m * cs - t * sn), (int)(at.y - m * sn + t * cs)},
                         {(int)(at.x - m * cs + t * sn), (int)(at.y - m * sn - t * cs)},
                         {(int)(at.x + m * cs + t * sn), (int)(at.y + m * sn - t * cs)}};
        device->Polygon(quad, 4);
    }
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

// Every placed specialty stitch of the design into its box on the page.
void PrintPlacedStitches(COutputDevice* device, CDesign& design, const CPageLayoutValues& layout, int firstColumn,
                         int firstRow)
{
    CPrintCellMetrics metrics;
    metrics.cellWidth = layout.cellWidth;
    metrics.cellHeight = layout.cellHeight;
    // Multiplying before dividing keeps the precision: a cell of 40 gives a symbol of 35.
    metrics.symbolWidth = layout.cellWidth * 7 / 8;
    metrics.symbolHeight = layout.cellHeight * 7 / 8;
    metrics.lineFactor = layout.lineUnit;
    for (int i = 0, n = design.GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = design.GetSpecialtyStitch(i);
        if (!stitch)
            continue;
        // Positions are not tested against the page. PrintLines sets the clip rectangle before
        // this call, and that cuts off stitches outside it.
        stitch->Print(device, &metrics, (stitch->GetX() - firstColumn) * layout.cellWidth,
                      (stitch->GetY() - firstRow) * layout.cellHeight, stitch->GetWidth() * layout.cellWidth,
                      stitch->GetHeight() * layout.cellHeight);
    }
}

} // namespace

void PrintLines(COutputDevice* device, const CPageLayoutValues& layout, int firstColumn, int lastColumn,
                int firstRow, int rowRange)
{
    // Here the page starts at the first printed row, so the origin equals firstRow. The last row
    // is inclusive: firstRow 10 with rowRange 49 prints rows 10 to 59.
    PrintLines(device, layout, firstColumn, lastColumn, firstRow, firstRow, firstRow + rowRange);
}

void PrintLines(COutputDevice* device, const CPageLayoutValues& layout, int firstColumn, int lastColumn,
                int originRow, int firstRow, int lastRow)
{
    CDesign* design = GetActiveDesign();
    CDC* dc = device ? device->GetDC() : nullptr;
    // Checked before SaveDC, so this return leaves no saved state behind.
    if (!design || !dc || layout.cellWidth <= 0 || layout.cellHeight <= 0)
        return;
    int cw = layout.cellWidth, ch = layout.cellHeight;
    BOOL lace = line_lookup::IsLaceDesign();
    int repeat =
        (int)(GetBSRepeatLength() * dc->GetDeviceCaps(LOGPIXELSX) * GetPrintMetricsOverrideScale() + 0.5);
    // A repeat of 1 or less is too short for a pattern, so a sixteenth of the reference size
    // replaces it: 160 gives 10.
    if (repeat <= 1)
        repeat = layout.referenceSize / 16;

    int saved = dc->SaveDC();
    // Columns and rows are inclusive, hence the + 1: columns 0 to 49 with cells of 10 give a right
    // edge of 500. The top moves down by the rows between originRow and firstRow, which stay clear
    // of lines.
    dc->IntersectClipRect(0, (firstRow - originRow) * ch, (lastColumn - firstColumn + 1) * cw,
                          (lastRow - originRow + 1) * ch);

    // A lace printout of pins only leaves out the specialty stitches and
    // every line but the pins.
    CTavelDoc* document = GetActiveDocument();
    const BOOL pinsOnly = lace && document && document->GetPrintOptions().GetLacePrintFlag();
    if (!pinsOnly)
        PrintPlacedStitches(device, *design, layout, firstColumn, originRow);

    // Every line the design shows is printed: its own visible lines, those
    // of its placed objects and those of fixed layers, which are parked
    // only to keep them from editing. Lines of hidden layers stay parked
    // and do not print.
    CLineList lines;
    {
        std::vector<CLineSegment> shown;
        if (document)
            CollectShownLines(*document, document->GetLayerState(), shown);
        lines.AppendLines(shown.data(), (int)shown.size());
    }
    BOOL onlyBeads = FALSE;
    // The direction grid draws the stitches as a whole, so the loop below must add just the beads.
    // Without onlyBeads the other lines would be printed twice.
    if (line_lookup::DesignType() == DESIGN_LONG_STITCH && layout.printOption3 == 8) {
        CLineDirectionGrid grid(lines);
        grid.Draw(device, firstColumn, originRow, cw, ch);
        onlyBeads = TRUE;
    }
    // Solid colour output is drawn by the list itself, again leaving the beads to the loop. Lace
    // is kept out because it needs the loop's pin filter and layer shades.
    if (!lace && layout.printOption3 == 0 && layout.coloured && !layout.patterned && !onlyBeads) {
        lines.DrawOnOutput(device, firstColumn, originRow, cw, ch);
        onlyBeads = TRUE;
    }

    int previousColour = -1;
    COLORREF previousRgb = 0;
    std::unique_ptr<CPen> pen;
    CPen* oldPen = nullptr;
    for (int i = 0; i < lines.GetCount(); ++i) {
        CLineSegment line;
        lines.GetAt(line, i);
        if (onlyBeads && !line.IsBead())
            continue;
        // Pins are recognised by ends that coincide in fixed coordinates; a line with two
        // different ends is left out.
        if (pinsOnly && line.GetStartFixed() != line.GetEndFixed())
            continue;
        // Coordinates are relative to the page's first column and origin row, with halves rounded
        // up: x = 12.5 on a page starting at column 10 with cells of 15 gives 37.5, so 38.
        POINT a{(int)((line.GetStart().x - firstColumn) * cw + 0.5), (int)((line.GetStart().y - originRow) * ch + 0.5)};
        POINT b{(int)((line.GetEnd().x - firstColumn) * cw + 0.5), (int)((line.GetEnd().y - originRow) * ch + 0.5)};
        // The line is dropped whole, not shortened, even if part of it would cross the page.
        if (std::abs(a.x) > kPrintCoordinateLimit || std::abs(a.y) > kPrintCoordinateLimit
            || std::abs(b.x) > kPrintCoordinateLimit || std::abs(b.y) > kPrintCoordinateLimit)
            continue;
        // Width 512 comes out as one line unit: 768 with a unit of 8 gives 12. The lower bound of
        // 1 keeps thin lines visible.
        int penWidth = std::max(line.GetWidth() * layout.lineUnit / 512, 1);
        int colour = line.GetColour();
        BOOL point = line.IsPointObject();
        CPaletteColour* entry = line_lookup::PaletteEntry(colour);
        // Null when the colour has no palette entry, which is why the branches below test symbol
        // before using it.
        const CSymbolRef* symbol =
            entry ? (point ? &entry->GetFrenchKnotSymbol() : &entry->GetBackstitchSymbol()) : nullptr;
        auto plainColour = [&]() -> COLORREF {
            if (layout.white && !lace)
                return RGB(255, 255, 255);
            COLORREF own = symbol ? symbol->GetColour() : 0;
            return own ? own : kDefaultSymbolColour;
        };
        COLORREF rgb = layout.coloured ? line_lookup::DisplayRgb(colour) : plainColour();
        // As on the view, an unmarked layer's colour takes the place of the line's colour, but
        // just in coloured output.
        if (layout.coloured && !line_lookup::IsLayerMarked(line.GetLayer()))
            rgb = line_lookup::LayerColour(line.GetLayer());
        int shade = point ? line_lookup::KnotPrintShade(colour) : line_lookup::BackstitchPrintShade(colour);
        // In lace designs the layer sets the shade, not the colour: 2 when hidden, 1 when faint.
        // Here 2 does not skip the line but goes on to PrintLineColour, while in other designs a
        // shade of 2 leaves the line out.
        if (lace) {
            CLayerState* state = line_lookup::LayerState();
            shade = state && !state->IsLayerVisible(line.GetLayer()) ? 2
                    : state && state->IsLayerFaint(line.GetLayer())  ? 1
                                                                     : 0;
        } else if (shade == 2) {
            continue;
        }
        rgb = line_lookup::PrintLineColour(rgb, shade);
        // Output without colours drops the shaded result again, so a faint colour prints at full
        // strength. A shade of 2 has already skipped its line by then.
        if (!layout.coloured && !lace)
            rgb = plainColour();
        // The pen is kept while the colour stays the same. Before it is replaced the device gets
        // its original pen back, because assigning the new one deletes the old, and oldPen thereby
        // keeps naming the original.
        if (!pen || colour != previousColour || rgb != previousRgb) {
            if (pen)
                device->SelectPen(oldPen);
            pen = std::make_unique<CPen>(PS_SOLID, layout.patterned ? 1 : penWidth, rgb);
            oldPen = device->SelectPen(pen.get());
            previousColour = colour;
            previousRgb = rgb;
        }
        CSymbolSet* symbols = GetSymbolSet();
        if (line.IsBead() && layout.patterned && line_lookup::DesignType() == DESIGN_BEAD && entry && symbols) {
            // A patterned bead chart marks each bead with its colour's
            // cross stitch symbol, in a square of 0.8 cell.
            const int side = cw * 4 / 5;
            // The order of these branches matters: this case must come before the knot symbol and
            // the bead shapes, which would otherwise take the bead. With cw = 20 the square is 16
            // wide and starts 8 left of and above the point.
            symbols->DrawCrossStitchSymbol(dc->GetSafeHdc(), entry->GetCrossStitchSymbol().GetId(),
                                           a.x - side / 2, a.y - side / 2, side, side, RGB(255, 255, 255), rgb);
        } else if (point && layout.patterned && !lace && symbol && symbol->GetId() >= 0) {
            // A patterned printout tells knots and beads apart by their
            // colour's knot symbol, as its key shows them.
            DrawKnotSymbolCell(dc->GetSafeHdc(), a.x, a.y, cw / 4, symbol->GetId(), rgb);
        } else if (line.IsBead()) {
            PrintBead(device, line, a, cw, rgb, layout);
        } else if (point) {
            if (lace || !layout.printFabric) {
                // The size is a percentage of a quarter cell: 100 with cw = 20 gives a radius of
                // 5.
                int radius = line_lookup::ActiveKnotSize() * cw / 400;
                CBrush brush(rgb);
                CBrush* oldBrush = device->SelectBrush(&brush);
                device->Ellipse(a.x - radius, a.y - radius, a.x + radius, a.y + radius);
                device->SelectBrush(oldBrush);
            } else {
                DrawFrenchKnotGlyph(device, CShortPoint((short)a.x, (short)a.y), cw / 2, rgb, HalveColour(rgb));
            }
        } else if (layout.patterned && line_lookup::DesignType() == DESIGN_LONG_STITCH) {
            // Tested before the general symbol line, so a patterned long stitch becomes a box with
            // its cross stitch symbol and not a line of backstitch symbols.
            PrintLongStitchSymbolBox(device, layout, CShortPoint((short)a.x, (short)a.y),
                                     CShortPoint((short)b.x, (short)b.y), colour, line.GetDirection(), cw, rgb);
        } else if (layout.patterned && symbol && symbol->GetId() >= 0) {
            DrawSymbolLine(device, a.x, a.y, b.x, b.y, repeat, rgb, penWidth, symbol->GetId(), TRUE);
        } else if (layout.patterned) {
            PrintStrokes(device, a, b, penWidth);
        } else if (lace) {
            device->MoveTo(a.x, a.y);
            device->LineTo(b.x, b.y);
        } else {
            PrintBand(device, a, b, penWidth, rgb);
        }
    }
    // The pen has to leave the device before the unique_ptr deletes it on return. If no line was
    // drawn there is no pen and oldPen is null.
    if (pen)
        device->SelectPen(oldPen);
    // Also removes the clip rectangle, so the caller can go on to draw outside the rows of the
    // design.
    dc->RestoreDC(saved);
}

void PrintLongStitchSymbolBox(COutputDevice* device, const CPageLayoutValues&, const CShortPoint& start,
                              const CShortPoint& end, int colourIndex, int direction, int cellSize, COLORREF colour)
{
    if (!device || (start.x == end.x && start.y == end.y))
        return;
    int ox = 0, oy = 0;
    BandOffsets(direction, start, end, cellSize, &ox, &oy);
    int t = cellSize / 10;
    // The same geometry as the box on the view, in device units. The symbol stands on white in the
    // given colour instead of black on the fabric colour.
    int m = std::max(std::abs(ox), std::abs(oy)) - t;
    int mx = (start.x + end.x) / 2, my = (start.y + end.y) / 2;
    CPaletteColour* entry = line_lookup::PaletteEntry(colourIndex);
    CSymbolSet* set = GetSymbolSet();
    if (set && entry && m > 0 && device->GetDC())
        set->DrawCrossStitchSymbol(device->GetSafeHdc(), entry->GetCrossStitchSymbol().GetId(), mx - m, my - m, 2 * m,
                                   2 * m, RGB(255, 255, 255), colour);
    // This pen comes from the shared cache, so it is selected out again but not deleted here.
    CPen* old = device->SelectPen(GetCachedPen(PS_SOLID, t, colour));
    // Four strokes go around the box and the last returns to the starting corner to close it.
    device->MoveTo(start.x - ox, start.y - oy);
    device->LineTo(end.x - ox, end.y - oy);
    device->LineTo(end.x + ox, end.y + oy);
    device->LineTo(start.x + ox, start.y + oy);
    device->LineTo(start.x - ox, start.y - oy);
    device->SelectPen(old);
}
