// COutputDevice: the drawing layer that annotations, lines, symbols and
// pages draw through, over a screen, memory or printer device context. Only
// drawing on the context is built; the EPS and PDF writers are not.
#pragma once

#include "platform/base/windows_types.h"

class CDC;
class CPen;
class CBrush;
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

private:
    CDC* m_dc;
};
