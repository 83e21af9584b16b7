// COutputDevice: the drawing layer that annotations, lines, symbols and
// pages draw through, over a screen, memory or printer device context. With
// an EPS or PDF writer attached, lines, text and filled shapes go to the
// writer instead of the context, while whatever a renderer draws on the
// context itself stays in the context's bitmap.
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
    explicit COutputDevice(CDC* dc, CEpsWriter* eps = nullptr, CPdfWriter* pdf = nullptr)
        : m_dc(dc), m_eps(eps), m_pdf(pdf)
    {
    }
    ~COutputDevice() {}
    COutputDevice(const COutputDevice&) = delete;
    COutputDevice& operator=(const COutputDevice&) = delete;

    CDC* GetDC() const { return m_dc; }
    HDC GetSafeHdc() const;
    BOOL IsPrinting() const;
    // TRUE when an EPS or PDF writer is attached.
    BOOL IsWritingFile() const { return m_eps || m_pdf; }
    // A file whose page picture is not stored holds only what reaches the
    // writer: what a renderer would leave in the picture (symbols, the
    // blocks behind them) is drawn as shapes instead, and rectangle fills
    // lie beneath the lines and text, where a picture would have put them.
    void SetWithoutPicture(BOOL on) { m_withoutPicture = on; }
    // TRUE when the file being written carries the context's picture
    // beneath its shapes, where symbols and their blocks lie.
    BOOL HasPictureBeneath() const { return IsWritingFile() && !m_withoutPicture; }
    BOOL IsWithoutPicture() const { return IsWritingFile() && m_withoutPicture; }
    // With raster fills on, rectangle fills go to the context even with a
    // writer attached.
    void SetRasterFills(BOOL on) { m_rasterFills = on; }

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
    CEpsWriter* m_eps;
    CPdfWriter* m_pdf;
    int m_currentX = 0;
    int m_currentY = 0;
    int m_penWidth = 1;
    COLORREF m_penColour = 0;
    COLORREF m_brushColour = 0;
    COLORREF m_textColour = 0;
    BOOL m_rasterFills = FALSE;
    BOOL m_withoutPicture = FALSE;
};
