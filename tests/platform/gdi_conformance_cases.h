// Small drawings on 24 x 24 surfaces whose pixels must follow the Windows
// raster rules. The same table builds against our drawing layer (the
// conformance test) and as a Win32 program (scripts/record_gdi_conformance,
// which records the reference pixels under Wine), so it uses nothing but
// the drawing calls both share.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include "platform/gdi/gdi.h"
#endif

namespace gdi_conformance {

// The width and height of the surface, and the row length in Render and TextArt. The cases write
// their coordinates, and sometimes the full 24, as plain numbers, so changing this does not
// rescale them.
constexpr int kSize = 24;

// One table row. draw is a plain function pointer, so the lambdas in the table must capture
// nothing; whatever a case needs it makes from the DC it is given.
struct Case {
    const char* family;
    const char* name;
    int bits;  // the surface: 32 (colours) or 8 (indexes into kIndexTable)
    void (*draw)(HDC dc);
    // Set where Wine is known to depart from Windows' documented rule: the
    // fixture is recorded with this note and not compared.
    const char* wineDeparture = nullptr;
};

// The colour table of 8-bit surfaces: every entry distinct, entry 0 white.
inline COLORREF IndexColour(int i)
{
    // Red equals the index, which keeps entries 1 to 255 distinct, and none of them comes out
    // white. For example 0x35 (53) gives red 53, green 371 & 0xff = 115 and blue 202. A case can
    // therefore name an index by its colour.
    return i == 0 ? RGB(255, 255, 255) : RGB(i, (i * 7) & 0xff, 255 - i);
}

// Wine's own departures, with why Windows is taken to differ.
constexpr const char* kSlantedBand =
    "Wine's band of a wide slanted line is not centred on the line: on a steep line it reaches about 0.4 "
    "pixel further right than left and covers four pixels a row where the pen covers 3.3";
constexpr const char* kLopsidedOutline =
    "Wine's wide outline of a figure symmetric left to right is thicker on one side than the other";
constexpr const char* kShortTips =
    "Wine stops the outline of a tall narrow ellipse a row short of the top and bottom of its box, "
    "which the ellipse touches (Windows draws it within and touching its bounding rectangle)";

namespace detail {

// Owns the pens and brushes a case makes and keeps them until the case ends. It does not own the
// DC, and it does not undo mix modes, background settings or mappings; those go away with the DC
// that Render makes for each case.
struct Objects {
    std::vector<HGDIOBJ> made;
    HDC dc;
    explicit Objects(HDC d) : dc(d) {}
    ~Objects()
    {
        // GDI objects must not be deleted while a DC still has them selected, so stock objects
        // take their place first.
        SelectObject(dc, GetStockObject(BLACK_PEN));
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
        for (HGDIOBJ o : made) DeleteObject(o);
    }
    void Pen(int style, int width, COLORREF c) { Use(CreatePen(style, width, c)); }
    void GeoPen(DWORD style, int width, COLORREF c)
    {
        // CreatePen cannot choose end caps and joins; an extended geometric pen can, and it takes
        // its colour from a LOGBRUSH. The zero and null at the end mean that no custom dash
        // lengths are given.
        LOGBRUSH lb{BS_SOLID, c, 0};
        Use(ExtCreatePen(PS_GEOMETRIC | style, (DWORD)width, &lb, 0, nullptr));
    }
    void Brush(COLORREF c) { Use(CreateSolidBrush(c)); }
    void Hatch(int hatch, COLORREF c) { Use(CreateHatchBrush(hatch, c)); }
    void NoBrush() { SelectObject(dc, GetStockObject(NULL_BRUSH)); }
    void NoPen() { SelectObject(dc, GetStockObject(NULL_PEN)); }
    // Takes ownership of the object and selects it. A pen or brush it replaces stays in the list,
    // so a case may switch as often as it likes and nothing is deleted before the destructor runs.
    void Use(HGDIOBJ o)
    {
        made.push_back(o);
        SelectObject(dc, o);
    }
};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 160, 0);

// The pixel at (x1, y1) is not drawn with a thin pen, as LineTo stops short of its end. Swapping
// the two points therefore changes which end is missing.
inline void Line(HDC dc, int x0, int y0, int x1, int y1)
{
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

// A source surface of w x h: every pixel a different colour (x and y in
// its red and green), for stretching.
struct Source {
    HDC dc;
    HBITMAP bitmap, old;
    // The bitmap is made compatible with the target DC, since a new memory DC holds a 1-bit bitmap
    // and would give a monochrome one. Coordinates up to 10 keep the colour parts within a byte
    // (40 + 10 * 20 = 240); 11 would give 260.
    Source(HDC like, int w, int h)
    {
        dc = CreateCompatibleDC(like);
        bitmap = CreateCompatibleBitmap(like, w, h);
        old = (HBITMAP)SelectObject(dc, bitmap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) SetPixel(dc, x, y, RGB(40 + x * 20, 40 + y * 20, 200));
    }
    ~Source()
    {
        // The bitmap has to leave the DC before it can be deleted, and the DC goes last.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
};

// The mapping mode must come first, because the extents can be set only in the isotropic and
// anisotropic modes. Afterwards one logical unit is sx pixels across and sy down: with 3 and 3 the
// point (6, 1) lands on pixel (18, 3).
inline void Anisotropic(HDC dc, int sx, int sy)
{
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 1, 1, nullptr);
    SetViewportExtEx(dc, sx, sy, nullptr);
}

}  // namespace detail

// The cases, family by family.
inline const std::vector<Case>& Cases()
{
    using namespace detail;
    // Built on the first call and kept, so callers share one table and the reference stays valid.
    static const std::vector<Case> cases = {
        // --- Lines: every octant, both directions, and ties between pixels.
        {"lines", "octants_from_centre", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kRed);
             // One end point in each octant around (11, 11): the first is 11 across and 5 down,
             // the second 5 across and 11 down, and so on round the circle.
             const int ends[][2] = {{22, 16}, {16, 22}, {5, 22}, {1, 16}, {1, 7}, {6, 1}, {17, 1}, {22, 6}};
             for (auto& e : ends) Line(dc, 11, 11, e[0], e[1]);
         }},
        {"lines", "octants_towards_centre", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kBlue);
             const int ends[][2] = {{22, 16}, {16, 22}, {5, 22}, {1, 16}, {1, 7}, {6, 1}, {17, 1}, {22, 6}};
             // The same spokes drawn inwards. The centre is now the end that each line leaves out,
             // so it stays white while the outer tips are painted.
             for (auto& e : ends) Line(dc, e[0], e[1], 11, 11);
         }},
        {"lines", "ties_forward", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 1, RGB(0, 0, 0));
             // Odd runs: the middle of each step lies exactly between two pixels.
             Line(dc, 1, 1, 21, 3);
             Line(dc, 1, 5, 3, 15);
             // Climbs 6 rows over 16 columns, 0.375 a column, so at x = 9 the exact height is 20 -
             // 1.5 = 18.5, halfway between two rows.
             Line(dc, 5, 20, 21, 14);
             Line(dc, 20, 5, 18, 19);
         }},
        {"lines", "ties_reverse", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 1, RGB(0, 0, 0));
             // The same four lines with their ends swapped, so a tie rule that depends on the
             // drawing direction shows up as different pixels.
             Line(dc, 21, 3, 1, 1);
             Line(dc, 3, 15, 1, 5);
             Line(dc, 21, 14, 5, 20);
             Line(dc, 18, 19, 20, 5);
         }},
        {"lines", "shallow_and_steep_ties", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kRed);
             // The lines here have slope 1/2 or 2, so the exact position falls between two pixels
             // at each odd step: this one is at y = 2.5 when x = 3. Each slope is drawn once
             // forwards and once backwards.
             Line(dc, 2, 2, 6, 4);
             Line(dc, 10, 4, 6, 2);
             Line(dc, 2, 8, 4, 12);
             Line(dc, 8, 12, 6, 8);
             Line(dc, 14, 2, 20, 5);
             Line(dc, 20, 9, 14, 6);
             Line(dc, 12, 14, 15, 20);
             Line(dc, 19, 20, 16, 14);
         }},
        {"lines", "axes_and_diagonals_xor_twice", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 1, kBlue);
             Line(dc, 2, 2, 21, 2);
             Line(dc, 21, 21, 2, 21);
             // XOR undoes itself, so the diagonal drawn twice leaves white behind. The other
             // diagonal is drawn once and shows white XOR blue, which is yellow.
             SetROP2(dc, R2_XORPEN);
             for (int i = 0; i < 2; ++i) Line(dc, 3, 3, 20, 20);
             Line(dc, 20, 3, 3, 20);
         }},
        {"lines", "polyline_not", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             // R2_NOT ignores the pen colour and flips what is already there: white turns black,
             // and a pixel reached twice turns white again. This exposes pixels that segments
             // share.
             SetROP2(dc, R2_NOT);
             const POINT pts[] = {{2, 2}, {20, 6}, {6, 20}, {2, 2}, {21, 21}};
             Polyline(dc, pts, 5);
         }},

        // --- Closed shapes and arcs with pens of width 0, 1 and 3.
        {"shapes", "ellipse_pen0", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kRed);
             o.Brush(kBlue);
             Ellipse(dc, 2, 2, 20, 15);
         }},
        {"shapes", "ellipse_pen1_hollow", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 1, RGB(0, 0, 0));
             o.NoBrush();
             Ellipse(dc, 1, 1, 23, 23);
             Ellipse(dc, 6, 4, 13, 9);
         }},
        {"shapes", "ellipse_pen3", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, kRed);
             o.Brush(kBlue);
             Ellipse(dc, 2, 3, 21, 19);
         }, kLopsidedOutline},
        {"shapes", "ellipse_no_pen", 32, [](HDC dc) {
             Objects o(dc);
             o.NoPen();
             o.Brush(kBlue);
             Ellipse(dc, 2, 2, 20, 15);
             Ellipse(dc, 4, 16, 9, 21);
         }},
        {"shapes", "small_ellipses", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             // The boxes measure 3 x 3, 4 x 4, 5 x 5, 6 x 6, 7 x 7, 2 x 9 and 11 x 3, since right
             // and bottom are excluded. At these sizes one wrongly rounded pixel changes the whole
             // shape.
             Ellipse(dc, 1, 1, 4, 4);
             Ellipse(dc, 6, 1, 10, 5);
             Ellipse(dc, 12, 1, 17, 6);
             Ellipse(dc, 1, 8, 7, 14);
             Ellipse(dc, 9, 8, 16, 15);
             Ellipse(dc, 18, 1, 20, 10);
             Ellipse(dc, 1, 17, 12, 20);
         }},
        {"shapes", "ellipse_sizes", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             // Odd and even widths paired with odd and even heights, from 8 x 5 to 13 x 6. Several
             // boxes touch the edge of the surface, so an outline that strays outwards loses
             // pixels.
             Ellipse(dc, 0, 0, 8, 5);
             Ellipse(dc, 9, 0, 18, 9);
             Ellipse(dc, 0, 6, 10, 13);
             Ellipse(dc, 11, 10, 24, 16);
             Ellipse(dc, 0, 14, 11, 24);
             Ellipse(dc, 12, 17, 24, 24);
         }},
        {"shapes", "tall_narrow_ellipses", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             Ellipse(dc, 1, 0, 6, 24);
             Ellipse(dc, 8, 0, 14, 22);
             Ellipse(dc, 16, 2, 19, 20);
         }, kShortTips},
        {"shapes", "ellipse_large", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             Ellipse(dc, 1, 1, 20, 18);
             o.NoBrush();
             Ellipse(dc, 2, 4, 22, 22);
         }},
        {"shapes", "roundrect_pen0", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kRed);
             o.Brush(kBlue);
             // The last two numbers are the full width and height of the corner ellipse, so the
             // corners have radii of 4 and 3.
             RoundRect(dc, 2, 2, 21, 16, 8, 6);
         }},
        {"shapes", "roundrect_pen3", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, kRed);
             o.Brush(kBlue);
             RoundRect(dc, 2, 2, 21, 20, 10, 10);
         }, kLopsidedOutline},
        {"shapes", "arc_pen0", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             // The last two points only give directions from the centre of the box; they need not
             // lie on the curve. Arcs run counterclockwise by default, so this one goes from the
             // upper right over the top to the left side.
             Arc(dc, 2, 2, 21, 21, 21, 2, 2, 12);
         }},
        {"shapes", "arc_pen3", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, kBlue);
             // Starts at the right and ends at the bottom, which counterclockwise is three
             // quarters of the circle and not the short quarter between them.
             Arc(dc, 3, 3, 21, 21, 21, 12, 12, 21);
         }, kLopsidedOutline},
        {"shapes", "pie_pen0", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             Pie(dc, 2, 2, 22, 22, 22, 12, 12, 2);
         }},
        {"shapes", "pie_pen1_large", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 1, kBlue);
             o.Brush(kGreen);
             // From the upper left corner counterclockwise to the upper right one: the pie covers
             // all but the wedge at the top.
             Pie(dc, 2, 3, 21, 20, 2, 3, 21, 3);
         }},
        {"shapes", "chord_pen0", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             Chord(dc, 2, 2, 22, 20, 22, 2, 2, 20);
         }},
        {"shapes", "chord_pen3", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, kBlue);
             o.Brush(kRed);
             // Left to right counterclockwise passes through the bottom, so the lower half is
             // filled and closed by a straight line.
             Chord(dc, 2, 2, 22, 22, 2, 12, 22, 12);
         }, kLopsidedOutline},
        {"shapes", "pies_and_chords_on_axes", 32, [](HDC dc) {
             // Rays along the axes and through the centre, boxes of odd and
             // even sizes: where each arc starts and ends on the outline.
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             Pie(dc, 1, 1, 12, 10, 12, 5, 1, 5);
             // Both ray points are the centre of the box, (13 + 23) / 2 = 18 and (1 + 11) / 2 = 6,
             // so neither gives a direction.
             Pie(dc, 13, 1, 23, 11, 18, 6, 18, 6);
             // The rays point straight up and straight down from well outside the box, which
             // selects the left half.
             Chord(dc, 1, 12, 11, 23, 6, 0, 6, 30);
             Chord(dc, 13, 13, 22, 22, 30, 13, 13, 30);
         }},
        {"shapes", "arcs_between_rays", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kBlue);
             Arc(dc, 1, 1, 12, 12, 12, 1, 1, 12);
             Arc(dc, 13, 1, 23, 9, 0, 5, 30, 6);
             Arc(dc, 1, 13, 23, 23, 12, 18, 12, 18);
         }},
        {"shapes", "elliptic_region", 32, [](HDC dc) {
             Objects o(dc);
             o.Brush(kBlue);
             // The first region uses the same box as the ellipses drawn with and without a pen
             // above, so the region's edge can be held against theirs.
             HRGN a = CreateEllipticRgn(2, 2, 20, 15), b = CreateEllipticRgn(4, 14, 11, 22);
             // The brush is borrowed from the DC and belongs to o, so it is not deleted here; the
             // two regions belong to this case and are.
             FillRgn(dc, a, (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH));
             FillRgn(dc, b, (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH));
             DeleteObject(a);
             DeleteObject(b);
         }},
        {"shapes", "rectangles_pen0_pen3", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Brush(kRed);
             Rectangle(dc, 1, 1, 10, 8);
             o.Pen(PS_SOLID, 3, kBlue);
             Rectangle(dc, 13, 2, 22, 10);
             // A solid wide pen is centred on the edge and reaches outside the box. PS_INSIDEFRAME
             // draws the outline within it.
             o.Pen(PS_INSIDEFRAME, 3, kBlue);
             Rectangle(dc, 2, 13, 12, 22);
         }},

        // --- Polygons in both fill modes.
        {"polygons", "triangle_alternate", 32, [](HDC dc) {
             Objects o(dc);
             o.NoPen();
             o.Brush(kBlue);
             const POINT pts[] = {{2, 2}, {21, 7}, {7, 21}};
             Polygon(dc, pts, 3);
         }},
        {"polygons", "triangle_pen", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 0, kRed);
             o.Brush(kBlue);
             const POINT pts[] = {{3, 20}, {12, 2}, {21, 17}};
             Polygon(dc, pts, 3);
         }},
        {"polygons", "star_alternate", 32, [](HDC dc) {
             Objects o(dc);
             o.NoPen();
             o.Brush(kRed);
             // The edges run from point to point across the star, so they go round the middle
             // twice. ALTERNATE counts crossings and leaves the middle empty; WINDING, in the next
             // case, fills it.
             SetPolyFillMode(dc, ALTERNATE);
             const POINT pts[] = {{12, 1}, {18, 22}, {1, 8}, {23, 8}, {6, 22}};
             Polygon(dc, pts, 5);
         }},
        {"polygons", "star_winding", 32, [](HDC dc) {
             Objects o(dc);
             o.NoPen();
             o.Brush(kRed);
             SetPolyFillMode(dc, WINDING);
             const POINT pts[] = {{12, 1}, {18, 22}, {1, 8}, {23, 8}, {6, 22}};
             Polygon(dc, pts, 5);
         }},
        {"polygons", "diamond_and_axis_box", 32, [](HDC dc) {
             Objects o(dc);
             o.NoPen();
             o.Brush(kGreen);
             const POINT pts[] = {{6, 1}, {11, 6}, {6, 11}, {1, 6}, {14, 2}, {22, 2}, {22, 9}, {14, 9}};
             // Splits the eight points into two closed figures of four. The counts must add up to
             // the number of points in the array.
             const int counts[] = {4, 4};
             PolyPolygon(dc, pts, counts, 2);
         }},
        {"polygons", "slivers_winding_pen", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 1, RGB(0, 0, 0));
             o.Brush(kBlue);
             // The outline crosses itself, so the fill mode decides what happens where its parts
             // overlap.
             SetPolyFillMode(dc, WINDING);
             const POINT pts[] = {{1, 12}, {22, 10}, {22, 14}, {2, 20}, {20, 2}, {20, 22}};
             Polygon(dc, pts, 6);
         }},

        // --- Pens: mapped widths, wide ends and joins, styles.
        {"pens", "mapped_pen_widths", 32, [](HDC dc) {
             Objects o(dc);
             Anisotropic(dc, 3, 3);
             // Width is in logical units: at a scale of 3 this pen is 3 pixels wide and the black
             // one below is 6. Width 0 is the exception and stays one pixel under any mapping.
             o.Pen(PS_SOLID, 1, kRed);
             Line(dc, 1, 1, 6, 1);
             o.Pen(PS_SOLID, 0, kBlue);
             Line(dc, 1, 3, 6, 3);
             o.Pen(PS_SOLID, 2, RGB(0, 0, 0));
             Line(dc, 1, 5, 6, 5);
         }},
        {"pens", "mapped_pen_anisotropic", 32, [](HDC dc) {
             Objects o(dc);
             Anisotropic(dc, 2, 4);
             o.Pen(PS_SOLID, 1, kRed);
             // With 2 pixels across and 4 down to a unit, this runs from (2, 4) to (20, 4), and
             // the upright line from (4, 8) to (4, 20). The two scales differ to show how the pen
             // width follows them.
             Line(dc, 1, 1, 10, 1);
             Line(dc, 2, 2, 2, 5);
             o.NoBrush();
             Rectangle(dc, 5, 2, 10, 5);
         }},
        {"pens", "wide_line_ends", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, RGB(0, 0, 0));
             Line(dc, 3, 3, 20, 3);
             Line(dc, 3, 7, 3, 20);
             o.Pen(PS_SOLID, 5, kRed);
             // Start and end are the same point, so whatever appears comes from the ends of the
             // pen alone. A thin pen would draw nothing here.
             Line(dc, 10, 13, 10, 13);
             Line(dc, 20, 8, 13, 8);
             o.Pen(PS_SOLID, 4, kBlue);
             Line(dc, 10, 20, 20, 20);
             Line(dc, 20, 17, 20, 11);
         }},
        {"pens", "wide_polyline_joins", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, kBlue);
             const POINT pts[] = {{3, 3}, {20, 3}, {20, 12}, {8, 12}, {8, 20}, {4, 20}, {4, 8}};
             Polyline(dc, pts, 7);
         }},
        {"pens", "wide_geometric_caps", 32, [](HDC dc) {
             Objects o(dc);
             // A flat cap stops at the end point. The square cap used below goes on for half the
             // pen width, 1.5 pixels for a width of 3.
             o.GeoPen(PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, 4, kRed);
             Line(dc, 3, 3, 20, 3);
             const POINT a[] = {{3, 8}, {12, 8}, {12, 14}};
             Polyline(dc, a, 3);
             o.GeoPen(PS_SOLID | PS_ENDCAP_SQUARE | PS_JOIN_BEVEL, 3, kBlue);
             const POINT b[] = {{4, 19}, {19, 19}, {19, 9}};
             Polyline(dc, b, 3);
         }},
        {"pens", "wide_slanted", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, RGB(0, 0, 0));
             Line(dc, 3, 3, 11, 20);
             Line(dc, 20, 3, 14, 20);
             o.Pen(PS_SOLID, 2, kRed);
             Line(dc, 2, 21, 21, 15);
             // CreatePen gives a solid pen when a dashed or dotted style is asked for with a width
             // above one pixel.
             o.Pen(PS_DOT, 2, kBlue);
             Line(dc, 2, 9, 22, 15);
         }, kSlantedBand},
        {"pens", "wide_slanted_joins", 32, [](HDC dc) {
             Objects o(dc);
             o.Pen(PS_SOLID, 3, kBlue);
             const POINT pts[] = {{3, 3}, {20, 3}, {20, 12}, {4, 20}, {4, 8}};
             Polyline(dc, pts, 5);
             o.Pen(PS_SOLID, 3, RGB(0, 0, 0));
             // Flips what lies beneath: the line turns black on white and yellow where it crosses
             // the blue one.
             SetROP2(dc, R2_NOT);
             Line(dc, 5, 8, 18, 16);
         }, kSlantedBand},
        {"pens", "wide_inverted", 32, [](HDC dc) {
             Objects o(dc);
             o.Brush(kBlue);
             RECT r{0, 0, 12, 24};
             // Paints the left half blue first, so the inverting pen meets two backgrounds: blue
             // turns yellow and white turns black.
             FillRect(dc, &r, (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH));
             o.Pen(PS_SOLID, 3, RGB(0, 0, 0));
             SetROP2(dc, R2_NOT);
             const POINT pts[] = {{3, 3}, {20, 3}, {20, 20}, {3, 20}, {3, 3}};
             Polyline(dc, pts, 5);
             Line(dc, 5, 8, 18, 8);
             // Crosses the line before it around (9, 8). The pixels both lines cover are flipped
             // twice and so go back to blue.
             Line(dc, 9, 5, 9, 22);
         }},
        {"pens", "wide_outlines_mixed_once", 32, [](HDC dc) {
             // A wide pen's outline and the brush inside it each mix a pixel
             // once, the brush only where the pen does not reach.
             Objects o(dc);
             o.Brush(RGB(0, 200, 200));
             // Gives the top 12 rows a background other than white. XOR then gives (0, 200, 55)
             // under the blue pen and (255, 200, 200) under the red brush, so a pixel mixed twice,
             // or by both, stands out.
             PatBlt(dc, 0, 0, 24, 12, PATCOPY);
             o.Pen(PS_SOLID, 3, kBlue);
             o.Brush(kRed);
             SetROP2(dc, R2_XORPEN);
             Rectangle(dc, 2, 2, 11, 10);
             const POINT pts[] = {{14, 3}, {21, 3}, {21, 20}, {8, 20}, {8, 14}, {14, 14}};
             Polygon(dc, pts, 6);
         }},
        {"pens", "styled_thin", 32, [](HDC dc) {
             Objects o(dc);
             // The background mode starts as opaque, so the gaps of the first four styled lines
             // are painted green. After the switch to TRANSPARENT the gaps leave the surface as it
             // was.
             SetBkColor(dc, kGreen);
             o.Pen(PS_DASH, 0, RGB(0, 0, 0));
             Line(dc, 0, 1, 24, 1);
             o.Pen(PS_DOT, 0, RGB(0, 0, 0));
             Line(dc, 0, 3, 24, 3);
             o.Pen(PS_DASHDOT, 0, kRed);
             Line(dc, 0, 5, 24, 5);
             o.Pen(PS_DASHDOTDOT, 0, kBlue);
             // Drawn right to left, so the dash pattern starts at the right. Its first pixel, x =
             // 24, lies just off the surface.
             Line(dc, 24, 7, 0, 7);
             SetBkMode(dc, TRANSPARENT);
             o.Pen(PS_DOT, 1, RGB(0, 0, 0));
             Line(dc, 1, 9, 1, 23);
             Line(dc, 3, 10, 16, 23);
         }},
        {"pens", "styled_rectangles", 32, [](HDC dc) {
             Objects o(dc);
             o.NoBrush();
             SetBkMode(dc, TRANSPARENT);
             o.Pen(PS_DOT, 0, RGB(0, 0, 0));
             Rectangle(dc, 1, 1, 12, 10);
             o.Pen(PS_DASH, 0, kRed);
             Rectangle(dc, 1, 12, 23, 23);
             o.Pen(PS_DASHDOT, 0, kBlue);
             Rectangle(dc, 14, 1, 23, 10);
         }},
        {"pens", "dashed_wide", 32, [](HDC dc) {
             Objects o(dc);
             // A dashed style with a width above one pixel comes out solid, so these lines show
             // wide solid strokes, not dashes.
             o.Pen(PS_DASH, 3, RGB(0, 0, 0));
             Line(dc, 2, 3, 22, 3);
             o.Pen(PS_DOT, 2, kRed);
             Line(dc, 2, 9, 22, 9);
             o.NoBrush();
             o.Pen(PS_DASHDOT, 3, kBlue);
             Rectangle(dc, 3, 17, 21, 22);
         }},

        // --- Fills: hatches in both background modes, rectangle rules.
        {"fills", "hatches_opaque", 32, [](HDC dc) {
             Objects o(dc);
             SetBkColor(dc, RGB(255, 255, 0));
             // Runs through the six hatch styles, numbered 0 to 5, three to a row. Style 4 lands
             // in column 1 of the second row, from (8, 12) to (16, 23); the twelfth row of each
             // cell stays white.
             for (int h = 0; h < 6; ++h) {
                 HBRUSH b = CreateHatchBrush(h, kBlue);
                 RECT r{(h % 3) * 8, (h / 3) * 12, (h % 3) * 8 + 8, (h / 3) * 12 + 11};
                 FillRect(dc, &r, b);
                 DeleteObject(b);
             }
         }},
        {"fills", "hatches_transparent", 32, [](HDC dc) {
             Objects o(dc);
             SetBkMode(dc, TRANSPARENT);
             // Must not show: in transparent mode the space between the hatch lines is left alone,
             // so a yellow pixel would mean that the mode was ignored.
             SetBkColor(dc, RGB(255, 255, 0));
             for (int h = 0; h < 6; ++h) {
                 HBRUSH b = CreateHatchBrush(h, kRed);
                 RECT r{(h % 3) * 8 + 1, (h / 3) * 12 + 1, (h % 3) * 8 + 8, (h / 3) * 12 + 12};
                 FillRect(dc, &r, b);
                 DeleteObject(b);
             }
         }},
        {"fills", "hatched_patblt_both_modes", 32, [](HDC dc) {
             Objects o(dc);
             SetBkColor(dc, kGreen);
             o.Hatch(HS_CROSS, kRed);
             // PatBlt takes a width and height where the rectangle calls take right and bottom.
             // This covers rows 0 to 10 and the next rows 12 to 23, so row 11 stays white.
             PatBlt(dc, 0, 0, 24, 11, PATCOPY);
             SetBkMode(dc, TRANSPARENT);
             o.Hatch(HS_DIAGCROSS, kBlue);
             PatBlt(dc, 0, 12, 24, 12, PATCOPY);
         }},
        {"fills", "hatched_shapes_brush_origin", 32, [](HDC dc) {
             Objects o(dc);
             // The origin applies to brushes selected afterwards, so it has to be set before the
             // hatch brush is made and selected.
             SetBrushOrgEx(dc, 3, 2, nullptr);
             o.Pen(PS_SOLID, 0, RGB(0, 0, 0));
             o.Hatch(HS_HORIZONTAL, kRed);
             Rectangle(dc, 1, 1, 12, 22);
             SetBkMode(dc, TRANSPARENT);
             o.Hatch(HS_FDIAGONAL, kBlue);
             const POINT pts[] = {{13, 2}, {22, 2}, {22, 22}};
             Polygon(dc, pts, 3);
         }},
        {"fills", "reversed_fillrect", 32, [](HDC dc) {
             Objects o(dc);
             o.Brush(kRed);
             HBRUSH b = (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH);
             // Left and right are swapped here, top and bottom in r2, and both in r3. They are
             // reversed but not empty, unlike r4.
             RECT r1{20, 2, 4, 8};
             FillRect(dc, &r1, b);
             RECT r2{2, 20, 8, 10};
             FillRect(dc, &r2, b);
             RECT r3{20, 20, 12, 12};
             FillRect(dc, &r3, b);
             RECT r4{2, 2, 2, 8};  // empty
             FillRect(dc, &r4, b);
         }},
        {"fills", "focus_rects", 32, [](HDC dc) {
             RECT a{1, 1, 11, 9};
             DrawFocusRect(dc, &a);
             RECT b{2, 11, 22, 22};
             DrawFocusRect(dc, &b);
             RECT c{14, 2, 21, 8};
             DrawFocusRect(dc, &c);
             // The focus rectangle is drawn by XOR, so the second call removes the first and c
             // leaves no trace inside d.
             DrawFocusRect(dc, &c);
             RECT d{13, 1, 22, 10};
             DrawFocusRect(dc, &d);
         }},
        {"fills", "invert_and_patinvert", 32, [](HDC dc) {
             Objects o(dc);
             o.Brush(RGB(0, 255, 255));
             PatBlt(dc, 0, 0, 16, 16, PATCOPY);
             RECT r{4, 4, 20, 20};
             // The steps overlap, so their order matters: cyan inverts to red here and white to
             // black. The magenta PATINVERT that follows turns that red into blue and untouched
             // cyan into yellow.
             InvertRect(dc, &r);
             o.Brush(RGB(255, 0, 255));
             PatBlt(dc, 8, 2, 14, 10, PATINVERT);
             PatBlt(dc, 2, 8, 6, 14, DSTINVERT);
         }},
        {"fills", "frame_rect", 32, [](HDC dc) {
             Objects o(dc);
             o.Brush(kBlue);
             HBRUSH b = (HBRUSH)GetCurrentObject(dc, OBJ_BRUSH);
             RECT r{2, 2, 21, 12};
             FrameRect(dc, &r, b);
             // Only one pixel wide, so the left and right sides of the frame fall on the same
             // column.
             RECT s{4, 14, 5, 22};
             FrameRect(dc, &s, b);
         }},

        // --- Block transfers stretched both ways and flipped.
        {"blits", "stretch_grow", 32, [](HDC dc) {
             Source s(dc, 4, 3);
             // This mode drops or repeats whole pixels and does not blend them. Each result pixel
             // thus has the colour of one source pixel, which tells exactly where it was taken
             // from.
             SetStretchBltMode(dc, COLORONCOLOR);
             StretchBlt(dc, 1, 1, 10, 7, s.dc, 0, 0, 4, 3, SRCCOPY);
             StretchBlt(dc, 12, 1, 11, 11, s.dc, 0, 0, 3, 3, SRCCOPY);
         }},
        {"blits", "stretch_shrink", 32, [](HDC dc) {
             Source s(dc, 9, 9);
             SetStretchBltMode(dc, COLORONCOLOR);
             // Nine into three divides evenly. The next two calls do not: nine into four and two,
             // then into five and seven, which brings out how the source position is rounded.
             StretchBlt(dc, 1, 1, 3, 3, s.dc, 0, 0, 9, 9, SRCCOPY);
             StretchBlt(dc, 6, 1, 4, 2, s.dc, 0, 0, 9, 9, SRCCOPY);
             StretchBlt(dc, 12, 1, 5, 7, s.dc, 0, 0, 9, 9, SRCCOPY);
         }},
        {"blits", "stretch_flipped", 32, [](HDC dc) {
             Source s(dc, 4, 4);
             SetStretchBltMode(dc, COLORONCOLOR);
             // Source and target extents of opposite sign mirror the image. The source starts at
             // row 3 here and at row 4 in the last call, both with height -4, so the two ways of
             // naming the starting edge are covered.
             StretchBlt(dc, 1, 1, 4, 4, s.dc, 0, 3, 4, -4, SRCCOPY);
             StretchBlt(dc, 7, 1, 4, 4, s.dc, 3, 0, -4, 4, SRCCOPY);
             // Both target extents are negative, so the image is flipped both ways and lies to the
             // left of and above (16, 8).
             StretchBlt(dc, 16, 8, -8, -6, s.dc, 0, 0, 4, 4, SRCCOPY);
             StretchBlt(dc, 1, 12, 8, 8, s.dc, 0, 4, 4, -4, SRCCOPY);
         }},
        {"blits", "stretch_shrink_flipped", 32, [](HDC dc) {
             Source s(dc, 8, 8);
             SetStretchBltMode(dc, COLORONCOLOR);
             StretchBlt(dc, 1, 1, 3, 3, s.dc, 0, 7, 8, -8, SRCCOPY);
             StretchBlt(dc, 6, 1, 3, 3, s.dc, 7, 0, -8, 8, SRCCOPY);
             StretchBlt(dc, 12, 1, 5, 3, s.dc, 0, 0, 8, 8, SRCCOPY);
         }},

        // --- 8-bit surfaces: mix modes act on the colour indexes.
        {"palette", "mix_modes_on_indexes", 8, [](HDC dc) {
             Objects o(dc);
             o.Brush(IndexColour(0x35));
             PatBlt(dc, 0, 0, 24, 24, PATCOPY);
             // The sixteen mix modes are numbered from 1, and each gets the row of its own number.
             // Indexes 0x35 and 0x5a contain all four pairings of surface and pen bits, so no two
             // modes give the same result: row 7, R2_XORPEN, becomes 0x6f.
             for (int m = 1; m <= 16; ++m) {
                 o.Pen(PS_SOLID, 0, IndexColour(0x5a));
                 SetROP2(dc, m);
                 Line(dc, 1, m, 23, m);
             }
         }},
        {"palette", "invert_on_indexes", 8, [](HDC dc) {
             Objects o(dc);
             o.Brush(IndexColour(0x12));
             PatBlt(dc, 0, 0, 16, 16, PATCOPY);
             RECT r{4, 4, 20, 20};
             // Inverts the index and not the colour: 0x12 becomes 0xed, and the white index 0
             // becomes 0xff.
             InvertRect(dc, &r);
             o.Brush(IndexColour(0x81));
             PatBlt(dc, 8, 2, 14, 10, PATINVERT);
         }},
        {"palette", "xor_fill_on_indexes", 8, [](HDC dc) {
             Objects o(dc);
             o.Brush(IndexColour(0x0f));
             PatBlt(dc, 0, 0, 24, 24, PATCOPY);
             o.Pen(PS_SOLID, 0, IndexColour(0xf0));
             o.Brush(IndexColour(0x33));
             // On the base 0x0f the pen gives 0xff and the brush 0x3c. The ellipse then merges by
             // OR, so its brush makes 0x3f of both 0x0f and 0x3c.
             SetROP2(dc, R2_XORPEN);
             Rectangle(dc, 2, 2, 20, 20);
             SetROP2(dc, R2_MERGEPEN);
             Ellipse(dc, 8, 8, 22, 22);
         }},
    };
    return cases;
}

