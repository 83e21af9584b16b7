// Device-independent bitmaps: reading their pixels into images and
// writing images back as DIB rows. Headers and sizes come from files, so
// every count is checked before use.
#include <bit>
#include <cstring>
#include <limits>

#include "platform/gdi/internal/gdi_data.h"

namespace gdi {

namespace {

// Converts between packed DIB rows and 32-bit QImages. Layout checks a header and turns it into a
// DibLayout, which both directions then use for row size, row order, channel masks and colour
// table. ImageFromBmpFile unwraps a file, checks that its tables fit and passes the rest to
// ImageFromDib; DibFromImage goes the other way, matching colours to the table for low bit depths.
// Layout cannot know how much memory lies behind the header, so its callers must ensure that the
// header, masks and colour table are readable.
constexpr long kMaxSide = 1 << 16;
// The limit is inclusive: 8192 by 8192 is exactly 1 << 26 and passes, while two sides at kMaxSide
// each pass their own check but fail this one.
constexpr long long kMaxPixels = 1LL << 26;  // 256 MB of pixels at most from any header

struct DibLayout {
    int width = 0, height = 0;
    bool bottomUp = true;
    int bitCount = 0;
    // Bytes per row, padding included.
    size_t stride = 0;
    int colours = 0;  // entries of the colour table
    DWORD masks[3] = {0, 0, 0};
    // Points into the caller's BITMAPINFO, so a layout must not outlive it.
    const unsigned char* table = nullptr;
};

int Shift(DWORD mask)
{
    int s = 0;
    // A zero mask would never end the loop below.
    if (!mask) return 0;
    while (!(mask & 1)) { mask >>= 1; ++s; }
    return s;
}

int Bits(DWORD mask)
{
    int n = 0;
    for (; mask; mask >>= 1) n += (int)(mask & 1);
    return n;
}

// Extracts one channel and scales it to 0..255. With mask 0x7c00 the shift is 10 and the width 5
// bits, so a field of 31 becomes 255 and 16 becomes 16 * 255 / 31 = 131. Fields of 8 bits or more
// keep their top 8 bits.
int Channel(DWORD pixel, DWORD mask)
{
    if (!mask) return 0;
    DWORD v = (pixel & mask) >> Shift(mask);
    int bits = Bits(mask);
    if (bits >= 8) return (int)(v >> (bits - 8));
    return (int)((v * 255) / ((1u << bits) - 1));
}

// Fills out from the header and returns false for anything unsupported, in which case out may be
// partly filled and must not be used.
bool Layout(const BITMAPINFO* info, DibLayout* out)
{
    if (!info) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > 1024) return false;
    // These bounds come before the height is negated, so the negation below cannot overflow.
    if (h.biWidth <= 0 || h.biWidth > kMaxSide || h.biHeight == 0 || h.biHeight < -kMaxSide ||
        h.biHeight > kMaxSide)
        return false;
    out->width = (int)h.biWidth;
    out->height = h.biHeight < 0 ? (int)-h.biHeight : (int)h.biHeight;
    // Widened first, because 65536 * 65536 does not fit in an int.
    if ((long long)out->width * out->height > kMaxPixels) return false;
    // A positive height means the first stored row is the bottom one; a negative height means
    // top-down.
    out->bottomUp = h.biHeight > 0;
    out->bitCount = h.biBitCount;
    switch (h.biBitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return false;
    }
    // Compressed data is refused; bit fields are accepted for 16 and 32 bits alone.
    if (h.biCompression != BI_RGB && !(h.biCompression == BI_BITFIELDS && (h.biBitCount == 16 || h.biBitCount == 32)))
        return false;
    out->stride = DibStride(out->width, out->bitCount);
    const unsigned char* after = reinterpret_cast<const unsigned char*>(info) + h.biSize;
    if (h.biCompression == BI_BITFIELDS) {
        // The masks follow a plain header; larger headers hold them inside,
        // which takes a header of at least the masks' own end. Between the
        // two the header holds part of them: refused rather than read past.
        constexpr size_t kMasksEnd = sizeof(BITMAPINFOHEADER) + sizeof out->masks;
        if (h.biSize != sizeof(BITMAPINFOHEADER) && h.biSize < kMasksEnd) return false;
        const unsigned char* m = h.biSize == sizeof(BITMAPINFOHEADER)
                                     ? after
                                     : reinterpret_cast<const unsigned char*>(info) + sizeof(BITMAPINFOHEADER);
        std::memcpy(out->masks, m, sizeof out->masks);
        // Masks stored after the header push the colour table 12 bytes further on.
        if (h.biSize == sizeof(BITMAPINFOHEADER)) after += sizeof out->masks;
    } else if (h.biBitCount == 16) {
        // Without explicit masks, 16-bit pixels are 5-5-5.
        out->masks[0] = 0x7c00; out->masks[1] = 0x03e0; out->masks[2] = 0x001f;
    } else if (h.biBitCount == 32) {
        out->masks[0] = 0xff0000; out->masks[1] = 0xff00; out->masks[2] = 0xff;
    }
    if (h.biBitCount <= 8) {
        int max = 1 << h.biBitCount;
        // A count of zero means a full table. Larger counts are clamped, so 300 at 8 bits becomes
        // 256 and the 256-entry arrays in the conversions cannot overflow.
        out->colours = h.biClrUsed ? (int)std::min<DWORD>(h.biClrUsed, (DWORD)max) : max;
    }
    out->table = after;
    return true;
}

}  // namespace

