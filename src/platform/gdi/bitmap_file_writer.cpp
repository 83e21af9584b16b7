#include "platform/gdi/bitmap_file_writer.h"

#include <Magick++.h>
#include <QImage>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <vector>
#include <zlib.h>

#include "platform/base/internal/magick_init.h"
#include "platform/base/paths.h"
#include "platform/base/replacing_file.h"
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
bool WriteWpg(const QImage& source, CReplacingFile& file, int bits, int resolution)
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
    return file.Write(out.data(), out.size());
}

// The smallest box holding every pixel that is not white; empty when the
// picture is all white.
QRect NonWhiteBox(const QImage& pixels)
{
    const int width = pixels.width(), height = pixels.height();
    auto white = [](QRgb p) { return (p & 0xFFFFFFu) == 0xFFFFFFu; };
    int top = 0, bottom = height - 1;
    auto rowIsWhite = [&](int y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        return std::all_of(row, row + width, white);
    };
    while (top < height && rowIsWhite(top))
        ++top;
    if (top == height)
        return QRect();
    while (rowIsWhite(bottom))
        --bottom;
    int left = width, right = -1;
    for (int y = top; y <= bottom; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        int x = 0;
        while (x < left && white(row[x]))
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && white(row[x]))
            --x;
        right = std::max(right, x);
    }
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The Adler-32 sum of the data after n zeros: the first sum stays, the
// second gains the first once for each of them.
uLong Adler32OfZeros(uLong adler, size_t n)
{
    const unsigned long long first = adler & 0xFFFF, second = adler >> 16;
    return (uLong)((((second + (unsigned long long)(n % 65521) * first) % 65521) << 16) | first);
}

// The PNG row of the bitmap's row y within box: a filter byte and the
// pixels as red, green and blue, with the Adler-32 sum carried over it. The
// first row is unfiltered; the others are differences from the row above,
// zeros wherever it repeats, which deflate takes quickest and packs
// smallest, and whose sum needs no pass over them. The row has a spare
// byte at its end.
void FilterPngRow(const QImage& pixels, const QRect& box, int y, unsigned char* to, uLong* adler)
{
    const int width = box.width();
    const QRgb* source = reinterpret_cast<const QRgb*>(pixels.constScanLine(y)) + box.left();
    unsigned char* const row = to;
    if (y == box.top()) {
        *to++ = 0;  // none
        for (int x = 0; x < width; ++x, to += 3) {
            const QRgb p = source[x];
            to[0] = (unsigned char)(p >> 16);
            to[1] = (unsigned char)(p >> 8);
            to[2] = (unsigned char)p;
        }
        *adler = adler32(*adler, row, (uInt)(to - row));
        return;
    }
    const QRgb* above = reinterpret_cast<const QRgb*>(pixels.constScanLine(y - 1)) + box.left();
    *to++ = 2;  // up
    *adler = adler32(*adler, row, 1);
    for (int x = 0; x < width;) {
        const int same = x;
        while (x < width && source[x] == above[x])
            ++x;
        if (x > same) {
            std::memset(to + 3 * same, 0, 3 * (size_t)(x - same));
            *adler = Adler32OfZeros(*adler, 3 * (size_t)(x - same));
        }
        const int changed = x;
        for (; x < width && source[x] != above[x]; ++x) {
            // Byte by byte differences of the blue, green and red bytes,
            // without borrows between them, stored red first through the
            // spare byte.
            const std::uint32_t p = source[x], q = above[x];
            const std::uint32_t d = ((p | 0x80808080u) - (q & 0x7F7F7F7Fu)) ^ ((p ^ ~q) & 0x80808080u);
            const std::uint32_t rgb = __builtin_bswap32(d) >> 8;
            std::memcpy(to + 3 * x, &rgb, 4);
        }
        if (x > changed)
            *adler = adler32(*adler, to + 3 * changed, 3 * (uInt)(x - changed));
    }
}

// One band of rows filtered and deflated on its own: the deflate data of
// its blocks, ending on a byte (or the stream's end for the last band),
// and the Adler-32 sum of its filtered rows.
struct CPngBand {
    std::vector<unsigned char> data;
    uLong adler = 1;
    size_t length = 0;
    bool sound = false;
};