// Draws a case on a fresh white surface and answers its pixels top row
// first: colours as 0xRRGGBB on 32-bit surfaces, indexes on 8-bit ones.
inline std::vector<unsigned> Render(const Case& c)
{
    // BITMAPINFO has room for a single colour, so the header is followed here by a table of 256.
    // Zeroing it leaves the unset header fields at their defaults.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[256];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = kSize;
    info.header.biHeight = -kSize;  // top row first
    info.header.biPlanes = 1;
    info.header.biBitCount = (WORD)c.bits;
    info.header.biCompression = BI_RGB;
    if (c.bits == 8) {
        info.header.biClrUsed = 256;
        for (int i = 0; i < 256; ++i) {
            COLORREF k = IndexColour(i);
            // RGBQUAD stores blue first, the reverse of COLORREF, so the parts are passed in that
            // order.
            info.colours[i] = RGBQUAD{GetBValue(k), GetGValue(k), GetRValue(k), 0};
        }
    }
    HDC screen = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<unsigned> out;
    // A failed bitmap gives an empty result, which can be told from a drawing because that has 24
    // * 24 = 576 values.
    if (!bitmap || !bits) {
        DeleteDC(screen);
        return out;
    }
    // Bitmap rows are padded to a multiple of four bytes. That adds nothing for 24 one-byte
    // pixels, but an 8-bit surface whose width is not divisible by four would need the padding
    // counted here.
    const int stride = c.bits == 8 ? kSize : kSize * 4;
    std::memset(bits, c.bits == 8 ? 0 : 0xff, (size_t)stride * kSize);  // white
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    c.draw(dc);
    // GDI may hold drawing calls back in a batch. The pixels are read straight from memory below,
    // so the batch has to be finished first.
    GdiFlush();
    const auto* bytes = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const unsigned char* p = bytes + y * stride + (c.bits == 8 ? x : 4 * x);
            // A 32-bit pixel lies in memory as blue, green, red and an unused byte. The last is
            // left out, so its value cannot make two equal colours differ.
            out.push_back(c.bits == 8 ? p[0] : (unsigned)p[2] << 16 | (unsigned)p[1] << 8 | p[0]);
        }
    // The bitmap must be out of the DC before it is deleted. out already holds copies, as bits is
    // no longer valid after that.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    DeleteDC(screen);
    return out;
}

