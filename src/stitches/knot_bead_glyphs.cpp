/*
 * Draws French knots and beads on an output device. A knot starts as three fixed point tables,
 * which are scaled about the origin, moved to the knot's centre and kept in a KnotGlyph; the two
 * polygons are then painted and the strokes drawn over them. A bead has no table: its colour is
 * spread into sixteen shades, and one shape is painted for each, the largest and darkest first.
 * Knot size, design type, bead settings and the bead's display colour come through line_lookup at
 * the time of drawing.
 */
#include "stitches/knot_bead_glyphs.h"

#include "foundation/geometry.h"
#include "lines/line_colour_lookup.h"
#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "stitches/bead_settings.h"
#include "view/drawing_layer.h"
#include "view/view_draw_scope.h"

#include <algorithm>
#include <cmath>

namespace {

// The knot picture in a box 95 units high.
const POINT kInner[KNOT_INNER_POINTS] = {{24, 41}, {13, 50}, {6, 57}, {6, 40}, {12, 27}, {15, 32}};

const POINT kOutline[KNOT_OUTLINE_POINTS] = {
    {78, 19}, {74, 14}, {68, 8},   {60, 3},   {53, 1},   {44, 1},   {36, 3},   {30, 5},  {23, 9},
    {17, 14}, {16, 15}, {13, 20},  {12, 27},  {15, 32},  {24, 41},  {13, 50},  {6, 57},  {3, 63},
    {3, 72},  {5, 80},  {11, 85},  {16, 86},  {23, 86},  {28, 85},  {36, 92},  {46, 95}, {55, 96},
    {56, 96}, {60, 94}, {64, 89},  {66, 85},  {73, 87},  {79, 87},  {84, 85},  {92, 81}, {98, 77},
    {104, 71}, {108, 60}, {109, 50}, {109, 39}, {103, 30}, {96, 22}, {87, 17}, {82, 16}, {81, 16}};

// Each two entries are the ends of one separate line, so points shared by lines are repeated and
// the count must stay even.
const POINT kStrokes[KNOT_STROKE_POINTS] = {
    {24, 41}, {15, 32}, {15, 32}, {12, 27}, {12, 27}, {13, 20}, {13, 20}, {16, 15}, {16, 15}, {17, 14},
    {17, 14}, {23, 9},  {23, 9},  {30, 5},  {30, 5},  {36, 3},  {36, 3},  {44, 1},  {44, 1},  {53, 1},
    {53, 1},  {60, 3},  {60, 3},  {68, 8},  {68, 8},  {74, 14}, {74, 14}, {78, 19}, {78, 19}, {79, 29},
    {79, 29}, {79, 38}, {79, 38}, {79, 46}, {79, 46}, {79, 47}, {79, 47}, {79, 49}, {79, 49}, {79, 57},
    {79, 57}, {79, 61}, {79, 61}, {79, 62}, {79, 62}, {74, 67}, {74, 67}, {67, 72}, {67, 72}, {63, 72},
    {63, 72}, {55, 71}, {55, 71}, {47, 66}, {51, 60}, {52, 52}, {52, 52}, {52, 44}, {52, 44}, {52, 43},
    {51, 36}, {47, 32}, {47, 32}, {39, 31}, {39, 31}, {33, 34}, {33, 34}, {29, 37}, {29, 37}, {24, 41},
    {24, 41}, {13, 50}, {13, 50}, {6, 57},  {6, 57},  {3, 63},  {3, 63},  {3, 72},  {3, 72},  {5, 80},
    {5, 80},  {11, 85}, {16, 86}, {23, 86}, {23, 86}, {28, 85}, {28, 85}, {47, 66}, {28, 85}, {36, 92},
    {36, 92}, {46, 95}, {46, 95}, {55, 96}, {55, 96}, {56, 96}, {56, 96}, {60, 94}, {60, 94}, {64, 89},
    {64, 89}, {66, 85}, {66, 85}, {66, 81}, {66, 81}, {66, 80}, {66, 80}, {65, 72}, {66, 85}, {73, 87},
    {73, 87}, {79, 87}, {79, 87}, {84, 85}, {92, 81}, {98, 77}, {98, 77}, {104, 71}, {108, 60}, {109, 50},
    {109, 50}, {109, 39}, {109, 39}, {103, 30}, {103, 30}, {96, 22}, {96, 22}, {87, 17}, {87, 17}, {82, 16},
    {82, 16}, {81, 16}, {81, 16}, {78, 19}, {51, 36}, {52, 43}, {84, 85}, {92, 81}, {104, 71}, {108, 60},
    {11, 85}, {16, 86}, {47, 66}, {51, 60}};

// Subtracting 3 and 1 brings the picture's left and top edges to zero, and half the size then
// centres its box on the origin. Multiplying before dividing keeps the precision: at size 95 the
// point (3, 63) becomes (-47, 15). The picture is wider than its box, so (109, 50) lands at x 59.
POINT ScalePoint(POINT p, int size)
{
    return {size * (p.x - 3) / 95 - size / 2, size * (p.y - 1) / 95 - size / 2};
}

// The bead angle: in bead designs a quarter turn back from the lattice
// angle, so that beads of a turned lattice (the column patterns) lie
// across and those of an unturned one (the brick patterns) stand upright;
// elsewhere the bead object's direction.
double BeadAngle(const CLineSegment& bead)
{
    if (line_lookup::DesignType() == DESIGN_BEAD) {
        // Without bead settings the lattice counts as unturned, which gives minus a quarter turn.
        const CBeadSettings* beads = line_lookup::BeadSettings();
        return (beads ? beads->GetAngle() : 0.0) - GEOM_HALF_PI;
    }
    CDoublePoint start = bead.GetStart(), end = bead.GetEnd();
    // A bead whose ends coincide has no direction to measure.
    if (start == end)
        return 0.0;
    return PointAngle(end, start);
}

} // namespace

