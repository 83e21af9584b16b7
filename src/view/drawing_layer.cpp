/*
 * Draws lines, fills, shapes and symbols with GDI on one current context kept in g_layer.
 * BeginDrawing opens a section on a given context or on the drawing window's, and EndDrawing
 * closes it with the value BeginDrawing returned, so that sections can nest. Primitives reach the
 * context through OnLayerDC, which borrows the window's for a single primitive when no section is
 * open. Within a section the layer's pen and brush can stay selected between primitives; both
 * section calls take them out before switching contexts. The last routines draw on a context or
 * output device the caller supplies.
 */
#include "view/drawing_layer.h"

#include "foundation/geometry.h"
#include "foundation/program_settings.h"
#include "palette/symbol_set.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/block_batches.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/window_dc.h"
#include "printing/output_device.h"
#include "view/pen_brush_cache.h"
#include "view/screen_palette.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// State shared by all layer primitives. The two replaced handles are what the context held before
// the layer's pen or brush went in, and count only while that pen or brush is not null.
struct LayerState {
    HDC current = nullptr;
    // While TRUE, primitives use current as it stands; otherwise each gets the window's context
    // for itself.
    BOOL section = FALSE;
    int nesting = 0;
    HWND window = nullptr;
    // Left, top, right and bottom in device units, as CreateRectRgn takes them, so the right
    // column and the bottom row lie outside.
    short clip[4] = {0, 0, 0, 0};
    BOOL clipEnabled = FALSE;
    HPEN pen = nullptr;
    COLORREF penColour = 0;
    int penWidth = 0;
    HGDIOBJ penReplaced = nullptr;
    HBRUSH brush = nullptr;
    COLORREF brushColour = 0;
    HGDIOBJ brushReplaced = nullptr;
};

LayerState g_layer;

// The drawing window's contexts the layer holds, and the windows drawn on
// through them since their last whole paint.
std::vector<HDC> g_windowContexts;
std::vector<HWND> g_drawnOutsidePaint;

// Enters the drawing window once only, however many primitives are drawn on it.
void NoteDrawnOutsidePaint()
{
    if (g_layer.window && std::find(g_drawnOutsidePaint.begin(), g_drawnOutsidePaint.end(), g_layer.window)
                              == g_drawnOutsidePaint.end())
        g_drawnOutsidePaint.push_back(g_layer.window);
}

// The handle leaves the list before it is released, because Windows may hand out the same value
// again and GetDrawingDC would then take an unrelated context for the window's.
void ReleaseWindowContext(HDC dc)
{
    g_windowContexts.erase(std::remove(g_windowContexts.begin(), g_windowContexts.end(), dc),
                           g_windowContexts.end());
    ReleaseDC(g_layer.window, dc);
}

void SelectClip(HDC dc)
{
    if (!dc)
        return;
    // SelectClipRgn works with a copy of the region, so this one can be deleted at once.
    HRGN region = CreateRectRgn(g_layer.clip[0], g_layer.clip[1], g_layer.clip[2], g_layer.clip[3]);
    SelectClipRgn(dc, region);
    DeleteObject(region);
}

// Puts back what the layer's pen or brush replaced. The objects belong to
// the pen and brush caches, which keep them for the next stroke in the
// same colour.
template <class Handle>
void DeselectLayerObject(Handle& object, HGDIOBJ& replaced)
{
    if (!object)
        return;
    // The object must come out of the context it was selected into, so callers run this before
    // they change current. A null object means there is nothing to undo, which makes a second call
    // harmless.
    if (g_layer.current)
        SelectObject(g_layer.current, replaced);
    object = nullptr;
    replaced = nullptr;
}

void DeletePen()
{
    DeselectLayerObject(g_layer.pen, g_layer.penReplaced);
}

void DeleteBrush()
{
    DeselectLayerObject(g_layer.brush, g_layer.brushReplaced);
}

// Sets XOR mode for the invert code for the life of one primitive.
class CInvertMode {
public:
    CInvertMode(HDC dc, ColourIndex colour) : m_dc(dc)
    {
        if (dc && colour == COLOUR_INVERT)
            m_old = SetROP2(dc, R2_XORPEN);
    }
    ~CInvertMode()
    {
        if (m_old)
            SetROP2(m_dc, m_old);
    }
    // A copy would put the old mode back twice, the first time too early.
    CInvertMode(const CInvertMode&) = delete;
    CInvertMode& operator=(const CInvertMode&) = delete;

private:
    HDC m_dc;
    // No drawing mode has the value 0, so 0 means that nothing was changed, or that SetROP2
    // failed, and the destructor leaves the context alone.
    int m_old = 0;
};

void PlotPixel(HDC dc, int x, int y, ColourIndex colour)
{
    COLORREF c = ColourIndexToColorRef(colour);
    // The drawing mode governs pens and filled interiors, not SetPixel, so the XOR is done by
    // hand. A pixel 0x00FF00 with colour 0xFFFFFF becomes 0xFF00FF, and a second pass brings
    // 0x00FF00 back. The mask keeps the 24 colour bits, also when GetPixel fails and returns all
    // ones.
    if (colour == COLOUR_INVERT)
        c = (GetPixel(dc, x, y) ^ c) & 0xFFFFFF;
    SetPixel(dc, x, y, c);
}

