#include "printing/output_device.h"

#include "platform/cdc.h"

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