// Bytes taken by header, trailing masks and colour table, counted at 4 bytes an entry. A 40-byte
// header at 8 bits with biClrUsed 0 gives 40 + 4 * 256 = 1064. The header is neither validated nor
// checked for null here, and the arithmetic must stay in step with Layout.
size_t DibInfoSize(const BITMAPINFO* info)
{
    const BITMAPINFOHEADER& h = info->bmiHeader;
    size_t n = h.biSize;
    if (h.biCompression == BI_BITFIELDS && h.biSize == sizeof(BITMAPINFOHEADER)) n += 12;
    if (h.biBitCount <= 8) {
        DWORD max = 1u << h.biBitCount;
        n += 4 * (h.biClrUsed ? std::min(h.biClrUsed, max) : max);
    }
    return n;
}

size_t DibStride(int width, int bitCount)
{
    // Rounds rows up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which makes 3 words
    // or 12 bytes. The casts keep the product out of int range limits.
    return ((size_t)width * (size_t)bitCount + 31) / 32 * 4;
}

// Returns a null image when the header is refused or bits holds fewer than height full rows. The
// monochrome flag is written once those checks pass, so callers should set a default beforehand.
QImage ImageFromDib(const BITMAPINFO* info, const void* bits, size_t bitsSize, UINT usage, const Palette* palette,
                    bool* monochrome)
{
    DibLayout d;
    if (!bits || !Layout(info, &d)) return QImage();
    // Dividing instead of multiplying keeps the comparison free of overflow.
    if (d.stride != 0 && bitsSize / d.stride < (size_t)d.height) return QImage();
    // The colour table as RGB values.
    QRgb table[256];
    // Pixels may index past a short colour table; prefilling makes them opaque black instead of
    // uninitialised memory.
    for (int i = 0; i < 256; ++i) table[i] = 0xff000000u;
    for (int i = 0; i < d.colours; ++i) {
        if (usage == DIB_PAL_COLORS) {
            // In this mode the table holds 16-bit indices into the palette. An index with no
            // matching entry leaves the black set above.
            WORD index;
            std::memcpy(&index, d.table + 2 * i, 2);
            if (palette && index < palette->entries.size()) {
                const PALETTEENTRY& e = palette->entries[index];
                table[i] = qRgb(e.peRed, e.peGreen, e.peBlue);
            }
        } else {
            const unsigned char* q = d.table + 4 * i;  // blue, green, red, reserved
            table[i] = qRgb(q[2], q[1], q[0]);
        }
    }
    if (monochrome) *monochrome = d.bitCount == 1;
    QImage img(d.width, d.height, QImage::Format_RGB32);
    if (img.isNull()) return img;
    const auto* base = static_cast<const unsigned char*>(bits);
    // The common channel order can be copied word by word, avoiding three Channel calls for each
    // pixel.
    const bool plain32 = d.bitCount == 32 && d.masks[0] == 0xff0000 && d.masks[1] == 0xff00 && d.masks[2] == 0xff;
    for (int r = 0; r < d.height; ++r) {
        const unsigned char* src = base + (size_t)r * d.stride;
        QRgb* dst = reinterpret_cast<QRgb*>(img.scanLine(d.bottomUp ? d.height - 1 - r : r));
        switch (d.bitCount) {
        case 1:
            // The leftmost pixel is the highest bit. For x = 10 this reads byte 1 and shifts by 5.
            for (int x = 0; x < d.width; ++x) dst[x] = table[(src[x >> 3] >> (7 - (x & 7))) & 1];
            break;
        case 4:
            // Even pixels sit in the high half of the byte, odd ones in the low half.
            for (int x = 0; x < d.width; ++x) dst[x] = table[(src[x >> 1] >> ((x & 1) ? 0 : 4)) & 15];
            break;
        case 8:
            for (int x = 0; x < d.width; ++x) dst[x] = table[src[x]];
            break;
        case 16:
            for (int x = 0; x < d.width; ++x) {
                DWORD p = (DWORD)src[2 * x] | ((DWORD)src[2 * x + 1] << 8);
                dst[x] = qRgb(Channel(p, d.masks[0]), Channel(p, d.masks[1]), Channel(p, d.masks[2]));
            }
            break;
        case 24:
            for (int x = 0; x < d.width; ++x) dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
            break;
        case 32:
            if (plain32) {
                // Blue, green, red, unused in memory: the low three bytes of
                // a little-endian word, as qRgb would put them.
                static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "DIB pixels are read as little-endian words");
                for (int x = 0; x < d.width; ++x) {
                    DWORD p;
                    std::memcpy(&p, src + 4 * x, 4);
                    // The fourth source byte is unused, so it is masked off and alpha is set to
                    // opaque.
                    dst[x] = 0xff000000u | (p & 0xffffffu);
                }
            } else {
                for (int x = 0; x < d.width; ++x) {
                    DWORD p;
                    std::memcpy(&p, src + 4 * x, 4);
                    dst[x] = qRgb(Channel(p, d.masks[0]), Channel(p, d.masks[1]), Channel(p, d.masks[2]));
                }
            }
            break;
        }
    }
    return img;
}