// LineTo stops before its end point: from (0,0) to (5,0) a one-pixel pen colours columns 0 to 4.
void LineOn(HDC dc, int x1, int y1, int x2, int y2)
{
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

// The arc as line segments from the smaller angle to the larger, the last
// point on the end angle.
void ArcSegments(HDC dc, const CEllipseArc& arc, double step)
{
    double start = std::min(arc.startAngle, arc.endAngle);
    double end = std::max(arc.startAngle, arc.endAngle);
    // Adding 0.5 before the cut to int rounds coordinates from zero up to the nearest pixel: 10.6
    // becomes 11.
    auto point = [&](double t, int* x, int* y) {
        *x = (int)(std::cos(t) * arc.radiusX + arc.centreX + 0.5);
        *y = (int)(std::sin(t) * arc.radiusY + arc.centreY + 0.5);
    };
    // Written as a negation so that a step that is not a number is turned away as well.
    if (!(step > 0.0) || !std::isfinite(start) || !std::isfinite(end))
        return;
    int x = 0, y = 0;
    point(start, &x, &y);
    MoveToEx(dc, x, y, nullptr);
    double t = start;
    // Bounded so that a huge span with a tiny step cannot run for ever.
    for (int guard = 0; t < end - 0.0001 && guard < 1000000; ++guard) {
        // Pulls t back so that the last step lands on the end. From 0 to 1 in steps of 0.4 the
        // points are 0, 0.4, 0.8 and 1, the last one reached from 0.6.
        if (t + step > end)
            t = end - step;
        t += step;
        point(t, &x, &y);
        LineTo(dc, x, y);
    }
}

// Coordinates are cut to 16 bits, so they must lie between -32768 and 32767.
CShortPoint LayerPoint(int x, int y)
{
    return CShortPoint((short)x, (short)y);
}

// The largest square centred in the rectangle a-b (ordered by y).
void CentredSquare(const CShortPoint& a, const CShortPoint& b, int* left, int* top, int* side)
{
    // Only y is put in order, so a.x must not exceed b.x. From (10,20) to (30,60) the width is 20
    // and the height 40: the top moves by (40 - 20) / 2 to 30, and the side is 20.
    int l = a.x, t = std::min(a.y, b.y), w = b.x - a.x, h = std::abs(b.y - a.y);
    if (h > w) {
        t += (h - w) / 2;
        h = w;
    } else if (w > h) {
        l += (w - h) / 2;
        w = h;
    }
    *left = l;
    *top = t;
    *side = w;
}

// Runs draw(dc) on the layer's context: the open section's, or the
// drawing window's for this one primitive. Nothing is drawn without one.
template <typename Draw>
void OnLayerDC(Draw draw)
{
    // The scope has to outlive draw, since its destructor takes out the pen and brush draw
    // selected and releases a borrowed context.
    CLayerDCScope scope;
    if (HDC dc = scope.GetDC())
        draw(dc);
}

// OnLayerDC for a primitive in a colour code: a hidden colour draws
// nothing and the invert code draws in XOR mode.
template <typename Draw>
void InColourOnLayerDC(ColourIndex colour, Draw draw)
{
    if (IsHiddenColourCode(colour))
        return;
    OnLayerDC([&](HDC dc) {
        // Declared inside the callback, so the old mode is back before OnLayerDC's scope can
        // release the context.
        CInvertMode invert(dc, colour);
        draw(dc);
    });
}

} // namespace

// Drawing sections.

HDC BeginDrawing(HDC dc)
{
    // The outer section's pen and brush are taken out while its context is still current; once
    // current has changed, DeselectLayerObject would put the replaced objects into the wrong
    // context.
    if (g_layer.current) {
        g_layer.section = FALSE;
        DeletePen();
        DeleteBrush();
    }
    HDC previous = g_layer.current;
    ++g_layer.nesting;
    g_layer.section = TRUE;
    // A null dc asks for the drawing window's context, which is then listed as such so that
    // GetDrawingDC can recognise it. Without a window the section has no context and its
    // primitives draw nothing.
    g_layer.current = dc ? dc : GetWindowDCWithPalette(g_layer.window);
    if (dc)
        RealizeScreenPalette(dc);
    else if (g_layer.current)
        g_windowContexts.push_back(g_layer.current);
    if (g_layer.clipEnabled)
        SelectClip(g_layer.current);
    return previous;
}