// Pixels as text art: one character a distinct value, '.' for white (or
// index 0) and letters for the others in the order they first appear; a
// legend line before the rows gives each letter's value.
inline std::string TextArt(const std::vector<unsigned>& pixels, int bits)
{
    // Room for 63 values besides white. Any further ones are drawn as '?' and get no legend entry,
    // so they cannot be told apart in the text.
    const char* letters = "#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const unsigned white = bits == 8 ? 0 : 0xffffff;
    std::vector<unsigned> seen;
    std::string rows;
    for (size_t i = 0; i < pixels.size(); ++i) {
        unsigned v = pixels[i];
        char ch = '.';
        if (v != white) {
            size_t k = 0;
            while (k < seen.size() && seen[k] != v) ++k;
            // A new value goes to position k, where the search ended, so its letter follows from
            // the order of first appearance. The same pixels therefore always give the same text.
            if (k == seen.size()) seen.push_back(v);
            ch = k < std::strlen(letters) ? letters[k] : '?';
        }
        rows += ch;
        // Ends a row after pixel 23, 47 and so on; the pixels must come from a surface kSize wide.
        if (i % kSize == kSize - 1) rows += '\n';
    }
    std::string legend = "legend";
    char buf[32];
    for (size_t k = 0; k < seen.size() && k < std::strlen(letters); ++k) {
        // Two hex digits for an index and six for a colour: a first value of red adds " #=ff0000".
        std::snprintf(buf, sizeof buf, bits == 8 ? " %c=%02x" : " %c=%06x", letters[k], seen[k]);
        legend += buf;
    }
    // With no pixels, as after a failed Render, this is just the word legend and a line break.
    return legend + "\n" + rows;
}

}  // namespace gdi_conformance
