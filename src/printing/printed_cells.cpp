/*
 * Draws one stitch cell of a printout from the colours of its four quarters. DrawPrintCell turns
 * the print style into flags, works out the symbol sizes, merges or regroups the quarters, drops
 * the colours hidden on printouts and computes the colours of each slot. A cell of one colour is
 * then drawn whole and finished; a mixed cell gets its stitches or blocks first, then its symbols,
 * then a dividing line, because later drawing lies on top. The helpers keep nothing between calls;
 * everything comes from the arguments, the active document and the print options.
 */
#include "printing/printed_cells.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/print_page_state.h"
#include "printing/print_symbols.h"
#include "printing/title_lines.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_options.h"
#include "view/drawing_layer.h"
#include "view/fabric_types.h"
#include "view/thread_line.h"

#include <algorithm>

namespace {

// Slots named after the corners they are drawn at.
enum PrintSlot { kSlotTL = 0, kSlotTR, kSlotBL, kSlotBR };

// The print style split into independent questions, so the drawing code need not compare style
// numbers. The number itself is kept for the contrast computation.
struct PrintCellStyle {
    int style = 0;
    bool coloured = false;
    bool symbols = false;
    bool colourSymbols = false;
    bool crosses = false;
    bool strokes = false;
};

// Style 0 draws crosses, 1 plain blocks, 2 symbols in the thread's colour, 3 strokes, 4 symbols
// without colour, and 5 and 6 symbols on coloured blocks. Any other number leaves every flag off.
PrintCellStyle StyleOf(int style)
{
    PrintCellStyle s;
    s.style = style;
    s.coloured = (style >= 0 && style <= 3) || style == 5 || style == 6;
    s.symbols = style == 2 || style == 4 || style == 5 || style == 6;
    s.colourSymbols = style == 2;
    s.crosses = style == 0;
    s.strokes = style == 3;
    return s;
}

// Searches in reading order, so the top-left quarter has precedence; 0 means that all quarters are
// empty.
int FirstNonEmpty(const int q[4])
{
    for (int i = 0; i < 4; ++i)
        if (q[i])
            return q[i];
    return 0;
}

// Three of the four values equal (empty ones count).
bool IsThreeEqual(const int q[4])
{
    for (int i = 0; i < 4; ++i) {
        int same = 0;
        for (int j = 0; j < 4; ++j)
            same += q[j] == q[i];
        if (same == 3)
            return true;
    }
    return false;
}

// A palette entry has separate shades for full and part stitches; a colour without an entry prints
// with shade 0.
int PrintShade(int colour, bool uniform)
{
    const CPaletteColour* entry = GetActivePaletteColour(colour);
    if (!entry)
        return 0;
    return uniform ? entry->GetFullStitchPrintShade() : entry->GetPartStitchPrintShade();
}

// Never below 1, so a line width multiplied by it does not vanish.
int Strands(int colour)
{
    const CPaletteColour* entry = GetActivePaletteColour(colour);
    return entry ? std::max(1, entry->GetStrands()) : 1;
}

// The colour a slot's symbol is drawn in, and the one behind it, which also serves for threads,
// lines and fills.
struct SlotColours {
    COLORREF symbol = 0;
    COLORREF block = 0;
};

// A colour of 0 on the palette entry's symbol counts as not set and gives way to the general print
// colour. When symbols carry the thread's colour, the block stays in the background colour. The
// contrast step must come last, since it has to see both colours as they will print, after
// shading.
SlotColours ColoursOf(int colour, bool uniform, const PrintCellStyle& style, COLORREF background,
                      COLORREF printColour)
{
    SlotColours c;
    const COLORREF rgb = GetPrintDisplayRgb(colour);
    if (style.colourSymbols) {
        c.symbol = rgb;
    } else {
        const CPaletteColour* entry = GetActivePaletteColour(colour);
        const COLORREF own = entry ? entry->GetCrossStitchSymbol().GetColour() : 0;
        c.symbol = own ? own : printColour;
    }
    c.block = style.coloured && !style.colourSymbols ? rgb : background;
    const int shade = PrintShade(colour, uniform);
    c.symbol = GetPrintLineColour(c.symbol, shade);
    c.block = GetPrintLineColour(c.block, shade);
    c.symbol = GetContrastSymbolColour(c.block, c.symbol, style.style);
    return c;
}

void FillTriangleOf(COutputDevice* device, const POINT& a, const POINT& b, const POINT& c, COLORREF colour)
{
    // The outline has the fill's colour, so neighbouring triangles show no foreign edge. The
    // previous pen and brush are put back before these two are destroyed at the end of the
    // function.
    CPen pen(PS_SOLID, 0, colour);
    CBrush brush(colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    const POINT points[3] = {a, b, c};
    device->Polygon(points, 3);
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}

} // namespace

void DrawPrintCell(const CPrintCellArgs& args)
{
    COutputDevice* device = args.device;
    CTavelDoc* document = GetActiveDocument();
    if (!device || !args.info || !document)
        return;
    // Quarters in reading order: top-left, top-right, bottom-left,
    // bottom-right.
    int q[4] = {args.cell.GetTopLeft(), args.cell.GetTopRight(), args.cell.GetBottomLeft(),
                args.cell.GetBottomRight()};
    if (!q[0] && !q[1] && !q[2] && !q[3])
        return;
    // A part stitch takes the first colour found for the whole cell, so from here on it counts as
    // uniform.
    if (args.partStitch) {
        const int first = FirstNonEmpty(q);
        q[0] = q[1] = q[2] = q[3] = first;
    }
    const CPrintOptions& options = document->GetPrintOptions();
    PrintCellStyle style = StyleOf(GetPrintOption(3));
    // With this option, light colours printed as plain blocks get a symbol as well. The first
    // quarter that is not empty decides for the whole cell.
    if (options.GetLightColoursAsSymbols() && style.style == 1 &&
        IsLightColour(GetPrintDisplayRgb(FirstNonEmpty(q))))
        style = StyleOf(5);
    const COLORREF printColour = options.GetPrintColour();

    int x1 = args.x1, y1 = args.y1, x2 = args.x2, y2 = args.y2;
    int sw = (x2 - x1) * 7 / 8, sh = (y2 - y1) * 7 / 8;
    // Symbols need a square cell, so the longer side is trimmed evenly: 41 x 30 loses 5 on the
    // left and 6 on the right. The two parts of the trim add up to the difference even when it is
    // odd.
    if (style.symbols) {
        const int w = x2 - x1, h = y2 - y1;
        const int d = std::abs(w - h);
        if (w > h) {
            x1 += d / 2;
            x2 -= d - d / 2;
        } else if (h > w) {
            y1 += d / 2;
            y2 -= d - d / 2;
        }
        sw = sh = std::min(sw, sh);
    }
    // The half sizes are taken before the full-size percentage is applied, so the two percentages
    // act independently. A symbol size of 26 gives a half of 13, whatever the full size setting
    // is.
    int hw = sw / 2, hh = sh / 2;
    sw = sw * GetFullSymbolSize() / 100;
    sh = sh * GetFullSymbolSize() / 100;
    hw = hw * GetPartSymbolSize() / 100;
    hh = hh * GetPartSymbolSize() / 100;

    // A half stitch listed on its own: one diagonal set, the other empty.
    if (options.GetListHalfStitchesSeparately() && !style.crosses && q[0] == q[3] && q[1] == q[2] &&
        ((q[0] != 0) != (q[1] != 0))) {
        // Filling the empty diagonal makes the cell uniform below, so it is drawn like a full
        // stitch. Crosses are left out because they can show the single diagonal.
        const int colour = q[0] ? q[0] : q[1];
        q[0] = q[1] = q[2] = q[3] = colour;
    }
    const bool uniform = q[0] == q[1] && q[0] == q[2] && q[0] == q[3];

    // The slots may be regrouped or emptied from here on, while q keeps the cell's own quarters
    // for the later tests.
    int slot[4] = {q[0], q[1], q[2], q[3]};
    // Empty quarters count too, so a single quarter stitch also has three equal values.
    const bool threeEqual = !uniform && IsThreeEqual(q);
    const bool regrouped = !style.crosses && !GetPrintSeparateThreeQuarter() && threeEqual;
    if (regrouped) {
        // The cell is split into two halves along a diagonal. The first case has the odd quarter
        // at top-left or bottom-right, the second at one of the other corners. In a regrouped cell
        // a slot means a triangle, not a corner: top-right is the left one, bottom-right the top,
        // bottom-left the right and top-left the bottom. Quarters 5, 5, 5, 7 thus give 5 to the
        // left and top triangles and 7 to the right and bottom ones.
        if ((q[0] == q[1] && q[0] == q[2]) || (q[0] != q[1] && q[0] != q[2])) {
            slot[kSlotTR] = slot[kSlotBR] = q[0];
            slot[kSlotBL] = slot[kSlotTL] = q[3];
        } else {
            slot[kSlotTR] = slot[kSlotTL] = q[2];
            slot[kSlotBR] = slot[kSlotBL] = q[1];
        }
    }
    // The design answers which colours are hidden on printouts.
    if (uniform) {
        if (document->IsFullStitchPrintHidden(q[0]))
            return;
    } else {
        // In a mixed cell hiding is decided slot by slot, so the remaining colours still print.
        for (int& s : slot)
            if (s && document->IsPartStitchPrintHidden(s))
                s = 0;
    }
    // Computed after regrouping, so these are indexed by slot and not by the cell's quarters.
    SlotColours colours[4];
    for (int i = 0; i < 4; ++i)
        colours[i] = ColoursOf(slot[i], uniform, style, args.background, printColour);

    const int cellWidth = args.info->squareWidth;
    // An even width, so halving it for the two legs of a cross loses nothing: a symbol width of 12
    // gives 10, and a width of 0 still gives 2.
    const int b = (args.info->symbolWidth / 3 + 1) * 2;
    const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
    const int type = document->GetDesignType();
    const bool printFabric = options.GetPrintFabricType() != GetNoFabricType();

    if (uniform) {
        const SlotColours& c = colours[0];
        if (style.crosses) {
            if (type == 2 || type == 64) {
                // Two slanted lines that come together at the bottom form a V. Starting half a
                // line width inside the sides keeps the thick strokes from spilling far into the
                // next cell; for a cell width of 30 the lines are 10 wide and start 5 in.
                const int w = cellWidth / 3;
                DrawThickLine(device, x1 + w / 2, y1, cx - 2 * w / 5, y2, c.block, w);
                DrawThickLine(device, x2 - w / 2, y1, cx + 2 * w / 5, y2, c.block, w);
            } else if (printFabric) {
                DrawRealisticFullStitch(device, RECT{x1, y1, x2, y2}, GetActivePaletteColour(q[0]), c.block,
                                        document->GetFullStitchStyle());
            } else {
                const int n = Strands(q[0]);
                // Styles 1 and 2 draw one leg at full thickness, the default both at half of it.
                // With b at 10 and 2 strands, a single leg is 20 wide and each crossing leg 10.
                switch (document->GetFullStitchStyle()) {
                case 1: DrawThickLine(device, x2, y1, x1, y2, c.block, b * n); break;
                case 2: DrawThickLine(device, x1, y1, x2, y2, c.block, b * n); break;
                default:
                    DrawThickLine(device, x1, y1, x2, y2, c.block, b * n / 2);
                    DrawThickLine(device, x2, y1, x1, y2, c.block, b * n / 2);
                    break;
                }
            }
        } else if (style.strokes) {
            DrawThickLine(device, x1, y1, x2, y2, c.block, cellWidth / 3 + 1);
        } else if (style.coloured && !style.colourSymbols && !(style.symbols && device->HasPictureBeneath())) {
            // Symbols printed over a picture skip this fill, which would cover the picture.
            RECT rect{x1, y1, x2, y2};
            device->FillSolidRect(&rect, c.block);
        }
        if (style.symbols)
            DrawPrintSymbol(device, q[0], x1 + (x2 - x1 - sw + 1) / 2, y1 + (y2 - y1 - sh + 1) / 2, sw, sh, c.symbol,
                            c.block);
        return;
    }

    if (style.crosses && printFabric) {
        // Threads on the fabric: a diagonal pair of one colour is one leg,
        // every other quarter a thread from its corner to the centre.
        const CShortPoint corners[4] = {{(short)x1, (short)y1}, {(short)x2, (short)y1}, {(short)x1, (short)y2},
                                        {(short)x2, (short)y2}};
        const CShortPoint centre((short)cx, (short)cy);
        const int scale = x2 - x1;
        // The leg from top-left to bottom-right is drawn first, so the other one lies over it
        // where they cross.
        const int legs[2][2] = {{kSlotTL, kSlotBR}, {kSlotBL, kSlotTR}};
        for (const auto& leg : legs) {
            const int a = leg[0], z = leg[1];
            if (slot[a] && slot[a] == slot[z]) {
                DrawThreadLine(device, corners[a], corners[z], GetActivePaletteColour(slot[a]), colours[a].block,
                               scale, 0);
                continue;
            }
            for (int i : {a, z})
                if (slot[i])
                    DrawThreadLine(device, corners[i], centre, GetActivePaletteColour(slot[i]), colours[i].block,
                                   scale, 0);
        }
    } else if (style.crosses) {
        // Marks the quarters already covered by a whole diagonal, so the loop below does not draw
        // them again as separate lines to the centre.
        bool done[4] = {};
        if (slot[kSlotTR] && slot[kSlotTR] == slot[kSlotBL]) {
            DrawThickLine(device, x2, y1, x1, y2, colours[kSlotTR].block, b);
            done[kSlotTR] = done[kSlotBL] = true;
        }
        if (slot[kSlotBR] && slot[kSlotBR] == slot[kSlotTL]) {
            DrawThickLine(device, x2, y2, x1, y1, colours[kSlotBR].block, b);
            done[kSlotBR] = done[kSlotTL] = true;
        }
        const POINT corners[4] = {{x1, y1}, {x2, y1}, {x1, y2}, {x2, y2}};
        for (int i = 0; i < 4; ++i)
            if (slot[i] && !done[i])
                DrawThickLine(device, corners[i].x, corners[i].y, cx, cy, colours[i].block,
                              cellWidth * Strands(slot[i]) / 6 + 1);
    } else if (style.strokes) {
        if (slot[0] || slot[1] || slot[2] || slot[3])
            DrawThickLine(device, x1, y1, x2, y2, colours[kSlotTR].block, cellWidth / 3 + 1);
    } else if (style.coloured) {
        bool done[4] = {};
        // A diagonal pair unlike both other quarters is drawn as one line. This cannot apply to a
        // regrouped cell, where three quarters are equal.
        if (q[1] && q[1] == q[2] && q[1] != q[0] && q[1] != q[3]) {
            DrawThickLine(device, x2, y1, x1, y2, colours[kSlotTR].block, b);
            done[kSlotTR] = done[kSlotBL] = true;
        }
        if (q[0] && q[0] == q[3] && q[0] != q[1] && q[0] != q[2]) {
            DrawThickLine(device, x2, y2, x1, y1, colours[kSlotBR].block, b);
            done[kSlotBR] = done[kSlotTL] = true;
        }
        const POINT centre{cx, cy};
        for (int i = 0; i < 4; ++i) {
            if (!slot[i] || done[i])
                continue;
            if (regrouped) {
                // Each slot paints the triangle between one edge and the
                // centre: top-right the left edge, bottom-right the top,
                // bottom-left the right, top-left the bottom.
                const POINT tl{x1, y1}, tr{x2, y1}, bl{x1, y2}, br{x2, y2};
                const POINT* edge[4][2] = {{&bl, &br}, {&tl, &bl}, {&tr, &br}, {&tl, &tr}};
                FillTriangleOf(device, *edge[i][0], *edge[i][1], centre, colours[i].block);
            } else {
                // Quarters of several colours fill their own quadrant.
                RECT quadrant{i & 1 ? cx : x1, i & 2 ? cy : y1, i & 1 ? x2 : cx, i & 2 ? y2 : cy};
                // Bit 0 of the index selects the right half and bit 1 the lower one, so index 2
                // fills from x1 to cx and from cy to y2.
                device->FillSolidRect(&quadrant, colours[i].block);
            }
        }
    }

    if (style.symbols && hw > 0 && hh > 0) {
        const int s = cellWidth;
        if (regrouped) {
            // The symbols sit at equal distances from the outer edges. With a cell of 30 and a
            // symbol of 8, n is 4 and p is 22, so they start at 4 or at 18 and end at 12 or 26.
            const int n = (s / 2 - hw - 1) / 2 + 1, p = s - hw;
            // Pairs (first, second slot) and the quadrant they draw in.
            const struct {
                int a, b;
                int x, y;
            } pairs[4] = {{kSlotTR, kSlotBR, x1 + n, y1 + n},
                          {kSlotBR, kSlotBL, x1 + p - n, y1 + n},
                          {kSlotBL, kSlotTL, x1 + p - n, y1 + p - n},
                          {kSlotTL, kSlotTR, x1 + n, y1 + p - n}};
            // Two neighbouring triangles of one colour form a half of the cell, and its symbol
            // goes into the corner quadrant they share. Left and top, for example, share the upper
            // left one.
            for (const auto& pair : pairs) {
                const int colour = slot[pair.a];
                if (!colour || colour != slot[pair.b])
                    continue;
                bool differs = true;
                for (int i = 0; i < 4; ++i)
                    if (i != pair.a && i != pair.b && slot[i] == colour)
                        differs = false;
                if (differs)
                    DrawPrintSymbol(device, colour, pair.x, pair.y, hw, hh, colours[pair.a].symbol,
                                    colours[pair.a].block);
            }
        } else {
            // One symbol for each quarter: with a cell of 30 and a symbol of 8, n is 4 and f is
            // 20, measured from the cell's left and top edges.
            const int n = ((s - 1) / 2 - hw) / 2 + 1, f = s - ((s - 1) / 2 - n);
            const POINT at[4] = {{x1 + n, y1 + n}, {x1 + f, y1 + n}, {x1 + n, y1 + f}, {x1 + f, y1 + f}};
            for (int i = 0; i < 4; ++i)
                if (slot[i])
                    DrawPrintSymbol(device, slot[i], at[i].x, at[i].y, hw, hh, colours[i].symbol, colours[i].block);
        }
    }

    // The diagonal between the two halves of a three-quarter cell.
    if (regrouped && ((q[0] && q[1]) || (q[2] && q[3]))) {
        // Each entry names two neighbouring triangles and the corner where they meet. For 5, 5, 5,
        // 7 the colours change at the top-right and bottom-left corners, and the two lines from
        // the centre join into one diagonal. The condition above leaves out a lone quarter stitch,
        // which has no second half to divide from. No pen is selected here, so the device's
        // current one draws the line.
        const struct {
            int a, b;
            int x, y;
        } lines[4] = {{kSlotBR, kSlotBL, x2, y1}, {kSlotBL, kSlotTL, x2, y2},
                      {kSlotTL, kSlotTR, x1, y2}, {kSlotTR, kSlotBR, x1, y1}};
        for (const auto& line : lines) {
            if (slot[line.a] == slot[line.b])
                continue;
            device->MoveTo(cx, cy);
            device->LineTo(line.x, line.y);
        }
    }
}