// releaseWindowDC belongs to a section begun with null, because the context goes to ReleaseDC
// together with the drawing window. The pen and brush come out first, while the context is still
// held.
void EndDrawing(HDC previous, BOOL releaseWindowDC)
{
    g_layer.section = FALSE;
    DeletePen();
    DeleteBrush();
    if (releaseWindowDC && g_layer.current)
        ReleaseWindowContext(g_layer.current);
    g_layer.current = previous;
    if (g_layer.nesting > 0)
        --g_layer.nesting;
    // An outer section goes on with its own context as a section, so its
    // primitives keep drawing on it rather than on the window.
    g_layer.section = g_layer.nesting > 0 && previous ? TRUE : FALSE;
}

// Gives null outside a section, even while a single primitive has borrowed a context. Handing out
// the window's own context already counts as drawing on the window, since the layer cannot see
// what the caller does with it.
HDC GetDrawingDC()
{
    HDC dc = g_layer.section && g_layer.nesting > 0 ? g_layer.current : nullptr;
    if (dc && std::find(g_windowContexts.begin(), g_windowContexts.end(), dc) != g_windowContexts.end())
        NoteDrawnOutsidePaint();
    return dc;
}

BOOL IsDrawnOutsidePaint(HWND window)
{
    return std::find(g_drawnOutsidePaint.begin(), g_drawnOutsidePaint.end(), window) != g_drawnOutsidePaint.end();
}

void ForgetDrawnOutsidePaint(HWND window)
{
    g_drawnOutsidePaint.erase(std::remove(g_drawnOutsidePaint.begin(), g_drawnOutsidePaint.end(), window),
                              g_drawnOutsidePaint.end());
}

int GetDrawingNesting()
{
    return g_layer.nesting;
}

// Stores the handle only; an open section keeps its context. Releasing uses the window stored at
// that moment, so change it only while no window context is held.
void SetDrawingWindow(HWND window)
{
    g_layer.window = window;
}

HWND GetDrawingWindow()
{
    return g_layer.window;
}

// The caller has to give the context back with ReleaseDC.
HDC GetWindowDCWithPalette(HWND window)
{
    if (!window)
        return nullptr;
    HDC dc = GetDC(window);
    RealizeScreenPalette(dc);
    return dc;
}

// Hands back the old rectangle and whether clipping was on, so a caller can restore both: pass the
// saved rectangle after TRUE, null after FALSE. previous is written before clip is read, so the
// two must be different arrays.
BOOL SetClipRect(const short* clip, short* previous)
{
    BOOL wasEnabled = g_layer.clipEnabled;
    if (previous)
        std::memcpy(previous, g_layer.clip, sizeof g_layer.clip);
    if (clip) {
        g_layer.clipEnabled = TRUE;
        std::memcpy(g_layer.clip, clip, sizeof g_layer.clip);
        SelectClip(g_layer.current);
    } else {
        g_layer.clipEnabled = FALSE;
        if (g_layer.current)
            SelectClipRgn(g_layer.current, nullptr);
    }
    return wasEnabled;
}

BOOL IsClipRectEnabled()
{
    return g_layer.clipEnabled;
}

// Changes the flag alone. The current context keeps its region, and the stored rectangle is
// applied when a section or a single primitive next takes a context.
void EnableClipRect(BOOL enable)
{
    g_layer.clipEnabled = enable ? TRUE : FALSE;
}

// Inside a section the current context serves and none is acquired, so the section's pen and brush
// outlast the primitive. Otherwise the window's context is current until the destructor runs.
CLayerDCScope::CLayerDCScope()
{
    if (g_layer.section)
        return;
    m_saved = g_layer.current;
    HDC dc = GetWindowDCWithPalette(g_layer.window);
    m_acquired = TRUE;
    g_layer.current = dc;
    // Only a primitive takes one.
    NoteDrawnOutsidePaint();
    if (g_layer.clipEnabled && dc != m_saved)
        SelectClip(dc);
}

CLayerDCScope::~CLayerDCScope()
{
    if (!m_acquired)
        return;
    // The order counts: pen and brush leave the borrowed context while it is still current, then
    // it is released, and only then does the saved one return.
    DeletePen();
    DeleteBrush();
    if (g_layer.current)
        ReleaseDC(g_layer.window, g_layer.current);
    g_layer.current = m_saved;
    if (g_layer.clipEnabled && m_saved)
        SelectClipRgn(m_saved, nullptr);
}

HDC CLayerDCScope::GetDC() const
{
    return g_layer.current;
}

void SetLayerPen(COLORREF colour, int width)
{
    if (g_layer.pen && g_layer.penColour == colour && g_layer.penWidth == width)
        return;
    // The layer's own pens: making room for a new one never lets go the
    // pen the layer holds, so the new one simply takes its place, the pen
    // it first replaced kept to be put back.
    HPEN pen = GetLayerPenHandle(colour, width);
    // If the context held P and the layer selects A and then B, penReplaced stays P. Storing the
    // result of this second SelectObject would make it A, and P would never go back.
    if (g_layer.pen && g_layer.current)
        SelectObject(g_layer.current, pen);
    else
        g_layer.penReplaced = g_layer.current ? SelectObject(g_layer.current, pen) : nullptr;
    g_layer.pen = pen;
    g_layer.penColour = colour;
    g_layer.penWidth = width;
}

