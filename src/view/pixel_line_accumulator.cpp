/*
 * Turns plotted points into single pixels or lines. Only a run's first and last points are kept,
 * so its points must lie on one straight line. Callers end with Finish, as the destructor draws
 * nothing; it only restores the pen, so the device must outlive this object.
 */
#include "view/pixel_line_accumulator.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"

CPixelLineAccumulator::CPixelLineAccumulator(COutputDevice* device, COLORREF colour, int penWidth)
    : m_device(device), m_colour(colour), m_penWidth(penWidth)
{
}

CPixelLineAccumulator::~CPixelLineAccumulator()
{
    if (m_pen)
        m_device->SelectPen(m_previousPen);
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
    // GDI draws nothing for a line of no length, so a lone point is set as a pixel.
    if (m_startX == m_endX && m_startY == m_endY) {
        m_device->GetDC()->SetPixel(m_startX, m_startY, m_colour);
        return;
    }
    if (!m_pen) {
        m_pen = std::make_unique<CPen>(PS_SOLID, m_penWidth, m_colour);
        m_previousPen = m_device->SelectPen(m_pen.get());
    }
    m_device->MoveTo(m_startX, m_startY);
    m_device->LineTo(m_endX, m_endY);
}
