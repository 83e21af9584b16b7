/*
 * Copies pictures and text between the program's own types and the system clipboard through Qt.
 * Each function first checks that the platform has started and a clipboard object exists, and
 * otherwise reports failure or an empty string; it does not start the platform itself.
 */
#include "platform/framework/desktop_clipboard.h"

#include "platform/framework/application_runtime.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

BOOL PlaceDesktopPicture(int width, int height, const std::vector<COLORREF>& pixels)
{
    // Both sizes are known to be positive before they are cast to size_t, so a negative one cannot
    // turn into a huge product.
    if (!PlatformIsStarted() || !QGuiApplication::clipboard() || width <= 0 || height <= 0 ||
        pixels.size() != (size_t)width * (size_t)height)
        return FALSE;
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixels[(size_t)y * (size_t)width + (size_t)x];
            // COLORREF keeps red in its low byte and QRgb keeps blue there, so the channels are
            // repacked: 0x000000FF becomes 0xFFFF0000.
            image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    auto* data = new QMimeData;
    data->setImageData(image);
    // The clipboard takes ownership of data here.
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    return TRUE;
}

BOOL ReadDesktopPicture(int* width, int* height, std::vector<COLORREF>* pixels)
{
    if (!PlatformIsStarted() || !QGuiApplication::clipboard())
        return FALSE;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    if (!data || !data->hasImage())
        return FALSE;
    const QImage image = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_RGB32);
    if (image.isNull())
        return FALSE;
    *width = image.width();
    *height = image.height();
    pixels->clear();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            pixels->push_back(RGB(qRed(c), qGreen(c), qBlue(c)));
        }
    return TRUE;
}

std::string ReadDesktopText()
{
    if (!PlatformIsStarted() || !QGuiApplication::clipboard())
        return std::string();
    return QGuiApplication::clipboard()->text(QClipboard::Clipboard).toStdString();
}