void SetLayerBrush(COLORREF colour)
{
    if (g_layer.brush && g_layer.brushColour == colour)
        return;
    // The former brush comes out first, so that brushReplaced is again the context's own brush and
    // not the layer's last one.
    DeleteBrush();
    g_layer.brush = GetCachedBrushHandle(colour);
    g_layer.brushColour = colour;
    g_layer.brushReplaced = g_layer.current ? SelectObject(g_layer.current, g_layer.brush) : nullptr;
}

// Tests for the pen or brush the layer holds at this moment; null is never one, even when the
// layer holds neither.
BOOL IsLayerObject(HGDIOBJ object)
{
    return object && (object == g_layer.pen || object == g_layer.brush) ? TRUE : FALSE;
}

// Within a section the brush stays selected for a following fill in the same colour.
void DropLayerBrush()
{
    if (!g_layer.section)
        DeleteBrush();
}

// Primitives on the current context.

void DrawColourPixel(int x, int y, ColourIndex colour)
{
    if (IsHiddenColourCode(colour))
        return;
    // No CInvertMode is needed, as PlotPixel does the inversion itself.
    OnLayerDC([&](HDC dc) { PlotPixel(dc, x, y, colour); });
}

void FillColourRect(int x1, int y1, int x2, int y2, ColourIndex colour)
{
    if (IsHiddenColourCode(colour))
        return;
    // y2 becomes the top and y1 the bottom: (10,30) to (20,25) covers columns 10 to 19 and rows 25
    // to 29, as FillRect leaves out the right and bottom edges.
    RECT rect{x1, y2, x2, y1};
    OnLayerDC([&](HDC dc) {
        // Inverting the same rectangle a second time restores the picture, and no brush is
        // involved.
        if (colour == COLOUR_INVERT) {
            InvertRect(dc, &rect);
            return;
        }
        SetLayerBrush(ColourIndexToColorRef(colour));
        FillRect(dc, &rect, g_layer.brush);
        DropLayerBrush();
    });
}

// One context and one brush serve the whole batch. Unlike in FillColourRect, top and bottom are
// taken as the RECTs give them.
void FillColourRects(const RECT* rects, int count, ColourIndex colour)
{
    if (IsHiddenColourCode(colour) || count <= 0)
        return;
    OnLayerDC([&](HDC dc) {
        if (colour == COLOUR_INVERT) {
            for (int i = 0; i < count; ++i)
                InvertRect(dc, &rects[i]);
            return;
        }
        SetLayerBrush(ColourIndexToColorRef(colour));
        FillRects(dc, rects, count, g_layer.brush);
        DropLayerBrush();
    });
}

// The runs of all bands lie one after another, and each band takes the next count of them: with
// counts 2 and 3, the first band has runs 0 and 1 and the second runs 2 to 4. A run's colour is an
// index into colours, not a colour code.
void FillColourRowRuns(const ROW_BAND* bands, int bandCount, const ROW_RUN* runs, int runCount,
                       const ColourIndex* colours, int colourCount)
{
    if (bandCount <= 0 || runCount <= 0 || colourCount <= 0)
        return;
    OnLayerDC([&](HDC dc) {
        // The colours of a grid are few: a table of more is made on the heap.
        constexpr int kFew = 8;
        COLORREF few[kFew];
        std::vector<COLORREF> many;
        COLORREF* refs = few;
        if (colourCount > kFew) {
            many.resize((size_t)colourCount);
            refs = many.data();
        }
        // FillRowRuns receives finished colours only, so a single hidden or inverting entry in the
        // table sends the whole grid through the loop below, whether or not a run uses it.
        bool plain = true;
        for (int i = 0; i < colourCount; ++i) {
            refs[i] = ColourIndexToColorRef(colours[i]);
            plain = plain && colours[i] != COLOUR_INVERT && !IsHiddenColourCode(colours[i]);
        }
        if (plain) {
            FillRowRuns(dc, bands, bandCount, runs, runCount, refs, colourCount);
            return;
        }
        // Hidden colours are left out and the invert code inverts: run by run.
        for (int b = 0, i = 0; b < bandCount; ++b)
            for (int end = std::min(i + std::max(bands[b].count, 0), runCount); i < end; ++i) {
                // The index is checked before it reaches colours or refs; a run with one outside
                // the table is left out. Negative band counts were taken as 0 and the total held
                // to runCount.
                const int c = runs[i].colour;
                if (c < 0 || c >= colourCount || IsHiddenColourCode(colours[c]))
                    continue;
                RECT rect{runs[i].left, bands[b].top, runs[i].right, bands[b].bottom};
                if (colours[c] == COLOUR_INVERT) {
                    InvertRect(dc, &rect);
                } else {
                    SetLayerBrush(refs[c]);
                    FillRect(dc, &rect, g_layer.brush);
                }
            }
        // Done once after the loop, so that successive runs of one colour share the selected
        // brush.
        DropLayerBrush();
    });
}

