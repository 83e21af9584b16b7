// Bitmaps: device-dependent and compatible bitmaps, DIB sections, reading
// and writing their pixels as DIBs, and bitmaps of the program's resources.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/base/large_pages.h"
#include "platform/base/vector_state.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/internal/dc_data.h"
#include "platform/gdi/internal/gdi_raster.h"
#include "resources/bitmaps.h"

namespace {
std::vector<HGDIOBJ>& DibSections()
{
    static std::vector<HGDIOBJ> list;
    return list;
}
}  // namespace

namespace {

constexpr long long kMaxPixels = 1LL << 28;

// A bitmap of a few megabytes or more (a printed page's picture) lies in
// memory mapped for it in 2 MB pages where the system gives them. The
// heap maps a block that large in 4 KB pages, and the first write of each
// page costs a fault: thousands for a page's picture, most of the time of
// printing a small design. The mapping freed last is kept for the next
// bitmap of its size, so that printing again writes memory already in
// place, as the heap's own reuse would.
constexpr size_t kLargeBitmapBytes = 2 * kLargePageBytes;

struct LargeMapping {
    void* start;
    size_t length;
};

// Bitmaps' own kept mapping: a page's picture is made again at the size it
// had.
CSpareLargeMapping g_spareBitmap(0);

void UnmapLargeBitmap(void* info)
{
    auto* mapping = static_cast<LargeMapping*>(info);
    const LargeMapping freed = *mapping;
    delete mapping;
    g_spareBitmap.Keep(freed.start, freed.length);
}

void* MapLargeBitmap(size_t length)
{
    if (void* kept = g_spareBitmap.Take([length](size_t keptLength) { return keptLength == length; }))
        return kept;
    return MapLargePages(length, 0);
}

// A new picture of the size; its pixels are whatever the memory held.
QImage NewImage(int width, int height)
{
    const size_t stride = (size_t)width * 4;
    const size_t bytes = stride * (size_t)height;
    if (bytes < kLargeBitmapBytes) return QImage(width, height, QImage::Format_RGB32);
    const size_t length = (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    void* block = MapLargeBitmap(length);
    if (!block) return QImage(width, height, QImage::Format_RGB32);
    return QImage(static_cast<uchar*>(block), width, height, (qsizetype)stride, QImage::Format_RGB32,
                  UnmapLargeBitmap, new LargeMapping{block, length});
}

HBITMAP MakeBitmap(int width, int height, int bitsPerPixel)
{
    if (width < 0 || height < 0 || (long long)width * height > kMaxPixels) return nullptr;
    if (width == 0 || height == 0) { width = height = 1; bitsPerPixel = 1; }
    auto b = std::make_unique<gdi::Bitmap>();
    b->image = NewImage(width, height);
    if (b->image.isNull()) return nullptr;
    b->image.fill(bitsPerPixel == 1 ? 0xff000000u : 0xff000000u);
    // The toolkit's fill may leave the wide vector registers in use, which
    // would slow the arithmetic of the drawing that follows.
    ClearUpperVectorState();
    b->bitsPerPixel = bitsPerPixel == 1 ? 1 : 32;
    return (HBITMAP)gdi::Register(std::move(b));
}

}  // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    if (planes != 1) return nullptr;
    HBITMAP h = MakeBitmap(width, height, (int)bitsPerPixel);
    gdi::Bitmap* b = gdi::AsBitmap(h);
    if (!b || !bits) return h;
    // Device-dependent rows: 1-bit rows padded to 16 bits (a set bit is
    // white), 32-bit rows as blue, green, red, unused.
    const auto* src = static_cast<const unsigned char*>(bits);
    if (b->monochrome()) {
        size_t stride = ((size_t)width + 15) / 16 * 2;
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            for (int x = 0; x < width; ++x)
                row[x] = (src[y * stride + (x >> 3)] & (0x80 >> (x & 7))) ? 0xffffffffu : 0xff000000u;
        }
    } else if (bitsPerPixel == 32) {
        for (int y = 0; y < height; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(b->image.scanLine(y));
            const unsigned char* s = src + (size_t)y * width * 4;
            for (int x = 0; x < width; ++x) row[x] = qRgb(s[4 * x + 2], s[4 * x + 1], s[4 * x]);
        }
    }
    return h;
}

HBITMAP CreateCompatibleBitmap(HDC h, int width, int height)
{
    // A memory context gives bitmaps like the one selected into it (a new
    // context's is monochrome); other contexts give colour bitmaps.
    gdi::Dc* dc = gdi::LookupDc(h);
    int bpp = dc && dc->monochrome() ? 1 : 32;
    return MakeBitmap(width, height, bpp);
}

