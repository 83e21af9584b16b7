#include "platform/gdi/picture_files.h"

#include "platform/gdi/internal/gdi_data.h"

#include <QImage>
#include <QImageReader>
#include <QBuffer>

#include <memory>

HBITMAP CreateBitmapFromPictureFile(const BYTE* bytes, int count, long long maxPixels)
{
    if (!bytes || count <= 0)
        return nullptr;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), count);
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size a file declares is checked before anything is decoded.
    QSize size = reader.size();
    // An empty declared size is no picture: the GIF reader grows such a
    // picture frame by frame, copying it each time, for minutes.
    if (size.isValid() && (size.isEmpty() || (long long)size.width() * size.height() > maxPixels))
        return nullptr;
    QImage image;
    // A reader that declares no size is held to the bound after decoding.
    if (!reader.read(&image) || image.isNull() || (long long)image.width() * image.height() > maxPixels)
        return nullptr;
    auto bitmap = std::make_unique<gdi::Bitmap>();
    bitmap->image = image.convertToFormat(QImage::Format_RGB32);
    if (bitmap->image.isNull())
        return nullptr;
    return (HBITMAP)gdi::Register(std::move(bitmap));
}