// The brush remains the caller's, and y2 is again the top.
void FillColourRectHBrush(int x1, int y1, int x2, int y2, HBRUSH brush)
{
    RECT rect{x1, y2, x2, y1};
    OnLayerDC([&](HDC dc) { FillRect(dc, &rect, brush); });
}

void DrawColourQuad(const POINT quad[4], ColourIndex colour)
{
    // A quad shrunk to a point becomes one pixel. Comparing three corners is enough for triangles,
    // whose fourth corner repeats the first.
    if (quad[0].x == quad[1].x && quad[0].y == quad[1].y && quad[1].x == quad[2].x && quad[1].y == quad[2].y) {
        DrawColourPixel(quad[2].x, quad[2].y, colour);
        return;
    }
    InColourOnLayerDC(colour, [&](HDC dc) {
        COLORREF c = ColourIndexToColorRef(colour);
        // Polygon draws its outline with the pen, so the pen takes the fill's colour; width 0
        // means one pixel at any scale.
        SetLayerPen(c, 0);
        SetLayerBrush(c);
        Polygon(dc, quad, 4);
    });
}

void DrawColourTriangle(int x0, int y0, int x1, int y1, int x2, int y2, ColourIndex colour)
{
    POINT quad[4] = {{x0, y0}, {x1, y1}, {x2, y2}, {x0, y0}};
    DrawColourQuad(quad, colour);
}

void DrawColourCellTriangle(const CShortPoint& corner, int side, int width, int height, ColourIndex colour)
{
    int x = corner.x, q = corner.y - 1, w = width, h = height;
    // The base is one edge of the cell and the apex lies near its middle. Corner (10,21) with
    // width and height 8 gives x = 10, q = 20 and the apex (14,25). Side 1 then has its base on x
    // = 10, side 2 on y = 20, side 3 on x = 17 and side 4 on y = 29; other values draw nothing.
    POINT apex{x + w / 2, q + (h + 2) / 2};
    POINT a{}, b{};
    switch (side) {
    case 1: a = {x, q + h + 1}; b = {x, q}; break;
    case 2: a = {x, q}; b = {x + w - 1, q}; break;
    case 3: a = {x + w - 1, q}; b = {x + w - 1, q + h + 1}; break;
    case 4: a = {x + w - 1, q + h + 1}; b = {x, q + h + 1}; break;
    default: return;
    }
    POINT quad[4] = {a, b, apex, a};
    DrawColourQuad(quad, colour);
}

// The colours here are real RGB values without hidden or invert codes, so OnLayerDC is used
// directly.
void DrawRgbPolygon(const POINT* points, int count, COLORREF fill, COLORREF outline)
{
    if (!points || count < 2)
        return;
    OnLayerDC([&](HDC dc) {
        SetLayerBrush(fill);
        SetLayerPen(outline, 0);
        Polygon(dc, points, count);
    });
}

void DrawColourCircleFilled(const CShortPoint& centre, int diameter, ColourIndex colour)
{
    if (diameter < 0)
        return;
    InColourOnLayerDC(colour, [&](HDC dc) {
        SetLayerPen(ColourIndexToColorRef(colour), 1);
        int left = centre.x - diameter / 2, top = centre.y - diameter / 2;
        int right = left + diameter, bottom = top + diameter;
        // Each row is a line pulled in by k pixels at both ends. Diameter 4 round (10,10) spans 8
        // to 12 both ways, with r = 2.25 and c = 10. At y = 8, k is (int)(2.25 - 1.03 + 0.5) = 1,
        // giving columns 9 to 11; at y = 10, k is 0, giving 8 to 12. Without the extra 0.25 the
        // top row here would be a single pixel. Diameter 0 draws one pixel.
        double r = diameter / 2.0 + 0.25;
        double c = top + diameter / 2.0;
        for (int y = top; y <= bottom; ++y) {
            double dy = y - c;
            int k = (int)(r - std::sqrt(std::max(0.0, r * r - dy * dy)) + 0.5);
            // The line includes its last pixel.
            LineOn(dc, left + k, y, right - k + 1, y);
        }
    });
}

void DrawColourEllipse(const CShortPoint& a, const CShortPoint& b, ColourIndex colour)
{
    InColourOnLayerDC(colour, [&](HDC dc) {
        COLORREF c = ColourIndexToColorRef(colour);
        SetLayerPen(c, 1);
        SetLayerBrush(c);
        Ellipse(dc, a.x, a.y, b.x, b.y);
    });
}

void DrawColourLine(const CShortPoint& from, const CShortPoint& to, ColourIndex colour, int width)
{
    DrawColourLineXY(from.x, from.y, to.x, to.y, colour, width);
}

void DrawColourLineXY(int x1, int y1, int x2, int y2, ColourIndex colour, int width)
{
    InColourOnLayerDC(colour, [&](HDC dc) {
        SetLayerPen(ColourIndexToColorRef(colour), std::max(width, 1));
        LineOn(dc, x1, y1, x2, y2);
    });
}

