// Drawing the symbols of the set: cross-stitch pictures stretched from a
// one-bit DIB, french-knot pictures sampled pixel by pixel, and backstitch
// dash patterns plotted along a line.
#include "palette/symbol_set.h"

#include "platform/gdi/gdi.h"
#include "printing/output_device.h"
#include "view/pixel_line_accumulator.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

// One shared header for every cross-stitch draw: no allocation per symbol.
struct OneBitInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};
// Shared by all calls, so each draw must set the size fields again: a shrunk symbol leaves its own
// width and height behind.
OneBitInfo g_info;

RGBQUAD Quad(COLORREF c)
{
    return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0};
}

// Picks the largest stored picture that is no larger than m; below 16 the smallest one has to
// serve. For example, 23 gives 16, 31 gives 24 and 63 gives 32.
int SourceSize(int m)
{
    if (m < 24)
        return 16;
    if (m < 32)
        return 24;
    if (m < 64)
        return 32;
    return 64;
}

// Row bytes of a one-bit bitmap: rows padded to four bytes.
int OneBitRowBytes(int width)
{
    return (width + 31) / 32 * 4;
}

// Shrinks a size x size one-bit picture to width x height by setting each
// target pixel whose block of source pixels holds any ink. Sampling one
// pixel of each block loses all the ink of many symbols in a quarter of a
// small cell, so a stitched quarter would show as an empty one. Both
// pictures hold their rows bottom row first.
const BYTE* ShrinkKeepingInk(const BYTE* bits, int size, int width, int height)
{
    // The buffer lives on between calls, so the returned pointer is good only until the next call.
    static std::vector<BYTE> shrunk;
    const int sourceRow = OneBitRowBytes(size), targetRow = OneBitRowBytes(width);
    shrunk.assign((size_t)targetRow * (size_t)height, 0);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            bool ink = false;
            // Each block ends where the next one starts: with size 16 and width 6, target pixel 1
            // covers source columns 2 to 4. A target no larger than the source leaves no block
            // empty.
            for (int y = j * size / height; !ink && y < (j + 1) * size / height; ++y)
                for (int x = i * size / width; !ink && x < (i + 1) * size / width; ++x)
                    ink = bits[y * sourceRow + x / 8] & (0x80 >> (x % 8));
            if (ink)
                shrunk[(size_t)j * targetRow + i / 8] |= (BYTE)(0x80 >> (i % 8));
        }
    return shrunk.data();
}

} // namespace

// Paints the whole cell, ink and background, from a one-bit DIB with those two colours. A negative
// width or height mirrors the picture in StretchDIBits, so the size is chosen by absolute values.
void CSymbolSet::DrawCrossStitchSymbol(HDC dc, int id, int x, int y, int width, int height, COLORREF background,
                                       COLORREF ink)
{
    CStitchSymbol* symbol = GetCrossStitchSymbol(id);
    if (!symbol)
        return;
    int m = std::max(std::abs(width), std::abs(height));
    int size = SourceSize(m);
    BITMAPINFOHEADER& h = g_info.header;
    h.biSize = 40;
    h.biWidth = size;
    h.biHeight = size;
    h.biPlanes = 1;
    h.biBitCount = 1;
    h.biCompression = BI_RGB;
    h.biSizeImage = (DWORD)CStitchSymbol::GetBitsSize(size);
    h.biXPelsPerMeter = 100;
    h.biYPelsPerMeter = 100;
    h.biClrUsed = 2;
    h.biClrImportant = 2;
    g_info.colours[0] = Quad(background);
    g_info.colours[1] = Quad(ink);
    const BYTE* bits = symbol->GetBits(size);
    int sourceWidth = size, sourceHeight = size;
    // From 16 upwards SourceSize never exceeds m, so both sides can be below size only in cells
    // smaller than 16 each way. Other cells are left to StretchDIBits.
    if (width > 0 && height > 0 && width < size && height < size) {
        bits = ShrinkKeepingInk(bits, size, width, height);
        sourceWidth = h.biWidth = width;
        sourceHeight = h.biHeight = height;
        h.biSizeImage = (DWORD)(OneBitRowBytes(width) * height);
    }
    int old = ::SetStretchBltMode(dc, COLORONCOLOR);
    ::StretchDIBits(dc, x, y, width, height, 0, 0, sourceWidth, sourceHeight, bits,
                    reinterpret_cast<const BITMAPINFO*>(&g_info), DIB_RGB_COLORS, SRCCOPY);
    ::SetStretchBltMode(dc, old);
}

// Draws only the ink and leaves the background as it was. Each run of set bits in a row becomes
// one solid rectangle, instead of one call per pixel.
void CSymbolSet::DrawCrossStitchSymbolShapes(COutputDevice* device, int id, int x, int y, int width, int height,
                                             COLORREF ink)
{
    CStitchSymbol* symbol = GetCrossStitchSymbol(id);
    if (!symbol || !device || width <= 0 || height <= 0)
        return;
    const int size = SourceSize(std::max(width, height));
    const BYTE* bits = symbol->GetBits(size);
    const int rowBytes = OneBitRowBytes(size);
    auto set = [&](int row, int column) { return (bits[row * rowBytes + column / 8] & (0x80 >> (column % 8))) != 0; };
    // Neighbouring rows share a rounded edge, so they neither overlap nor leave gaps. With 32 rows
    // at height 40, row 0 covers 38 to 40 below y and row 1 covers 37 to 38.
    for (int row = 0; row < size; ++row) {
        // Rows are stored bottom row first.
        const int top = y + (size - 1 - row) * height / size, bottom = y + (size - row) * height / size;
        if (bottom <= top)
            continue;
        for (int column = 0; column < size;) {
            if (!set(row, column)) {
                ++column;
                continue;
            }
            const int start = column;
            while (column < size && set(row, column))
                ++column;
            const RECT run{x + start * width / size, top, x + column * width / size, bottom};
            if (run.right > run.left)
                device->FillSolidRect(&run, ink);
        }
    }
}