CPngBand DeflatePngBand(const QImage& pixels, const QRect& box, int first, int end)
{
    CPngBand band;
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return band;
    const size_t rowSize = (size_t)box.width() * 3 + 1;
    std::vector<unsigned char> row(rowSize + 1);
    band.data.resize(std::max<size_t>(1 << 16, deflateBound(&stream, (uLong)(rowSize * (end - first)) / 64)));
    size_t used = 0;
    band.adler = adler32(0, nullptr, 0);
    band.sound = true;
    for (int y = first; y <= end && band.sound; ++y) {
        const bool last = y == end;
        const bool finish = last && end > box.bottom();
        if (!last) {
            FilterPngRow(pixels, box, y, row.data(), &band.adler);
            band.length += rowSize;
            stream.next_in = row.data();
            stream.avail_in = (uInt)rowSize;
        }
        for (;;) {
            if (used == band.data.size())
                band.data.resize(band.data.size() * 2);
            stream.next_out = band.data.data() + used;
            stream.avail_out = (uInt)std::min<size_t>(band.data.size() - used, 1u << 30);
            const uInt room = stream.avail_out;
            const int result = deflate(&stream, !last ? Z_NO_FLUSH : finish ? Z_FINISH : Z_SYNC_FLUSH);
            used += room - stream.avail_out;
            if (result == Z_STREAM_ERROR) {
                band.sound = false;
                break;
            }
            if (stream.avail_out > 0 && (finish ? result == Z_STREAM_END : stream.avail_in == 0))
                break;
        }
    }
    deflateEnd(&stream);
    band.data.resize(used);
    return band;
}

// A PNG file of 8-bit red, green and blue written straight from the
// bitmap's rows, so that a page of any size costs only the deflated data
// beside the bitmap. Bands of rows are deflated at once on a few threads
// (each band's deflate data is a run of whole blocks, so they join into
// one stream) and written in order as they are done. The colour chunks
// say the pixels are sRGB, as the other formats' writer says.
class CPngRowWriter {
public:
    explicit CPngRowWriter(CReplacingFile& file) : m_file(file) {}

    bool Write(const QImage& pixels, const QRect& box, int resolution)
    {
        static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        if (!m_file.Write(signature, 8))
            return false;
        std::vector<unsigned char> header;
        Put32(header, (unsigned)box.width());
        Put32(header, (unsigned)box.height());
        header.insert(header.end(), {8, 2, 0, 0, 0});
        std::vector<unsigned char> gamma, chromaticity;
        Put32(gamma, 45455);
        for (unsigned v : {31270u, 32900u, 64000u, 33000u, 30000u, 60000u, 15000u, 6000u})
            Put32(chromaticity, v);
        if (!Chunk("IHDR", header) || !Chunk("sRGB", {0}) || !Chunk("gAMA", gamma) ||
            !Chunk("cHRM", chromaticity) || !Chunk("bKGD", {0, 255, 0, 255, 0, 255}))
            return false;
        if (resolution > 0) {
            // Dots a metre, rounded.
            const unsigned perMetre = (unsigned)(resolution / 0.0254 + 0.5);
            std::vector<unsigned char> physical;
            Put32(physical, perMetre);
            Put32(physical, perMetre);
            physical.push_back(1);
            if (!Chunk("pHYs", physical))
                return false;
        }
        return Compress(pixels, box) && Chunk("IEND", {});
    }

private:
    static void Put32(std::vector<unsigned char>& out, unsigned v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back((unsigned char)(v >> shift));
    }

    bool Chunk(const char* type, const std::vector<unsigned char>& data)
    {
        return Chunk(type, data.data(), data.size());
    }

    bool Chunk(const char* type, const unsigned char* data, size_t size)
    {
        std::vector<unsigned char> head;
        Put32(head, (unsigned)size);
        head.insert(head.end(), type, type + 4);
        uLong crc = crc32(0, head.data() + 4, 4);
        if (size)
            crc = crc32(crc, data, (uInt)size);
        std::vector<unsigned char> tail;
        Put32(tail, (unsigned)crc);
        return m_file.Write(head.data(), 8) && (size == 0 || m_file.Write(data, size)) && m_file.Write(tail.data(), 4);
    }

    // The zlib stream's bytes, sent on in IDAT chunks of up to 256 KB.
    bool Send(const unsigned char* data, size_t size)
    {
        while (size > 0) {
            const size_t n = std::min(size, kChunk - m_idat.size());
            m_idat.insert(m_idat.end(), data, data + n);
            data += n;
            size -= n;
            if (m_idat.size() == kChunk) {
                if (!Chunk("IDAT", m_idat))
                    return false;
                m_idat.clear();
            }
        }
        return true;
    }