void DrawRgbLine(const CShortPoint& from, const CShortPoint& to, COLORREF colour, int width)
{
    OnLayerDC([&](HDC dc) {
        SetLayerPen(colour, std::max(width, 1));
        LineOn(dc, from.x, from.y, to.x, to.y);
    });
}

void DrawColourRectOutline(const CShortPoint& a, const CShortPoint& b, ColourIndex colour)
{
    InColourOnLayerDC(colour, [&](HDC dc) {
        SetLayerPen(ColourIndexToColorRef(colour), 1);
        // The sides follow one another round the rectangle. As LineTo omits its end point, each
        // corner is drawn only by the side that starts there; in XOR mode a corner drawn twice
        // would vanish again.
        LineOn(dc, a.x, a.y, a.x, b.y);
        LineOn(dc, a.x, b.y, b.x, b.y);
        LineOn(dc, b.x, b.y, b.x, a.y);
        LineOn(dc, b.x, a.y, a.x, a.y);
    });
}

// Outside a section each side gets and releases a window context of its own, so many outlines are
// better drawn within one.
void DrawRgbRectOutline(const CShortPoint& a, const CShortPoint& b, COLORREF colour)
{
    DrawRgbLine(a, LayerPoint(a.x, b.y), colour, 1);
    DrawRgbLine(LayerPoint(a.x, b.y), b, colour, 1);
    DrawRgbLine(b, LayerPoint(b.x, a.y), colour, 1);
    DrawRgbLine(LayerPoint(b.x, a.y), a, colour, 1);
}

void DrawColourOctagon(const CShortPoint& a, const CShortPoint& b, ColourIndex colour, int width, int cornerX,
                       int cornerY)
{
    int cx = cornerX, cy = cornerY;
    // The figure lies one cornerX and cornerY inside a-b, with corners cut by the same amounts.
    // For (0,0) to (100,60) with 10 and 5 it starts (20,5), (80,5), (90,10), (90,50). The ninth
    // point repeats the first because Polyline does not close the figure.
    POINT points[9] = {{a.x + 2 * cx, a.y + cy}, {b.x - 2 * cx, a.y + cy}, {b.x - cx, a.y + 2 * cy},
                       {b.x - cx, b.y - 2 * cy}, {b.x - 2 * cx, b.y - cy}, {a.x + 2 * cx, b.y - cy},
                       {a.x + cx, b.y - 2 * cy}, {a.x + cx, a.y + 2 * cy}, {a.x + 2 * cx, a.y + cy}};
    InColourOnLayerDC(colour, [&](HDC dc) {
        SetLayerPen(ColourIndexToColorRef(colour), std::max(width, 1));
        Polyline(dc, points, 9);
    });
}

void DrawColourArc(const CEllipseArc& arc, ColourIndex colour, int width)
{
    OnLayerDC([&](HDC dc) {
        CInvertMode invert(dc, colour);
        SetLayerPen(ColourIndexToColorRef(colour), width);
        // The angle step shrinks as the radius grows: radius 99 gives 0.1 radian, so a full circle
        // takes about 63 lines.
        ArcSegments(dc, arc, 1.0 / std::sqrt(std::fabs(arc.radiusX) + 1.0));
    });
}

void DrawColourArcThrough(const CShortPoint& p1, const CShortPoint& p2, const CShortPoint& p3, ColourIndex colour,
                          int width)
{
    CEllipseArc arc;
    // If no arc is found, p2 is dropped and a straight line joins the outer points.
    if (ArcThroughPoints(&arc, p1, p2, p3, 1.0))
        DrawColourArc(arc, colour, width);
    else
        DrawColourLine(p1, p3, colour, width);
}

void DrawColourCircle(int cx, int cy, double radius, ColourIndex colour, int width)
{
    CEllipseArc arc;
    arc.radiusX = arc.radiusY = radius;
    arc.startAngle = 0.0;
    arc.endAngle = GEOM_TWO_PI;
    arc.centreX = cx;
    arc.centreY = cy;
    DrawColourArc(arc, colour, width);
}

void DrawColourEllipseOutline(const CShortPoint& a, const CShortPoint& b, ColourIndex colour, int width)
{
    double cx = (a.x + b.x) / 2.0, cy = (a.y + b.y) / 2.0;
    double rx = (b.x - a.x) / 2.0, ry = (b.y - a.y) / 2.0;
    // The step grows with the pen width and shrinks with the size: rx = ry = 12 gives 1 / 5 = 0.2
    // radian for width 1 and 0.6 for width 3.
    double step = std::max(width < 2 ? 1 : width, 1) / std::sqrt(std::fabs(rx) + std::fabs(ry) + 1.0);
    OnLayerDC([&](HDC dc) {
        CInvertMode invert(dc, colour);
        SetLayerPen(ColourIndexToColorRef(colour), std::max(width, 1));
        MoveToEx(dc, b.x, (int)(cy + 0.5), nullptr);
        for (double t = step; t < GEOM_TWO_PI + step - 0.0001; t += step) {
            // The loop runs on to the first step at or past the full turn, and the angle is held
            // there, so the last line ends at the starting point even when the step does not
            // divide the turn.
            double angle = std::min(t, GEOM_TWO_PI);
            LineTo(dc, (int)(std::cos(angle) * rx + cx + 0.5), (int)(std::sin(angle) * ry + cy + 0.5));
        }
    });
}