HBITMAP CreateDIBitmap(HDC h, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage)
{
    if (!header || header->biWidth < 0) return nullptr;
    LONG height = header->biHeight < 0 ? -header->biHeight : header->biHeight;
    HBITMAP hb = CreateCompatibleBitmap(h, header->biWidth, height);
    if (hb && (init & CBM_INIT) && bits && info) SetDIBits(h, hb, 0, (UINT)height, bits, info, usage);
    return hb;
}

BITMAPINFO TopDownBitmapInfo(int width, int height, WORD bitCount)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HBITMAP CreateDIBSection(HDC h, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD)
{
    if (bits) *bits = nullptr;
    if (!info) return nullptr;
    const BITMAPINFOHEADER& hd = info->bmiHeader;
    if (hd.biSize < sizeof(BITMAPINFOHEADER) || hd.biSize > 1024 || hd.biWidth <= 0 || hd.biHeight == 0 ||
        hd.biHeight < -(1 << 16) || hd.biHeight > (1 << 16) || hd.biWidth > (1 << 16))
        return nullptr;
    int height = hd.biHeight < 0 ? -hd.biHeight : hd.biHeight;
    if ((long long)hd.biWidth * height > kMaxPixels) return nullptr;
    auto b = std::make_unique<gdi::Bitmap>();
    b->dibSection = true;
    b->bitsPerPixel = 32;  // draws in colour whatever the depth of its bits
    size_t infoSize = gdi::DibInfoSize(info);
    b->dibInfo.assign(reinterpret_cast<const unsigned char*>(info),
                      reinterpret_cast<const unsigned char*>(info) + infoSize);
    if (usage == DIB_PAL_COLORS && hd.biBitCount <= 8) {
        // Keep the colours the indexes stand for, as a colour table.
        gdi::Dc* dc = gdi::LookupDc(h);
        gdi::Palette* pal = dc ? gdi::AsPalette(dc->state.palette) : nullptr;
        auto* table = reinterpret_cast<RGBQUAD*>(b->dibInfo.data() + hd.biSize);
        DWORD n = (DWORD)((infoSize - hd.biSize) / 4);
        std::vector<WORD> indexes(n);
        std::memcpy(indexes.data(), reinterpret_cast<const unsigned char*>(info) + hd.biSize, n * 2);
        for (DWORD i = 0; i < n; ++i) {
            PALETTEENTRY e{0, 0, 0, 0};
            if (pal && indexes[i] < pal->entries.size()) e = pal->entries[indexes[i]];
            table[i] = RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0};
        }
    }
    if (hd.biBitCount <= 8) {
        std::vector<QRgb> colours;
        const auto* table = reinterpret_cast<const RGBQUAD*>(b->dibInfo.data() + hd.biSize);
        for (size_t i = 0; i < (infoSize - hd.biSize) / 4; ++i)
            colours.push_back(qRgb(table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue));
        b->indexed = std::make_shared<const gdi::IndexedColours>(std::move(colours), hd.biBitCount);
    }
    b->dibBits.assign(gdi::DibStride((int)hd.biWidth, hd.biBitCount) * (size_t)height, 0);
    const auto* stored = reinterpret_cast<const BITMAPINFO*>(b->dibInfo.data());
    b->image = gdi::ImageFromDib(stored, b->dibBits.data(), b->dibBits.size(), DIB_RGB_COLORS, nullptr);
    if (b->image.isNull()) return nullptr;
    if (bits) *bits = b->dibBits.data();
    HGDIOBJ handle = gdi::Register(std::move(b));
    DibSections().push_back(handle);
    return (HBITMAP)handle;
}

namespace gdi {

void SyncDibSection(gdi::Bitmap* b, bool toBits)
{
    if (!b || !b->dibSection) return;
    const auto* info = reinterpret_cast<const BITMAPINFO*>(b->dibInfo.data());
    if (toBits) {
        gdi::DibFromImage(b->image, info, b->dibBits.data(), 0, (UINT)b->image.height());
    } else {
        QImage img = gdi::ImageFromDib(info, b->dibBits.data(), b->dibBits.size(), DIB_RGB_COLORS, nullptr);
        if (!img.isNull() && img.size() == b->image.size()) b->image = img;
    }
}

}  // namespace gdi

BOOL GdiFlush()
{
    // Drawing on a DIB section goes to its image; its bits catch up here
    // and when it leaves its context.
    auto& list = DibSections();
    std::erase_if(list, [](HGDIOBJ h) { return gdi::AsBitmap(h) == nullptr; });
    for (HGDIOBJ h : list) {
        gdi::Bitmap* b = gdi::AsBitmap(h);
        if (b->selectedInto) gdi::SyncDibSection(b, true);
    }
    return TRUE;
}

LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits)
{
    gdi::Bitmap* b = gdi::AsBitmap(bitmap);
    if (!b || size <= 0 || !bits) return 0;
    const QImage& img = b->image;
    if (b->monochrome()) {
        size_t stride = ((size_t)img.width() + 15) / 16 * 2;
        auto* out = static_cast<unsigned char*>(bits);
        LONG written = 0;
        // 1 for a pixel that is not black, without a branch: its colour
        // plus 0xffffff carries into bit 24 unless the colour is 0.
        auto white = [](QRgb pixel) { return (unsigned)(((pixel & 0xffffff) + 0xffffff) >> 24); };
        const int width = img.width();
        for (int y = 0; y < img.height() && (LONG)((y + 1) * stride) <= size; ++y) {
            unsigned char* bytes = out + y * stride;
            std::memset(bytes, 0, stride);
            const QRgb* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            // Eight pixels make a byte: a large bitmap is read in one pass.
            int x = 0;
            for (; x + 8 <= width; x += 8) {
                const QRgb* p = row + x;
                bytes[x >> 3] = (unsigned char)(white(p[0]) << 7 | white(p[1]) << 6 | white(p[2]) << 5 |
                                                white(p[3]) << 4 | white(p[4]) << 3 | white(p[5]) << 2 |
                                                white(p[6]) << 1 | white(p[7]));
            }
            for (; x < width; ++x)
                bytes[x >> 3] |= (unsigned char)(white(row[x]) << (7 - (x & 7)));
            written += (LONG)stride;
        }
        return written;
    }
    size_t total = (size_t)img.width() * img.height() * 4;
    size_t n = std::min(total, (size_t)size);
    for (size_t i = 0; i < n / 4; ++i) {
        QRgb p = reinterpret_cast<const QRgb*>(img.constScanLine((int)(i / img.width())))[i % img.width()];
        auto* o = static_cast<unsigned char*>(bits) + 4 * i;
        o[0] = (unsigned char)qBlue(p);
        o[1] = (unsigned char)qGreen(p);
        o[2] = (unsigned char)qRed(p);
        o[3] = 0;
    }
    return (LONG)(n / 4 * 4);
}

int GetDIBits(HDC, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT)
{
    gdi::Bitmap* b = gdi::AsBitmap(bitmap);
    if (!b || !info || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    BITMAPINFOHEADER& h = info->bmiHeader;
    if (!bits && h.biBitCount == 0) {
        // Describe the bitmap.
        h.biWidth = b->image.width();
        h.biHeight = b->image.height();
        h.biPlanes = 1;
        h.biBitCount = (WORD)(b->monochrome() ? 1 : 32);
        h.biCompression = BI_RGB;
        h.biSizeImage = (DWORD)(gdi::DibStride(h.biWidth, h.biBitCount) * (size_t)h.biHeight);
        return b->image.height();
    }
    if (h.biWidth != b->image.width() || (h.biHeight != b->image.height() && -h.biHeight != b->image.height()))
        return 0;
    // Colour tables for the indexed depths: black and white, or a grey ramp.
    if (h.biBitCount <= 8 && h.biCompression == BI_RGB) {
        int n = 1 << h.biBitCount;
        for (int i = 0; i < n; ++i) {
            BYTE v = (BYTE)(i * 255 / (n - 1));
            info->bmiColors[i] = RGBQUAD{v, v, v, 0};
        }
        h.biClrUsed = 0;
    }
    if (!bits) return (int)std::min<UINT>(lines, (UINT)b->image.height());
    return gdi::DibFromImage(b->image, info, bits, start, lines);
}

namespace {

// The rows of the commonest DIBs a picture built in memory is written
// with, 32-bit colours and 1-bit masks of their own colour table, put
// straight into the bitmap's rows: the same pixels the general way gives
// through a converted image of the band, without the image. FALSE for any
// other kind, which the general way takes.
bool SetPlainDibRows(gdi::Bitmap& b, const BITMAPINFO* info, const void* bits, UINT start, UINT lines, UINT usage)
{
    const BITMAPINFOHEADER& hd = info->bmiHeader;
    if (usage != DIB_RGB_COLORS) return false;
    if (hd.biSize != sizeof(BITMAPINFOHEADER) || hd.biCompression != BI_RGB || hd.biPlanes != 1) return false;
    if (hd.biBitCount != 32 && !(hd.biBitCount == 1 && (hd.biClrUsed == 0 || hd.biClrUsed == 2))) return false;
    const int height = hd.biHeight < 0 ? -hd.biHeight : hd.biHeight;
    const int top = hd.biHeight < 0 ? (int)start : height - (int)start - (int)lines;
    const int width = std::min((int)hd.biWidth, b.image.width());
    const size_t stride = gdi::DibStride(hd.biWidth, hd.biBitCount);
    const bool monochrome = b.monochrome();
    QRgb table[2] = {0xff000000u, 0xff000000u};
    if (hd.biBitCount == 1) {
        const auto* q = reinterpret_cast<const unsigned char*>(info) + hd.biSize;  // blue, green, red, reserved
        for (int i = 0; i < 2; ++i) {
            table[i] = qRgb(q[4 * i + 2], q[4 * i + 1], q[4 * i]);
            if (monochrome) table[i] = gdi::MonoOf(table[i]);
        }
    }
    // A mask byte's eight pixels, looked up whole: masks of cells drawn
    // with gaps between them have few bytes of eight equal bits.
    QRgb expanded[256][8];
    if (hd.biBitCount == 1)
        for (int byte = 0; byte < 256; ++byte)
            for (int i = 0; i < 8; ++i) expanded[byte][i] = table[(byte >> (7 - i)) & 1];
    const auto* base = static_cast<const unsigned char*>(bits);
    for (int y = 0; y < (int)lines; ++y) {
        // Row y of the band, counted from the top of the bitmap.
        const int ty = top + y;
        if (ty < 0 || ty >= b.image.height()) continue;
        const unsigned char* src = base + stride * (size_t)(hd.biHeight < 0 ? y : (int)lines - 1 - y);
        QRgb* dst = reinterpret_cast<QRgb*>(b.image.scanLine(ty));
        if (hd.biBitCount == 1) {
            int x = 0;
            for (; x + 8 <= width; x += 8) std::memcpy(dst + x, expanded[src[x >> 3]], sizeof expanded[0]);
            for (; x < width; ++x) dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1];
        } else {
            for (int x = 0; x < width; ++x) {
                DWORD p;
                std::memcpy(&p, src + 4 * (size_t)x, 4);
                dst[x] = 0xff000000u | (p & 0xffffffu);
            }
            if (monochrome)
                for (int x = 0; x < width; ++x) dst[x] = gdi::MonoOf(dst[x]);
        }
    }
    return true;
}

}  // namespace