    bool Compress(const QImage& pixels, const QRect& box)
    {
        // The zlib header of the quickest level.
        static const unsigned char zlibHeader[2] = {0x78, 0x01};
        if (!Send(zlibHeader, 2))
            return false;
        const size_t rowSize = (size_t)box.width() * 3 + 1;
        const int bandRows = (int)std::max<size_t>(16, (4u << 20) / rowSize);
        const int bands = (box.height() + bandRows - 1) / bandRows;
        const int threads = std::min<int>({bands, 4, (int)std::max(1u, std::thread::hardware_concurrency())});
        auto deflateBand = [&](int band) {
            const int first = box.top() + band * bandRows;
            try {
                return DeflatePngBand(pixels, box, first, std::min(first + bandRows, box.bottom() + 1));
            } catch (const std::bad_alloc&) {
                return CPngBand();
            }
        };
        std::vector<CPngBand> done(bands);
        std::vector<char> ready(bands, 0);
        std::mutex lock;
        std::condition_variable changed;
        int next = 0, written = 0;
        bool stop = false;
        // A worker takes the next band while fewer than two a thread wait
        // to be written; this thread writes them in order.
        auto work = [&] {
            for (;;) {
                int band = 0;
                {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] { return stop || next >= bands || next < written + 2 * threads; });
                    if (stop || next >= bands)
                        return;
                    band = next++;
                }
                CPngBand result = deflateBand(band);
                {
                    std::lock_guard<std::mutex> hold(lock);
                    done[band] = std::move(result);
                    ready[band] = 1;
                }
                changed.notify_all();
            }
        };
        std::vector<std::thread> workers;
        try {
            for (int t = 0; t < threads && threads > 1; ++t)
                workers.emplace_back(work);
        } catch (const std::system_error&) {
            // As many as could be started; none, and this thread does it all.
        }
        bool sound = true;
        uLong adler = adler32(0, nullptr, 0);
        try {
            for (int band = 0; band < bands && sound; ++band) {
                CPngBand result;
                if (workers.empty()) {
                    result = deflateBand(band);
                } else {
                    std::unique_lock<std::mutex> hold(lock);
                    changed.wait(hold, [&] { return ready[band] != 0; });
                    result = std::move(done[band]);
                }
                sound = result.sound && Send(result.data.data(), result.data.size());
                adler = adler32_combine(adler, result.adler, (z_off_t)result.length);
                {
                    std::lock_guard<std::mutex> hold(lock);
                    written = band + 1;
                }
                changed.notify_all();
            }
        } catch (const std::bad_alloc&) {
            sound = false;
        }
        {
            std::lock_guard<std::mutex> hold(lock);
            stop = !sound;
        }
        changed.notify_all();
        for (std::thread& worker : workers)
            worker.join();
        if (!sound)
            return false;
        std::vector<unsigned char> sum;
        Put32(sum, (unsigned)adler);
        return Send(sum.data(), sum.size()) && (m_idat.empty() || Chunk("IDAT", m_idat));
    }

    static constexpr size_t kChunk = 1 << 18;
    CReplacingFile& m_file;
    std::vector<unsigned char> m_idat;
};

bool WritePng(const QImage& pixels, const QRect& box, CReplacingFile& file, int resolution)
{
    CPngRowWriter writer(file);
    return writer.Write(pixels, box, resolution);
}

} // namespace

BOOL SaveBitmapFile(HBITMAP bitmap, const char* path, int format, int bits, int resolution, BOOL trimWhite)
{
    gdi::Bitmap* source = gdi::As<gdi::Bitmap>(bitmap, gdi::Kind::Bitmap);
    if (!source || source->image.isNull())
        return FALSE;
    // Every format is written into a new file that takes the place of the
    // one named only when whole: a write that fails part-way (a full disk)
    // leaves the picture there as it was.
    CReplacingFile file;
    if (!file.Open(path))
        return FALSE;
    // 32-bit pixels are read as they lie (blue, green, red, unused), rows
    // without padding, so that no copy is made before ImageMagick's own.
    const QImage pixels = source->image.format() == QImage::Format_RGB32
                              ? source->image
                              : source->image.convertToFormat(QImage::Format_RGB32);
    if (pixels.bytesPerLine() != pixels.width() * 4)
        return FALSE;
    // True-colour PNG needs no reduction of its colours: written from the
    // bitmap's rows, without ImageMagick's copy of the whole picture at 16
    // bits a channel. An all-white picture trimmed is left to ImageMagick.
    if (format == 75 && bits >= 24) {
        const QRect box = trimWhite ? NonWhiteBox(pixels) : pixels.rect();
        if (!box.isEmpty())
            return WritePng(pixels, box, file, resolution) && file.Commit();
    }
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
            return WriteWpg(reduced, file, bits, resolution) && file.Commit();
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
        // Written to memory and from there to the file, so that a write
        // that falls short is seen whatever the coder does with it.
        Magick::Blob blob;
        image.write(&blob, choice->magick);
        return file.Write(blob.data(), blob.length()) && file.Commit();
    } catch (const Magick::Exception&) {
        return FALSE;
    }
}