// Finds the table entry with the smallest squared RGB distance. The strict comparison lets the
// lowest index win a tie, and an empty table gives 0.
int NearestIndex(const QRgb* table, int n, QRgb c)
{
    int best = 0;
    long bestDist = std::numeric_limits<long>::max();
    for (int i = 0; i < n; ++i) {
        long dr = qRed(table[i]) - qRed(c), dg = qGreen(table[i]) - qGreen(c), db = qBlue(table[i]) - qBlue(c);
        long dist = dr * dr + dg * dg + db * db;
        if (dist < bestDist) { bestDist = dist; best = i; }
    }
    return best;
}

// Writes up to rows DIB rows starting at firstRow and returns how many were taken from the image.
// Output begins at bits itself, not at the offset of firstRow, so the buffer needs room for the
// requested rows only.
int DibFromImage(const QImage& image, const BITMAPINFO* info, void* bits, UINT firstRow, UINT rows)
{
    DibLayout d;
    if (!bits || !Layout(info, &d) || image.isNull()) return 0;
    if (firstRow >= (UINT)d.height) return 0;
    // The check above guarantees firstRow is below the height, so the unsigned subtraction cannot
    // wrap.
    rows = std::min(rows, (UINT)d.height - firstRow);
    QImage src = image.convertToFormat(QImage::Format_RGB32);
    QRgb table[256];
    for (int i = 0; i < d.colours; ++i) {
        const unsigned char* q = d.table + 4 * i;
        table[i] = qRgb(q[2], q[1], q[0]);
    }
    auto* base = static_cast<unsigned char*>(bits);
    int written = 0;
    for (UINT i = 0; i < rows; ++i) {
        int dibRow = (int)(firstRow + i);
        // The DIB's height, not the image's, decides the flip: a bottom-up DIB of 10 rows takes
        // row 0 from image row 9. If the image has just 8 rows, that DIB row is zeroed and not
        // counted.
        int imgRow = d.bottomUp ? d.height - 1 - dibRow : dibRow;
        unsigned char* dst = base + (size_t)i * d.stride;
        const int w = imgRow < 0 || imgRow >= src.height() ? 0 : std::min(d.width, src.width());
        // A 32-bit row the image fills is written whole below.
        if (d.bitCount != 32 || (size_t)w * 4 != d.stride) std::memset(dst, 0, d.stride);
        if (imgRow < 0 || imgRow >= src.height()) continue;
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(imgRow));
        if (d.bitCount == 32) {
            // Blue, green, red and a zero byte: the pixel's low three
            // bytes as the row's little-endian word.
            static_assert(std::endian::native == std::endian::little, "32-bit rows are copied as words");
            for (int x = 0; x < w; ++x) {
                const DWORD p = s[x] & 0xffffffu;
                std::memcpy(dst + 4 * (size_t)x, &p, 4);
            }
            ++written;
            continue;
        }
        for (int x = 0; x < w; ++x) {
            QRgb c = s[x];
            switch (d.bitCount) {
            case 1:
                if (NearestIndex(table, d.colours, c)) dst[x >> 3] |= (unsigned char)(0x80 >> (x & 7));
                break;
            case 4: dst[x >> 1] |= (unsigned char)(NearestIndex(table, d.colours, c) << ((x & 1) ? 0 : 4)); break;
            case 8: dst[x] = (unsigned char)NearestIndex(table, d.colours, c); break;
            case 16: {
                WORD p = (WORD)(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                dst[2 * x] = (unsigned char)(p & 0xff);
                dst[2 * x + 1] = (unsigned char)(p >> 8);
                break;
            }
            case 24:
                dst[3 * x] = (unsigned char)qBlue(c);
                dst[3 * x + 1] = (unsigned char)qGreen(c);
                dst[3 * x + 2] = (unsigned char)qRed(c);
                break;
            case 32:
                dst[4 * x] = (unsigned char)qBlue(c);
                dst[4 * x + 1] = (unsigned char)qGreen(c);
                dst[4 * x + 2] = (unsigned char)qRed(c);
                dst[4 * x + 3] = 0;
                break;
            }
        }
        ++written;
    }
    return written;
}

