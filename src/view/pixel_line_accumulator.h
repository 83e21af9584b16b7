// Collects plotted pixels of one colour into runs, so that a dash becomes
// one line call instead of one call per pixel.
#pragma once

#include "platform/base/windows_types.h"

#include <memory>

class COutputDevice;
class CPen;

class CPixelLineAccumulator {
public:
    CPixelLineAccumulator(COutputDevice* device, COLORREF colour, int penWidth);
    // Puts back the pen that was selected before the first run.
    ~CPixelLineAccumulator();
    CPixelLineAccumulator(const CPixelLineAccumulator&) = delete;
    CPixelLineAccumulator& operator=(const CPixelLineAccumulator&) = delete;
    // On opens a run at the point when none is open and moves the run's end
    // there; off draws the open run and closes it.
    void Plot(int x, int y, BOOL on);
    // Draws a run still open.
    void Finish();

private:
    void DrawRun();

    COutputDevice* m_device;
    COLORREF m_colour;
    int m_penWidth;
    bool m_open = false;
    std::unique_ptr<CPen> m_pen;
    CPen* m_previousPen = nullptr;
    int m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
};