namespace {

// Takes the mean with the fabric's screen colour, channel by channel: 0 against 255 gives 127.
COLORREF FaintTowardFabric(COLORREF colour)
{
    COLORREF back = GetScreenPaletteRgb(COLOUR_FABRIC);
    return RGB((GetRValue(colour) + GetRValue(back)) / 2, (GetGValue(colour) + GetGValue(back)) / 2,
               (GetBValue(colour) + GetBValue(back)) / 2);
}

// Runs draw(dc, left, top, side) for the centred square of a symbol.
template <typename Draw>
void SymbolInRect(const CShortPoint& a, const CShortPoint& b, int shade, COLORREF& ink, COLORREF& paper, Draw draw)
{
    // Shade 2 draws nothing and shade 1 fades. ink and paper are references to the variables the
    // callers' lambdas capture, so they must be faded before draw runs for it to see the faint
    // colours.
    if (shade == 2)
        return;
    if (shade == 1) {
        ink = FaintTowardFabric(ink);
        paper = FaintTowardFabric(paper);
    }
    int left = 0, top = 0, side = 0;
    CentredSquare(a, b, &left, &top, &side);
    OnLayerDC([&](HDC dc) { draw(dc, left, top, side); });
}

} // namespace

void DrawCrossStitchSymbolInRect(const CShortPoint& a, const CShortPoint& b, int symbolId, int shade, COLORREF ink,
                                 COLORREF paper)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return;
    SymbolInRect(a, b, shade, ink, paper, [&](HDC dc, int left, int top, int side) {
        set->DrawCrossStitchSymbol(dc, symbolId, left, top, side, side, paper, ink);
    });
}

void DrawFrenchKnotSymbolInRect(const CShortPoint& a, const CShortPoint& b, int symbolId, int shade, COLORREF ink,
                                COLORREF paper)
{
    CSymbolSet* set = GetSymbolSet();
    if (!set)
        return;
    SymbolInRect(a, b, shade, ink, paper, [&](HDC dc, int left, int top, int side) {
        set->DrawFrenchKnotPixels(dc, symbolId, left, top, side + 1, ink, paper, TRUE);
    });
}

void DrawCellStroke(const CShortPoint& a, const CShortPoint& b, int direction, int shade, COLORREF colour)
{
    if (shade == 2)
        return;
    if (shade == 1)
        colour = FaintTowardFabric(colour);
    int left = 0, top = 0, side = 0;
    CentredSquare(a, b, &left, &top, &side);
    // Direction 1 is an upright stroke, 2 a level one, and others draw nothing. In a square at
    // (10,30) with side 20, mid is 10 and the upright stroke goes from (20,32) to (20,48).
    int mid = side / 2;
    if (direction == 1)
        DrawRgbLine(LayerPoint(left + mid, top + 2), LayerPoint(left + mid, top + side - 2), colour, 2);
    else if (direction == 2)
        DrawRgbLine(LayerPoint(left + 2, top + mid), LayerPoint(left + side - 2, top + mid), colour, 2);
}

void DrawColourRect(const CShortPoint& a, const CShortPoint& b, COLORREF colour)
{
    DrawRgbRectOutline(a, b, colour);
}

void FillColourPolygon(const POINT* points, int count, COLORREF fill, COLORREF outline)
{
    DrawRgbPolygon(points, count, fill, outline);
}

void FillTriangleOnView(int x1, int y1, int x2, int y2, int x3, int y3, ColourIndex colour)
{
    DrawColourTriangle(x1, y1, x2, y2, x3, y3, colour);
}

// Primitives on a given context.

void FillColourRectOnCDC(CDC* dc, int x1, int y1, int x2, int y2, ColourIndex colour)
{
    if (!dc || IsHiddenColourCode(colour))
        return;
    RECT rect{x1, y2, x2, y1};
    if (colour == COLOUR_INVERT) {
        dc->InvertRect(&rect);
        return;
    }
    // FillSolidRect works through the background colour, so the caller's is kept and put back.
    COLORREF back = dc->GetBkColor();
    dc->FillSolidRect(&rect, ColourIndexToColorRef(colour));
    dc->SetBkColor(back);
}

void FillColourRectOnDC(HDC dc, const RECT* rect, ColourIndex colour)
{
    if (!dc || !rect)
        return;
    RealizeScreenPalette(dc);
    FillRect(dc, rect, GetCachedBrushHandle(ColourIndexToColorRef(colour)));
}