int ScaleGlyphPolygon(const POINT* table, int count, POINT* out, int size)
{
    int kept = 0;
    // At small sizes many neighbouring points fall on the same pixel, and only the first of such a
    // run is kept. The last point is not compared with the first. The out array needs room for
    // count points, since nothing may be dropped.
    for (int i = 0; i < count; ++i) {
        POINT p = ScalePoint(table[i], size);
        if (kept > 0 && out[kept - 1].x == p.x && out[kept - 1].y == p.y)
            continue;
        out[kept++] = p;
    }
    return kept;
}

// Equal points stay here, unlike in the polygons: dropping one would shift every later pair and
// join the wrong ends.
int ScaleGlyphStrokes(const POINT* table, int count, POINT* out, int size)
{
    for (int i = 0; i < count; ++i)
        out[i] = ScalePoint(table[i], size);
    return count;
}

void OffsetGlyphPoints(POINT* points, int count, CShortPoint offset)
{
    for (int i = 0; i < count; ++i) {
        points[i].x += offset.x;
        points[i].y += offset.y;
    }
}

void BuildKnotGlyph(KnotGlyph* glyph, CShortPoint centre, int scaledSize)
{
    // All three lists are scaled about the origin with the same size and then moved by the same
    // centre, which keeps them in register.
    glyph->innerCount = ScaleGlyphPolygon(kInner, KNOT_INNER_POINTS, glyph->inner, scaledSize);
    glyph->outlineCount = ScaleGlyphPolygon(kOutline, KNOT_OUTLINE_POINTS, glyph->outline, scaledSize);
    glyph->strokeCount = ScaleGlyphStrokes(kStrokes, KNOT_STROKE_POINTS, glyph->strokes, scaledSize);
    OffsetGlyphPoints(glyph->inner, glyph->innerCount, centre);
    OffsetGlyphPoints(glyph->outline, glyph->outlineCount, centre);
    OffsetGlyphPoints(glyph->strokes, glyph->strokeCount, centre);
}

