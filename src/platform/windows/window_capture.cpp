/*
 * Has the toolkit render a window's widget and copies the picture into plain COLORREF values, so
 * that callers need no toolkit types.
 */
#include "platform/windows/window_capture.h"

#include "platform/windows/window.h"
#include "platform/windows/internal/window_record.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

WindowImage CaptureWindow(HWND hwnd)
{
    WindowImage result;
    if (!IsWindow(hwnd) || !hwnd->widget)
        return result;
    // This format stores each pixel as one QRgb, which the cast of the scan lines below depends
    // on.
    QImage image = hwnd->widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    result.width = image.width();
    result.height = image.height();
    result.pixels.reserve((size_t)result.width * (size_t)result.height);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            result.pixels.push_back(RGB(qRed(line[x]), qGreen(line[x]), qBlue(line[x])));
    }
    return result;
}
