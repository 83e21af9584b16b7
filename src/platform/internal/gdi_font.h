// The realised font of a context: the Qt font at the context's device size
// and its metrics in device pixels. Platform-internal; includes Qt.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "platform/internal/dc_data.h"

namespace gdi {

struct RealFont {
    QFont font;
    QFontMetricsF metrics{QFont()};
    double ascent = 0, descent = 0, em = 0;
    double angle = 0;  // escapement in degrees, counterclockwise
};

// The selected font of the context as it draws on the device.
const RealFont& RealFontOf(const Dc& dc);
// Program text (Windows-1252) as a Qt string; a negative length runs to
// the terminating zero.
QString QtText(const char* text, int length);
// The advance of a text in device pixels, with the context's extra
// character spacing.
double DeviceWidth(const Dc& dc, const RealFont& f, const QString& text);

}  // namespace gdi