QImage ImageFromBmpFile(const unsigned char* data, size_t size, bool* monochrome)
{
    if (!data || size < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)) return QImage();
    BITMAPFILEHEADER fh;
    std::memcpy(&fh, data, sizeof fh);
    // 0x4d42 is the BM signature read as a little-endian word. The lower bound on bfOffBits keeps
    // the subtraction below from wrapping, and the upper one keeps the copy within the data.
    if (fh.bfType != 0x4d42 || fh.bfOffBits > size || fh.bfOffBits < sizeof fh + sizeof(BITMAPINFOHEADER))
        return QImage();
    // The header and colour table must fit before the pixels.
    const size_t infoSize = fh.bfOffBits - sizeof fh;
    // The copy is padded with zeros to cover a BITMAPINFO plus three masks, so Layout can read its
    // fields and masks even when the file leaves just 40 bytes before the pixels.
    std::vector<unsigned char> info(std::max(infoSize, sizeof(BITMAPINFO) + 3 * sizeof(DWORD)), 0);
    std::memcpy(info.data(), data + sizeof fh, infoSize);
    const auto* bi = reinterpret_cast<const BITMAPINFO*>(info.data());
    DibLayout d;
    if (!Layout(bi, &d)) return QImage();
    size_t tableEnd = (size_t)(d.table - info.data()) + (size_t)d.colours * 4;
    // Refuses tables that would run into the pixels or past the copy. A 40-byte header with bit
    // fields and nothing after it puts the table at 52, beyond an infoSize of 40.
    if (tableEnd > infoSize) return QImage();
    // Only the bytes after bfOffBits are offered as pixels, and ImageFromDib rejects the file if
    // they fall short of the full rows.
    return ImageFromDib(bi, data + fh.bfOffBits, size - fh.bfOffBits, DIB_RGB_COLORS, nullptr, monochrome);
}

}  // namespace gdi