void DrawFrenchKnotGlyph(COutputDevice* device, CShortPoint centre, int size, COLORREF fill, COLORREF outline)
{
    if (!device)
        return;
    // The setting is a percentage, rounded to the nearest unit and held at 1 or more: size 20 at
    // 75 gives 1550 / 100, which is 15.
    int s = std::max((size * line_lookup::ActiveKnotSize() + 50) / 100, 1);
    CBrush brush(fill);
    // The pen grows with the knot: 15 gives width 1 and 19 gives 2. Up to 4 the width is 0, which
    // GDI draws one pixel wide.
    CPen pen(PS_SOLID, (s + 9) / 14, outline);
    CBrush* oldBrush = device->SelectBrush(&brush);
    CPen* oldPen = device->SelectPen(&pen);
    KnotGlyph glyph;
    BuildKnotGlyph(&glyph, centre, s);
    if (glyph.innerCount > 1)
        device->Polygon(glyph.inner, glyph.innerCount);
    if (glyph.outlineCount > 1)
        device->Polygon(glyph.outline, glyph.outlineCount);
    // The list is walked in pairs, and a line whose ends were scaled onto one point is left out.
    for (int i = 0; i + 1 < glyph.strokeCount; i += 2) {
        const POINT& a = glyph.strokes[i];
        const POINT& b = glyph.strokes[i + 1];
        if (a.x == b.x && a.y == b.y)
            continue;
        device->MoveTo(a.x, a.y);
        device->LineTo(b.x, b.y);
    }
    // The old pen and brush go back before the local ones are destroyed, because GDI objects must
    // not be deleted while selected.
    device->SelectPen(oldPen);
    device->SelectBrush(oldBrush);
}

void MakeBeadShades(COLORREF colour, COLORREF shades[16])
{
    // Each channel is squeezed into 42 to 254, so even a black bead has shades to tell apart: 0
    // becomes 42 and 255 becomes 212 + 42.
    int lifted[3] = {GetRValue(colour) * 5 / 6 + 42, GetGValue(colour) * 5 / 6 + 42, GetBValue(colour) * 5 / 6 + 42};
    for (int i = 0; i < 16; ++i) {
        // The angle runs from 0 to just under 45 degrees, so the factor falls slowly at first,
        // from 1 to about 0.74. A lifted channel of 254 ends at 188 in shade 15.
        double f = std::cos(i * GEOM_HALF_PI / 16 / 2);
        int c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = std::min((int)(lifted[k] * f), 255);
        shades[i] = RGB(c[0], c[1], c[2]);
    }
}

void DrawShadedBead(COutputDevice* device, const CLineSegment& bead, CShortPoint centre, int length, int thickness)
{
    if (!device)
        return;
    COLORREF shades[16];
    MakeBeadShades(line_lookup::DisplayRgb(bead.GetColour()), shades);
    double angle = BeadAngle(bead);
    double cs = std::cos(angle), sn = std::sin(angle);
    int x = centre.x, y = centre.y;
    // The order matters: each smaller, lighter shape covers the middle of the one before and
    // leaves its edge showing as a ring or band.
    for (int i = 15; i >= 0; --i) {
        CPen pen(PS_SOLID, 0, shades[i]);
        CBrush brush(shades[i]);
        CPen* oldPen = device->SelectPen(&pen);
        CBrush* oldBrush = device->SelectBrush(&brush);
        // Equal length and thickness make a round bead that shrinks both ways. With both at 32,
        // the width goes from 32 down to 2 and the half height t from 16 to 1.
        if (length == thickness) {
            int w = (i + 1) * length / 16;
            int t = (i + 1) * thickness / 32;
            device->Ellipse(x - w / 2, y - t, x + w / 2, y + t);
        } else {
            // A long bead keeps its full length in every shade and narrows only across, so the
            // shades form bands along it. The corners lie m along the direction (cs, sn) and t to
            // either side of it.
            double m = length / 2;
            double t = ((i + 1) * thickness / 16) / 2;
            POINT corners[4] = {{(int)(x + m * cs - t * sn), (int)(y + t * cs + m * sn)},
                                {(int)(x - m * cs - t * sn), (int)(y + t * cs - m * sn)},
                                {(int)(x - m * cs + t * sn), (int)(y - t * cs - m * sn)},
                                {(int)(x + m * cs + t * sn), (int)(y - t * cs + m * sn)}};
            device->Polygon(corners, 4);
        }
        device->SelectBrush(oldBrush);
        device->SelectPen(oldPen);
    }
}

void DrawShadedBeadOnScreen(const CLineSegment& bead, CShortPoint centre, int length, int thickness)
{
    // The guard comes before the context is fetched and outlives the device, so the section stays
    // open until the bead is drawn.
    CDrawingSectionGuard section;
    HDC dc = GetDrawingDC();
    if (dc) {
        COutputDevice device(CDC::FromHandle(dc));
        DrawShadedBead(&device, bead, centre, length, thickness);
    }
}

void DrawShadedBeadOnDevice(COutputDevice* device, const CLineSegment& bead, CShortPoint centre, int length,
                            int thickness)
{
    DrawShadedBead(device, bead, centre, length, thickness);
}
