// The drawing layer every painter draws through: one current device
// context, drawing sections that keep a pen and a brush selected from one
// primitive to the next, a clip rectangle, and primitives that take colour
// codes (view/colour_codes.h). Outside a section each primitive acquires
// the drawing window's context for itself.
//
// Rectangles given as two corners (x1, y1), (x2, y2) reach the system as
// left x1, top y2, right x2, bottom y1: painters pass the lower-left
// corner first and the upper-right corner second.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"
#include "platform/gdi/block_batches.h"
#include "view/colour_codes.h"

class CDC;
class COutputDevice;

// Drawing sections.
// Opens a section on dc, or on the drawing window's context when dc is
// null; answers the context that was current before.
HDC BeginDrawing(HDC dc);
// releaseWindowDC: the matching BeginDrawing was given null.
void EndDrawing(HDC previous, BOOL releaseWindowDC);
// The current context while a section is open, else null.
HDC GetDrawingDC();
int GetDrawingNesting();

// Whether anything was drawn straight onto the window (outside its paint)
// since a paint last covered the whole of it: then its pixels may differ
// from what a whole paint draws. A primitive asking for the window's
// context counts as drawing.
BOOL IsDrawnOutsidePaint(HWND window);
void ForgetDrawnOutsidePaint(HWND window);

void SetDrawingWindow(HWND window);
HWND GetDrawingWindow();
HDC GetWindowDCWithPalette(HWND window);

// clip: left, top, right, bottom. With a rectangle clipping is enabled and
// applied to the current context; null disables it. previous receives the
// old rectangle; answers whether clipping was enabled.
BOOL SetClipRect(const short* clip, short* previous);
BOOL IsClipRectEnabled();
void EnableClipRect(BOOL enable);

// Keeps the drawing-window context of one primitive outside a section.
class CLayerDCScope {
public:
    CLayerDCScope();
    ~CLayerDCScope();
    CLayerDCScope(const CLayerDCScope&) = delete;
    CLayerDCScope& operator=(const CLayerDCScope&) = delete;
    HDC GetDC() const;

private:
    BOOL m_acquired = FALSE;
    HDC m_saved = nullptr;
};

// The layer pen and brush, taken from the pen and brush caches: kept while
// colour and width stay the same.
void SetLayerPen(COLORREF colour, int width);
void SetLayerBrush(COLORREF colour);
void DropLayerBrush();
// The object is the layer's pen or brush (which the caches keep).
BOOL IsLayerObject(HGDIOBJ object);

// Primitives on the current context.
void DrawColourPixel(int x, int y, ColourIndex colour);
void FillColourRect(int x1, int y1, int x2, int y2, ColourIndex colour);
// FillColourRect for many rectangles of one colour in one batch, given as
// pixel rectangles (left, top, right, bottom; right and bottom excluded).
void FillColourRects(const RECT* rects, int count, ColourIndex colour);
// Bands of runs along pixel rows (bottom and right excluded), each run in
// colours[run.colour], in one batch: FillColourRects of each run's
// rectangle in turn, band by band, a later run over an earlier one (see
// FillRowRuns).
void FillColourRowRuns(const ROW_BAND* bands, int bandCount, const ROW_RUN* runs, int runCount,
                       const ColourIndex* colours, int colourCount);
void FillColourRectHBrush(int x1, int y1, int x2, int y2, HBRUSH brush);
void DrawColourQuad(const POINT quad[4], ColourIndex colour);
void DrawColourTriangle(int x0, int y0, int x1, int y1, int x2, int y2, ColourIndex colour);
// side 1..4: the triangle between one side of the cell and its centre.
void DrawColourCellTriangle(const CShortPoint& corner, int side, int width, int height, ColourIndex colour);
void DrawRgbPolygon(const POINT* points, int count, COLORREF fill, COLORREF outline);
void DrawColourCircleFilled(const CShortPoint& centre, int diameter, ColourIndex colour);
void DrawColourEllipse(const CShortPoint& a, const CShortPoint& b, ColourIndex colour);
void DrawColourLine(const CShortPoint& from, const CShortPoint& to, ColourIndex colour, int width);
void DrawColourLineXY(int x1, int y1, int x2, int y2, ColourIndex colour, int width);
void DrawRgbLine(const CShortPoint& from, const CShortPoint& to, COLORREF colour, int width);
void DrawColourRectOutline(const CShortPoint& a, const CShortPoint& b, ColourIndex colour);
void DrawRgbRectOutline(const CShortPoint& a, const CShortPoint& b, COLORREF colour);
void DrawColourOctagon(const CShortPoint& a, const CShortPoint& b, ColourIndex colour, int width, int cornerX,
                       int cornerY);
void DrawColourArc(const CEllipseArc& arc, ColourIndex colour, int width);
void DrawColourArcThrough(const CShortPoint& p1, const CShortPoint& p2, const CShortPoint& p3, ColourIndex colour,
                          int width);
void DrawColourCircle(int cx, int cy, double radius, ColourIndex colour, int width);
void DrawColourEllipseOutline(const CShortPoint& a, const CShortPoint& b, ColourIndex colour, int width);
// The symbol in the largest square centred in the rectangle a-b, ink for
// its set bits and paper for the others; shade 2 draws nothing, 1 draws
// both colours halfway to the fabric colour.
void DrawCrossStitchSymbolInRect(const CShortPoint& a, const CShortPoint& b, int symbolId, int shade, COLORREF ink,
                                 COLORREF paper);
void DrawFrenchKnotSymbolInRect(const CShortPoint& a, const CShortPoint& b, int symbolId, int shade, COLORREF ink,
                                COLORREF paper);
// direction 1 vertical, 2 horizontal; shade 2 draws nothing, 1 faint.
void DrawCellStroke(const CShortPoint& a, const CShortPoint& b, int direction, int shade, COLORREF colour);
// The four sides as one-pixel solid lines.
void DrawColourRect(const CShortPoint& a, const CShortPoint& b, COLORREF colour);
// A solid pen of width 0 in outline and a brush in fill.
void FillColourPolygon(const POINT* points, int count, COLORREF fill, COLORREF outline);
void FillTriangleOnView(int x1, int y1, int x2, int y2, int x3, int y3, ColourIndex colour);

// Primitives on a given context.
void FillColourRectOnCDC(CDC* dc, int x1, int y1, int x2, int y2, ColourIndex colour);
void FillColourRectOnDC(HDC dc, const RECT* rect, ColourIndex colour);
void FillRectOnDC(HDC dc, int x1, int y1, int x2, int y2, COLORREF colour);
void FillRectWithColour(CDC* dc, const RECT* rect, COLORREF colour);
void FillPolygonOnDC(HDC dc, const POINT* points, int count, COLORREF colour);
void DrawColourLineOnDC(HDC dc, int x1, int y1, int x2, int y2, ColourIndex colour, int width);

// Primitives through an output device (screen, printer or file writers).
void DrawThickLine(COutputDevice* device, int x1, int y1, int x2, int y2, COLORREF colour, int width);
void DrawDevicePolygon(COutputDevice* device, const POINT* points, int count, COLORREF fill, COLORREF outline);

// Thread lines are drawn shaded from 4 to 499 pixels, unless the setting
// "UseOldStitchLines" asks for plain lines.
BOOL UseShadedThreadLines(int penWidth);