void CSymbolSet::DrawFrenchKnotPixels(HDC dc, int id, int x, int y, int size, COLORREF ink, COLORREF background,
                                      BOOL drawBackground)
{
    SampleFrenchKnot(dc, id, x, y, size, size, ink, background, drawBackground);
}

void CSymbolSet::DrawFrenchKnotPixels(HDC dc, int id, int x, int y, int size, COLORREF ink)
{
    SampleFrenchKnot(dc, id, x, y, size, size, ink, 0, FALSE);
}

void CSymbolSet::DrawFrenchKnotPixelsInRect(HDC dc, int id, int x, int y, int width, int height, COLORREF ink)
{
    SampleFrenchKnot(dc, id, x, y, width, height, ink, 0, FALSE);
}

// Each target pixel takes the one picture pixel its scaled position falls on, from 64 rows of 8
// bytes, top row first. At width 21, i = 10 reads column 30, which is mask 0x02 of byte 3.
void CSymbolSet::SampleFrenchKnot(HDC dc, int id, int x, int y, int width, int height, COLORREF ink,
                                  COLORREF background, BOOL drawBackground)
{
    CStitchSymbol* symbol = GetFrenchKnotSymbol(id);
    if (!symbol || width <= 0 || height <= 0)
        return;
    const BYTE* bits = symbol->GetBits64();
    for (int j = 0; j < height; ++j) {
        int row = j * 64 / height;
        for (int i = 0; i < width; ++i) {
            int column = i * 64 / width;
            bool set = bits[row * 8 + column / 8] & (0x80 >> (column % 8));
            if (set)
                ::SetPixel(dc, x + i, y + j, ink);
            else if (drawBackground)
                ::SetPixel(dc, x + i, y + j, background);
        }
    }
}

// Draws the line as width parallel rows of pixels, each reading its own bit of a 128-step pattern
// that repeats every repeatLength units. With restart FALSE the pattern goes on from the position
// the symbol kept from its last line, so joined lines must be drawn in order.
void CSymbolSet::DrawBackstitchSymbolLine(COutputDevice* device, POINT from, POINT to, int repeatLength,
                                          COLORREF colour, int width, int id, BOOL restart)
{
    if (from.x == to.x && from.y == to.y)
        return;
    CLineSymbol* symbol = GetBackstitchSymbol(id);
    if (!symbol)
        return;
    int length = repeatLength < 1 ? 1 : repeatLength;
    if (width < 1)
        width = 1;
    const BYTE* pattern = symbol->GetPattern();
    int start = restart ? 0 : symbol->GetRunPosition();
    int dx = to.x - from.x;
    int dy = to.y - from.y;
    int adx = std::abs(dx);
    int ady = std::abs(dy);
    int major = std::max(adx, ady);
    // Turns one step along the longer axis into distance along the line, about 1.41 on a diagonal.
    // The points differ, so major is at least 1.
    double scale = std::hypot((double)dx, (double)dy) / major;
    int half = (width - 1) / 2;
    for (int f = -half; f <= width - 1 - half; ++f) {
        // Spreads the rows over the 8 pattern bits: width 5 gives f from -2 to 2 and bits 0, 1, 3,
        // 4 and 6.
        int bit = ((f + half) * 8) / width;
        BYTE mask = (BYTE)(1 << bit);
        bool across = adx > ady;
        // Offsets the pattern in each row by the slope: for dx 10 and dy 5, row f = 2 gets -1, and
        // level or upright lines get 0. The divisor is the longer side, so it cannot be 0.
        int shift = across ? -f * ady / adx : -f * adx / ady;
        CPixelLineAccumulator run(device, colour, 1);
        bool drew = false;
        int last = 0;
        auto inked = [&](int p) {
            // With length 32, p = 10 gives step 40. A negative shift can make p negative and %
            // keeps the sign, so p = -1 gives -4, which wraps to 124.
            long k = ((long)p * 128 / length) % 128;
            if (k < 0)
                k += 128;
            return (pattern[k] & mask) != 0;
        };
        if (across) {
            int x0 = std::max(0, (int)std::min(from.x, to.x));
            int x1 = std::max(from.x, to.x);
            for (int x = x0; x < x1; ++x) {
                int p = (int)std::trunc(start + shift + (x - x0) * scale);
                int y = (x - from.x) * dy / dx + from.y + f;
                run.Plot(x, y, inked(p));
                last = p;
                drew = true;
            }
        } else {
            int y0 = std::min(from.y, to.y);
            int y1 = std::max(from.y, to.y);
            for (int y = y0; y < y1; ++y) {
                int p = (int)std::trunc(start + shift + (y - y0) * scale);
                int x = (y - from.y) * dx / dy + from.x + f;
                run.Plot(x, y, inked(p));
                last = p + 1;
                drew = true;
            }
        }
        run.Finish();
        // start was read before the loop, so all rows begin at the same phase although each one
        // stores a position. A row that plotted nothing stores start unchanged.
        symbol->SetRunPosition(drew ? last - shift : start);
    }
}
