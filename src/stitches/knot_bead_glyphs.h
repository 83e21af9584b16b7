// The realistic looks of French knots and beads: a fixed knot picture
// scaled to the cell, and a bead drawn as sixteen nested shapes whose
// colours fall off from the lit centre to the rim.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class COutputDevice;
class CLineSegment;

constexpr int KNOT_INNER_POINTS = 6;
constexpr int KNOT_OUTLINE_POINTS = 45;
constexpr int KNOT_STROKE_POINTS = 144;

// The knot centred on the point; size in device units, scaled by the knot
// size setting.
void DrawFrenchKnotGlyph(COutputDevice* device, CShortPoint centre, int size, COLORREF fill, COLORREF outline);

// The scaled glyph: the three point lists with their kept counts.
struct KnotGlyph {
    POINT inner[KNOT_INNER_POINTS];
    int innerCount = 0;
    POINT outline[KNOT_OUTLINE_POINTS];
    int outlineCount = 0;
    POINT strokes[KNOT_STROKE_POINTS];
    int strokeCount = 0;
};
void BuildKnotGlyph(KnotGlyph* glyph, CShortPoint centre, int scaledSize);
// Scales a polygon table into out, dropping a point equal to the one kept
// before it; answers the kept count.
int ScaleGlyphPolygon(const POINT* table, int count, POINT* out, int size);
int ScaleGlyphStrokes(const POINT* table, int count, POINT* out, int size);
void OffsetGlyphPoints(POINT* points, int count, CShortPoint offset);

// Shade 0 is the lightest (the centre), 15 the darkest (the rim).
void MakeBeadShades(COLORREF colour, COLORREF shades[16]);
// Length and thickness in device units.
void DrawShadedBead(COutputDevice* device, const CLineSegment& bead, CShortPoint centre, int length, int thickness);
// On the drawing layer's context, opening a section on the view window
// when none is open.
void DrawShadedBeadOnScreen(const CLineSegment& bead, CShortPoint centre, int length, int thickness);
void DrawShadedBeadOnDevice(COutputDevice* device, const CLineSegment& bead, CShortPoint centre, int length,
                            int thickness);
