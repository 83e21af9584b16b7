#include "printing/output_device.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"

HDC COutputDevice::GetSafeHdc() const { return m_dc ? m_dc->GetSafeHdc() : nullptr; }
BOOL COutputDevice::IsPrinting() const { return m_dc ? m_dc->IsPrinting() : FALSE; }

void COutputDevice::MoveTo(int x, int y)
{
    if (m_dc)
        m_dc->MoveTo(x, y);
}

void COutputDevice::LineTo(int x, int y)
{
    if (m_dc)
        m_dc->LineTo(x, y);
}

CPen* COutputDevice::SelectPen(CPen* pen) { return m_dc ? m_dc->SelectObject(pen) : nullptr; }
CBrush* COutputDevice::SelectBrush(CBrush* brush) { return m_dc ? m_dc->SelectObject(brush) : nullptr; }

void COutputDevice::FillSolidRect(const RECT* rect, COLORREF colour)
{
    if (m_dc)
        m_dc->FillSolidRect(rect, colour);
}

void COutputDevice::Polygon(const POINT* points, int count)
{
    if (m_dc && points && count > 1)
        m_dc->Polygon(points, count);
}

void COutputDevice::Ellipse(int left, int top, int right, int bottom)
{
    if (m_dc)
        m_dc->Ellipse(left, top, right, bottom);
}

void COutputDevice::FillPolygon(const POINT* points, int count, COLORREF colour)
{
    if (!m_dc || !points || count < 2)
        return;
    CPen pen(PS_SOLID, 0, colour);
    CBrush brush(colour);
    CPen* oldPen = SelectPen(&pen);
    CBrush* oldBrush = SelectBrush(&brush);
    Polygon(points, count);
    SelectBrush(oldBrush);
    SelectPen(oldPen);
}

void COutputDevice::FillTriangle(int x1, int y1, int x2, int y2, int x3, int y3, COLORREF colour)
{
    POINT points[3] = {{x1, y1}, {x2, y2}, {x3, y3}};
    FillPolygon(points, 3, colour);
}