void FillRectOnDC(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour)
{
    // Fault mended: the corners were given to the context with top and
    // bottom swapped, and a reversed rectangle fills the row after each
    // edge, so every button, swatch and colour cell came one pixel low.
    // The corners are put in order, whichever way round they come.
    RECT rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    // The brush belongs to the cache and must not be deleted here.
    if (dc)
        FillRect(dc, &rect, GetCachedBrushHandle(colour));
}

void FillRectWithColour(CDC* dc, const RECT* rect, COLORREF colour)
{
    if (!dc || !rect)
        return;
    COLORREF back = dc->GetBkColor();
    dc->FillRect(rect, GetCachedBrush(colour));
    dc->SetBkColor(back);
}

void FillPolygonOnDC(HDC dc, const POINT* points, int count, COLORREF colour)
{
    if (!dc || !points || count < 3)
        return;
    // Filling a region needs no pen and draws no outline. With ALTERNATE, areas that a
    // self-crossing outline encloses twice stay empty.
    HRGN region = CreatePolygonRgn(points, count, ALTERNATE);
    FillRgn(dc, region, GetCachedBrushHandle(colour));
    DeleteObject(region);
}

void DrawColourLineOnDC(HDC dc, int x1, int y1, int x2, int y2, ColourIndex colour, int width)
{
    if (!dc)
        return;
    HPEN pen = CreatePen(PS_SOLID, std::max(width, 1), ColourIndexToColorRef(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    {
        // The inner block ends the XOR mode before the pen is put back. The pen must leave the
        // context before DeleteObject, which fails on a selected one.
        CInvertMode invert(dc, colour);
        LineOn(dc, x1, y1, x2, y2);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
}

// Primitives through an output device.

void DrawThickLine(COutputDevice* device, int x1, int y1, int x2, int y2, COLORREF colour, int width)
{
    if (!device)
        return;
    if (width < 1)
        width = 1;
    if (width == 1) {
        // On the drawing layer's own context, the layer's kept pen of the
        // colour serves: lines by the thousand are drawn this way in
        // symbol displays, and a pen made and deleted for each cost more
        // than the line.
        CDC* target = device->GetDC();
        // This way selects the pen straight into the context, past the device, so it is used only
        // when no file is being written and the device draws on the open section's context.
        if (!device->IsWritingFile() && target && target->GetSafeHdc() && target->GetSafeHdc() == GetDrawingDC()) {
            HDC dc = target->GetSafeHdc();
            HGDIOBJ old = ::SelectObject(dc, GetLayerPenHandle(colour, 0));
            device->MoveTo(x1, y1);
            device->LineTo(x2, y2);
            ::SelectObject(dc, old);
            return;
        }
        CPen pen(PS_SOLID, 0, colour);
        CPen* old = device->SelectPen(&pen);
        device->MoveTo(x1, y1);
        device->LineTo(x2, y2);
        device->SelectPen(old);
        return;
    }
    if (x1 != x2 && y1 != y2) {
        // A slanted line becomes a six-cornered polygon, with sx and sy pointing from the start
        // towards the end. Width 5 gives g = 3, and from (0,0) to (20,10) the corners are (0,0),
        // (0,3), (17,10), (20,10), (20,7) and (3,0).
        int g = (width + 1) / 2;
        int sx = x2 > x1 ? g : -g;
        int sy = y2 > y1 ? g : -g;
        POINT points[6] = {{x1, y1}, {x1, y1 + sy}, {x2 - sx, y2}, {x2, y2}, {x2, y2 - sy}, {x1 + sx, y1}};
        device->FillPolygon(points, 6, colour);
        return;
    }
    // A level or upright line becomes a rectangle reaching g to either side. Width 10 gives 77 /
    // 20 = 3, and the smallest width here, 2, gives 21 / 20 = 1, so the thickness is never zero.
    int g = (7 * width + 7) / 20;
    if (y1 == y2 && x1 != x2) {
        POINT points[4] = {{x1, y1 + g}, {x1, y1 - g}, {x2, y2 - g}, {x2, y2 + g}};
        device->FillPolygon(points, 4, colour);
    } else {
        POINT points[4] = {{x1 + g, y1}, {x1 - g, y1}, {x2 - g, y2}, {x2 + g, y2}};
        device->FillPolygon(points, 4, colour);
    }
}

void DrawDevicePolygon(COutputDevice* device, const POINT* points, int count, COLORREF fill, COLORREF outline)
{
    if (!device || !points || count < 2)
        return;
    CPen pen(PS_SOLID, 0, outline);
    CBrush* oldBrush = device->SelectBrush(GetCachedBrush(fill));
    CPen* oldPen = device->SelectPen(&pen);
    device->Polygon(points, count);
    // The local pen is destroyed on return, so the old one has to be selected again first.
    device->SelectPen(oldPen);
    device->SelectBrush(oldBrush);
}

BOOL UseShadedThreadLines(int penWidth)
{
    // Both limits count: widths 4 and 499 still give TRUE, provided GetUseOldStitchLines returns
    // 0.
    return GetUseOldStitchLines() == 0 && penWidth >= 4 && penWidth <= 499 ? TRUE : FALSE;
}
