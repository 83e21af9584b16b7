#include "platform/gdi/bitmap_file_writer.h"

#include <Magick++.h>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "platform/base/internal/magick_init.h"
#include "platform/base/paths.h"
#include "platform/gdi/internal/gdi_data.h"

namespace {

struct FormatChoice {
    int code;
    const char* magick;
    MagickCore::CompressionType compression;
};

const FormatChoice kFormats[] = {
    {6, "BMP3", MagickCore::NoCompression},   {84, "BMP3", MagickCore::RLECompression},
    {3, "TIFF", MagickCore::NoCompression},   {87, "TIFF", MagickCore::RLECompression},
    {14, "BMP2", MagickCore::NoCompression},  {1, "PCX", MagickCore::RLECompression},
    {76, "PSD", MagickCore::RLECompression},  {75, "PNG", MagickCore::ZipCompression},
    {4, "TGA", MagickCore::NoCompression},    {55, "SUN", MagickCore::NoCompression},
    {56, "PICT", MagickCore::NoCompression},  {10, "JPEG", MagickCore::JPEGCompression},
};

// The image reduced to the depth: two colours, a palette of 16 or 256, or
// true colour.
void ReduceDepth(Magick::Image& image, int bits)
{
    if (bits >= 24) {
        image.type(Magick::TrueColorType);
        image.depth(8);
        return;
    }
    if (bits == 1) {
        image.type(Magick::BilevelType);
        image.depth(1);
        image.defineValue("png", "bit-depth", "1");
        image.defineValue("png", "color-type", "0");
        return;
    }
    image.quantizeDither(false);
    image.quantizeColors(bits == 4 ? 16 : 256);
    image.quantize();
    image.type(Magick::PaletteType);
    image.depth(bits == 4 ? 4 : 8);
}

// A WordPerfect graphic (version 1): a start record, the colour map, one
// bitmap record of the rows, top row first, in runs of literal bytes, and
// the end record.
bool WriteWpg(const QImage& source, const std::string& path, int bits, int resolution)
{
    const int width = source.width(), height = source.height();
    if (width > 0xFFFF || height > 0xFFFF)
        return false;
    // The picture is already reduced to the depth: its colours make the
    // colour map.
    const int depth = bits >= 8 ? 8 : bits == 4 ? 4 : 1;
    std::vector<QRgb> table;
    std::map<QRgb, unsigned> indexOf;
    std::vector<unsigned> indexes((size_t)width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb c = source.pixel(x, y) | 0xFF000000u;
            auto it = indexOf.find(c);
            if (it == indexOf.end()) {
                if (table.size() >= ((size_t)1 << depth))
                    return false;
                it = indexOf.emplace(c, (unsigned)table.size()).first;
                table.push_back(c);
            }
            indexes[(size_t)y * width + x] = it->second;
        }
    }
    table.resize((size_t)1 << depth, qRgb(0, 0, 0));
    std::vector<unsigned char> out;
    auto byte = [&](unsigned v) { out.push_back((unsigned char)v); };
    auto word = [&](unsigned v) {
        byte(v & 0xFF);
        byte((v >> 8) & 0xFF);
    };
    auto length = [&](size_t n) {
        if (n < 0xFF) {
            byte((unsigned)n);
        } else if (n < 0x8000) {
            byte(0xFF);
            word((unsigned)n);
        } else {
            byte(0xFF);
            word(0x8000 | (unsigned)(n >> 16));
            word((unsigned)(n & 0xFFFF));
        }
    };
    // File header: identifier, data offset, product and file type, version.
    for (unsigned v : {0xFFu, 0x57u, 0x50u, 0x43u})
        byte(v);
    word(16);
    word(0);
    byte(1);
    byte(0x16);
    byte(1);
    byte(0);
    word(0);
    word(0);
    // Start record: the picture's size in 1/1200 inch.
    byte(0x0F);
    length(6);
    byte(1);
    byte(0);
    const double toUnits = resolution > 0 ? 1200.0 / resolution : 1.0;
    word((unsigned)std::min(65535.0, width * toUnits));
    word((unsigned)std::min(65535.0, height * toUnits));
    // Colour map.
    byte(0x0E);
    length(4 + 3 * table.size());
    word(0);
    word((unsigned)table.size());
    for (QRgb c : table) {
        byte((unsigned)qRed(c));
        byte((unsigned)qGreen(c));
        byte((unsigned)qBlue(c));
    }
    // Pixel rows packed to the depth, then cut into literal runs.
    const size_t rowBytes = ((size_t)width * depth + 7) / 8;
    std::vector<unsigned char> data;
    std::vector<unsigned char> row(rowBytes);
    for (int y = 0; y < height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            const unsigned index = indexes[(size_t)y * width + x];
            const size_t bit = (size_t)x * depth;
            row[bit / 8] |= (unsigned char)(index << (8 - depth - bit % 8));
        }
        for (size_t at = 0; at < rowBytes; at += 127) {
            const size_t n = std::min<size_t>(127, rowBytes - at);
            data.push_back((unsigned char)n);
            data.insert(data.end(), row.begin() + (long)at, row.begin() + (long)(at + n));
        }
    }
    byte(0x0B);
    length(10 + data.size());
    word((unsigned)width);
    word((unsigned)height);
    word((unsigned)depth);
    word((unsigned)std::max(1, std::min(65535, resolution)));
    word((unsigned)std::max(1, std::min(65535, resolution)));
    out.insert(out.end(), data.begin(), data.end());
    byte(0x10);
    length(0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool whole = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && whole;
}

} // namespace

