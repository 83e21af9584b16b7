// COutputDevice: the drawing wrapper through which charts, keys and symbol
// samples draw. It draws on a device context; the EPS and PDF writers join
// it with page output.
#pragma once

#include "platform/windows_types.h"

class CDC;
class CEpsWriter;
class CPdfWriter;
class CPen;

class COutputDevice {
public:
    COutputDevice(CDC* dc, CEpsWriter* eps, CPdfWriter* pdf);
    ~COutputDevice();
    COutputDevice(const COutputDevice&) = delete;
    COutputDevice& operator=(const COutputDevice&) = delete;

    CDC* GetDC() const { return m_dc; }
    // A solid pen of the colour and width, kept selected until the next one
    // or the end of the device.
    void SelectPen(COLORREF colour, int width);
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    CDC* m_dc;
    CPen* m_pen = nullptr;
    CPen* m_oldPen = nullptr;
};
