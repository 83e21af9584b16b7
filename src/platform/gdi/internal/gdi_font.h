// The realised font of a context: the Qt font at the context's device size
// and its metrics in device pixels. Platform-internal; includes Qt.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "platform/gdi/internal/dc_data.h"

namespace gdi {

struct RealFont {
    QFont font;
    QFontMetricsF metrics{QFont()};
    double ascent = 0, descent = 0, em = 0;
    double angle = 0;  // escapement in degrees, counterclockwise
    bool symbol = false;  // a symbol character set: bytes name the face's own symbols
};

// The selected font of the context as it draws on the device.
const RealFont& RealFontOf(const Dc& dc);
// Program text as a Qt string for the font: Windows-1252, or for symbol
// fonts the byte values themselves (the face maps them to its symbols). A
// negative length runs to the terminating zero.
QString QtText(const RealFont& font, const char* text, int length);
// One character code: a byte below 256, else a UTF-16 code unit.
QString QtChar(const RealFont& font, UINT code);
// The advance of a text in device pixels, with the context's extra
// character spacing.
double DeviceWidth(const Dc& dc, const RealFont& f, const QString& text);

}  // namespace gdi