BOOL SaveBitmapFile(HBITMAP bitmap, const char* path, int format, int bits, int resolution, BOOL trimWhite)
{
    gdi::Bitmap* source = gdi::As<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    const std::string native = path ? ResolveWindowsPath(path) : std::string();
    if (!source || source->image.isNull() || native.empty())
        return FALSE;
    // 32-bit pixels are read as they lie (blue, green, red, unused), rows
    // without padding, so that no copy is made before ImageMagick's own.
    const QImage pixels = source->image.format() == QImage::Format_RGB32
                              ? source->image
                              : source->image.convertToFormat(QImage::Format_RGB32);
    if (pixels.bytesPerLine() != pixels.width() * 4)
        return FALSE;
    EnsureImageMagickReady();
    try {
        // A white picture of the size with the pixels imported into it:
        // far quicker than constituting one from the pixels.
        Magick::Image image(Magick::Geometry((size_t)pixels.width(), (size_t)pixels.height()), Magick::Color("white"));
        image.modifyImage();
        if (!MagickCore::ImportImagePixels(image.image(), 0, 0, (size_t)pixels.width(), (size_t)pixels.height(), "BGRP",
                                           MagickCore::CharPixel, pixels.constBits()))
            return FALSE;
        if (trimWhite) {
            image.backgroundColor(Magick::Color("white"));
            image.trim();
            image.page(Magick::Geometry(0, 0, 0, 0));
        }
        if (format == 54) {
            // ImageMagick reads this format but does not write it.
            ReduceDepth(image, std::min(bits, 8));
            image.type(Magick::TrueColorType);
            QImage reduced((int)image.columns(), (int)image.rows(), QImage::Format_RGB888);
            for (int y = 0; y < reduced.height(); ++y)
                image.write(0, y, image.columns(), 1, "RGB", Magick::CharPixel, reduced.scanLine(y));
            return WriteWpg(reduced, native, bits, resolution) ? TRUE : FALSE;
        }
        const FormatChoice* choice = nullptr;
        for (const FormatChoice& f : kFormats)
            if (f.code == format)
                choice = &f;
        if (!choice)
            return FALSE;
        image.magick(choice->magick);
        image.compressType(choice->compression);
        if (resolution > 0) {
            image.resolutionUnits(Magick::PixelsPerInchResolution);
            image.density(Magick::Geometry((size_t)resolution, (size_t)resolution));
        }
        if (format == 10)
            image.quality(90);
        // PNG: the fastest deflate level; the picture stays lossless.
        if (format == 75)
            image.quality(10);
        ReduceDepth(image, bits);
        // Photoshop files of 256 or 16 colours are written in colour mode
        // at 8 bits a channel, which every reader takes; the indexed mode's
        // colour table is not, and no reader takes 4-bit channels.
        if (format == 76 && (bits == 8 || bits == 4)) {
            image.depth(8);
            image.type(Magick::TrueColorType);
        }
        image.write(std::string(choice->magick) + ":" + native);
    } catch (const Magick::Exception&) {
        return FALSE;
    }
    return TRUE;
}
