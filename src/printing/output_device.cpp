#include "printing/output_device.h"

#include "platform/cdc.h"
#include "platform/gdi_objects.h"

COutputDevice::COutputDevice(CDC* dc, CEpsWriter*, CPdfWriter*) : m_dc(dc) {}

COutputDevice::~COutputDevice()
{
    if (m_pen) {
        m_dc->SelectObject(m_oldPen);
        delete m_pen;
    }
}

void COutputDevice::SelectPen(COLORREF colour, int width)
{
    CPen* pen = new CPen(PS_SOLID, width, colour);
    CPen* previous = m_dc->SelectObject(pen);
    if (m_pen) {
        delete m_pen;
    } else {
        m_oldPen = previous;
    }
    m_pen = pen;
}

void COutputDevice::MoveTo(int x, int y)
{
    m_dc->MoveTo(x, y);
}

void COutputDevice::LineTo(int x, int y)
{
    m_dc->LineTo(x, y);
}