int SetDIBits(HDC h, HBITMAP bitmap, UINT start, UINT lines, const void* bits, const BITMAPINFO* info, UINT usage)
{
    gdi::Bitmap* b = gdi::AsBitmap(bitmap);
    if (!b || !bits || !info) return 0;
    gdi::Dc* dc = gdi::LookupDc(h);
    gdi::Palette* pal = dc ? gdi::AsPalette(dc->state.palette) : nullptr;
    const BITMAPINFOHEADER& hd = info->bmiHeader;
    int height = hd.biHeight < 0 ? -hd.biHeight : hd.biHeight;
    if (hd.biWidth <= 0 || height <= 0 || start >= (UINT)height) return 0;
    lines = std::min(lines, (UINT)height - start);
    if (SetPlainDibRows(*b, info, bits, start, lines, usage)) return (int)lines;
    // Read the given band as a DIB of its own and copy it into place.
    std::vector<unsigned char> band(gdi::DibInfoSize(info));
    std::memcpy(band.data(), info, band.size());
    auto* bandInfo = reinterpret_cast<BITMAPINFO*>(band.data());
    bandInfo->bmiHeader.biHeight = hd.biHeight < 0 ? -(LONG)lines : (LONG)lines;
    size_t stride = gdi::DibStride(hd.biWidth, hd.biBitCount);
    QImage img = gdi::ImageFromDib(bandInfo, bits, stride * lines, usage, pal);
    if (img.isNull()) return 0;
    int top = hd.biHeight < 0 ? (int)start : height - (int)start - (int)lines;
    const bool monochrome = b->monochrome();
    for (int y = 0; y < img.height(); ++y) {
        int ty = top + y;
        if (ty < 0 || ty >= b->image.height()) continue;
        QRgb* dst = reinterpret_cast<QRgb*>(b->image.scanLine(ty));
        const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int w = std::min(img.width(), b->image.width());
        if (monochrome)
            for (int x = 0; x < w; ++x) dst[x] = gdi::MonoOf(src[x]);
        else
            std::memcpy(dst, src, (size_t)std::max(w, 0) * sizeof(QRgb));
    }
    return (int)lines;
}

HBITMAP LoadBitmap(HINSTANCE, LPCSTR name)
{
    if (!IS_INTRESOURCE(name)) return nullptr;  // the program names its bitmaps by id
    const BitmapResource* res = FindBitmapResource((unsigned)(UINT_PTR)name);
    if (!res) return nullptr;
    bool mono = false;
    QImage img = gdi::ImageFromBmpFile(res->data, res->size, &mono);
    if (img.isNull()) return nullptr;
    auto b = std::make_unique<gdi::Bitmap>();
    b->image = img;
    b->bitsPerPixel = mono ? 1 : 32;
    return (HBITMAP)gdi::Register(std::move(b));
}
