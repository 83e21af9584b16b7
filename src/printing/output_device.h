// COutputDevice: the drawing layer that annotations, lines, symbols and
// pages draw through, over a screen, memory or printer device context. Only
// drawing on the context is built; the EPS and PDF writers are not, so a
// device never writes a file.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/gdi/gdi_types.h"

class CDC;
class CPen;
class CBrush;
class CRgn;
class CPalette;
class CEpsWriter;
class CPdfWriter;

class COutputDevice {
public:
    // The device does not own the context; with both writers null it draws
    // on the context only.
    explicit COutputDevice(CDC* dc, CEpsWriter* eps = nullptr, CPdfWriter* pdf = nullptr) : m_dc(dc)
    {
        (void)eps;
        (void)pdf;
    }
    ~COutputDevice() {}
    COutputDevice(const COutputDevice&) = delete;
    COutputDevice& operator=(const COutputDevice&) = delete;

    CDC* GetDC() const { return m_dc; }
    HDC GetSafeHdc() const;
    BOOL IsPrinting() const;
    // TRUE when an EPS or PDF writer is attached: never so far.
    BOOL IsWritingFile() const { return FALSE; }

    BOOL GetTextMetrics(TEXTMETRIC* metrics) const;
    CSize GetTextExtent(const CString& text) const;
    void TextOut(int x, int y, const CString& text);
    COLORREF SetTextColor(COLORREF colour);
    int SetBkMode(int mode);
    int SetMapMode(int mode);
    CSize SetWindowExt(SIZE size);
    CSize SetViewportExt(SIZE size);
    CPoint SetViewportOrg(POINT origin);
    CPoint GetViewportOrg() const;
    CPoint GetWindowOrg() const;
    // Null removes the clip.
    int SelectClipRgn(CRgn* region);
    CPalette* SelectPalette(CPalette* palette, BOOL forceBackground);

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    // Return the object selected before.
    CPen* SelectPen(CPen* pen);
    CBrush* SelectBrush(CBrush* brush);
    void FillSolidRect(const RECT* rect, COLORREF colour);
    // Filled with the selected pen and brush.
    void Polygon(const POINT* points, int count);
    void Ellipse(int left, int top, int right, int bottom);
    // A solid pen of width 0 and a solid brush of the colour, then the
    // previous pen and brush again.
    void FillPolygon(const POINT* points, int count, COLORREF colour);
    void FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, COLORREF colour);
    // The box of grid lines and cell boxes: with "PrintBoxesAsLines" on, a
    // black or white box becomes one-pixel lines along its longer side;
    // anything else is a filled rectangle.
    void FillBox(RECT box, COLORREF colour);
    // The octagon inside the rectangle, corners cut by the inset, with the
    // context's own pen; the corners are packed as 16-bit x low, y high.
    void DrawChamferedRect(DWORD topLeft, DWORD bottomRight, int inset);

private:
    CDC* m_dc;
};
