#include "view/pixel_line_accumulator.h"

#include "platform/cdc.h"
#include "printing/output_device.h"

CPixelLineAccumulator::CPixelLineAccumulator(COutputDevice* device, COLORREF colour, int penWidth)
    : m_device(device), m_colour(colour), m_penWidth(penWidth)
{
}

void CPixelLineAccumulator::Plot(int x, int y, BOOL on)
{
    if (!on) {
        DrawRun();
        return;
    }
    if (!m_open) {
        m_open = true;
        m_startX = x;
        m_startY = y;
    }
    m_endX = x;
    m_endY = y;
}

void CPixelLineAccumulator::Finish()
{
    DrawRun();
}

void CPixelLineAccumulator::DrawRun()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_startX == m_endX && m_startY == m_endY) {
        m_device->GetDC()->SetPixel(m_startX, m_startY, m_colour);
        return;
    }
    if (!m_penSelected) {
        m_device->SelectPen(m_colour, m_penWidth);
        m_penSelected = true;
    }
    m_device->MoveTo(m_startX, m_startY);
    m_device->LineTo(m_endX, m_endY);
}
