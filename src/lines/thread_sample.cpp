/*
 * Draws a thread's sample as a filled pill from two circles and a joining body, or as one ellipse
 * when there is no room for two.
 */
#include "lines/thread_sample.h"

#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

void DrawThreadSample(COutputDevice* device, int x1, int y1, int x2, int y2, COLORREF colour)
{
    if (!device)
        return;
    if (x2 < x1)
        std::swap(x1, x2);
    const int top = std::min(y1, y2);
    const int h = std::abs(y2 - y1);
    const int bottom = top + h;
    // Under 6 high the division gives 0, so the width is held at 1.
    CPen pen(PS_SOLID, std::max(1, h / 6), colour);
    CBrush brush(colour);
    CPen* oldPen = device->SelectPen(&pen);
    CBrush* oldBrush = device->SelectBrush(&brush);
    if (x2 - x1 <= h) {
        device->Ellipse(x1, top, x2, bottom);
    } else {
        device->Ellipse(x1, top, x1 + h, bottom);
        device->Ellipse(x2 - h, top, x2, bottom);
        // The body runs between the circles' centres: 50 by 20 gives circles at 0 to 20 and 30 to
        // 50 and a body from 10 to 40.
        const POINT body[4] = {{x1 + h / 2, top}, {x2 - h / 2, top}, {x2 - h / 2, bottom}, {x1 + h / 2, bottom}};
        device->Polygon(body, 4);
    }
    device->SelectBrush(oldBrush);
    device->SelectPen(oldPen);
}
