/*
 * Draws into an array of 0xRRGGBB pixels, row by row from the top, and packs it into an
 * uncompressed 24-bit bitmap. Each shape ends in Dot, the one place that writes a pixel and clips,
 * so shapes may run over the edges. Line is a WideLine of width 1, wider lines stamp discs along
 * the same path, and Box is four lines. EncodeBmp puts the header in front and then writes the
 * rows bottom up.
 */
#include "resources/pixel_canvas.h"

#include <cstdlib>

namespace {

// 5 x 7 letters, each row five bits from the left.
struct CanvasGlyph {
    char letter;
    uint8_t rows[7];
};
// Glyph takes the first match, so the order is free, but a second entry for a letter would not be
// reached.
constexpr CanvasGlyph kCanvasGlyphs[] = {
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'J', {0x07, 0x02, 0x02, 0x02, 0x02, 0x12, 0x0C}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}}, {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x11, 0x19, 0x15, 0x13, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'Q', {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D}}, {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}}, {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'X', {0x11, 0x11, 0x0A, 0x04, 0x0A, 0x11, 0x11}},
    {'Y', {0x11, 0x11, 0x0A, 0x04, 0x04, 0x04, 0x04}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'?', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04}},
};

// Lowest byte first: 0x112233 in 3 bytes gives 33 22 11. For a colour that is blue, green, red,
// the order a .bmp stores.
void PutLittleEndian(std::vector<unsigned char>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((unsigned char)((value >> (8 * i)) & 0xFF));
}

} // namespace

// A size of zero or less becomes 1, so there is always a pixel. The array is sized from the
// clamped members, which must stay declared before m_pixels.
PixelCanvas::PixelCanvas(int width, int height, uint32_t background)
    : m_width(width > 0 ? width : 1), m_height(height > 0 ? height : 1),
      m_pixels((std::size_t)m_width * (std::size_t)m_height, background)
{
}

void PixelCanvas::Dot(int x, int y, uint32_t colour)
{
    // The index alone would not do as a test: x equal to m_width would land on the first pixel of
    // the next row.
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_pixels[(std::size_t)(y * m_width + x)] = colour;
}

void PixelCanvas::Line(int x0, int y0, int x1, int y1, uint32_t colour)
{
    WideLine(x0, y0, x1, y1, 1, colour);
}

void PixelCanvas::WideLine(int x0, int y0, int x1, int y1, int width, uint32_t colour)
{
    // A disc of radius r is 2r + 1 across, so width 5 gives radius 2. The division rounds down: 4
    // draws like 3, and 2 like 1.
    const int radius = (width - 1) / 2;
    // Bresenham's method in whole numbers, with dy kept negative so that error balances both
    // directions. From (0,0) to (3,1), dx is 3, dy -1 and error starts at 2; the points are (0,0),
    // (1,0), (2,1), (3,1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // Radius 0 needs Dot, because Disc draws nothing for it.
        if (radius > 0)
            Disc(x0, y0, radius, colour);
        else
            Dot(x0, y0, colour);
        // Tested after drawing, so the end point is included and a line of no length still gives
        // one point.
        if (x0 == x1 && y0 == y1)
            break;
        // Taken once, before error changes, so both tests see the same value; when both pass, the
        // step is diagonal.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x0 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

// Reversed corners draw nothing here, while Box accepts them, as its lines run either way.
void PixelCanvas::Fill(int left, int top, int right, int bottom, uint32_t colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            Dot(x, y, colour);
}

void PixelCanvas::Box(int left, int top, int right, int bottom, uint32_t colour)
{
    Line(left, top, right, top, colour);
    Line(left, bottom, right, bottom, colour);
    Line(left, top, left, bottom, colour);
    Line(right, top, right, bottom, colour);
}

void PixelCanvas::Disc(int cx, int cy, int radius, uint32_t colour, bool ringOnly)
{
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Squared distances, scaled by 4 so that the half pixel stays whole. For radius 2,
            // inside means 4 * d2 <= 23, so d2 up to 5, which cuts off the corners at 8; inner
            // means 4 * d2 <= 7, so d2 up to 1, and a ring keeps 2 to 5.
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            const bool inside = 4 * d2 <= (2 * radius + 1) * (2 * radius + 1) - 2;
            const bool inner = 4 * d2 <= (2 * radius - 1) * (2 * radius - 1) - 2;
            if (inside && (!ringOnly || !inner))
                Dot(x, y, colour);
        }
    }
}

void PixelCanvas::Glyph(char letter, int left, int top, uint32_t colour)
{
    for (const CanvasGlyph& glyph : kCanvasGlyphs) {
        if (glyph.letter != letter)
            continue;
        // Column 0 tests bit 0x10 and column 4 bit 0x01. Clear bits write nothing, so the
        // background shows through.
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (glyph.rows[row] & (0x10 >> column))
                    Dot(left + column, top + row, colour);
        return;
    }
}

std::vector<unsigned char> PixelCanvas::EncodeBmp() const
{
    // Rows of a .bmp are padded to a multiple of 4 bytes: width 5 has 15 bytes, stored as 16.
    const uint32_t rowBytes = (uint32_t)((m_width * 3 + 3) & ~3);
    std::vector<unsigned char> out;
    out.reserve(54 + rowBytes * (uint32_t)m_height);
    AppendBmpHeader(out, m_width, m_height, rowBytes * (uint32_t)m_height);
    // The header's positive height means the bottom row comes first.
    for (int y = m_height - 1; y >= 0; --y) {
        for (int x = 0; x < m_width; ++x)
            PutLittleEndian(out, At(x, y), 3);
        for (int pad = m_width * 3; pad < (int)rowBytes; ++pad)
            out.push_back(0);
    }
    return out;
}

// Writes exactly 54 bytes, 14 for the file header and 40 for the information header; imageBytes
// must include the row padding.
void AppendBmpHeader(std::vector<unsigned char>& out, int width, int height, uint32_t imageBytes)
{
    out.push_back('B');
    out.push_back('M');
    PutLittleEndian(out, 54 + imageBytes, 4);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, 54, 4);
    PutLittleEndian(out, 40, 4);
    PutLittleEndian(out, (uint32_t)width, 4);
    PutLittleEndian(out, (uint32_t)height, 4);
    PutLittleEndian(out, 1, 2);
    PutLittleEndian(out, 24, 2);
    PutLittleEndian(out, 0, 4);
    PutLittleEndian(out, imageBytes, 4);
    // The last four fields, resolution and palette counts, may be zero; their 16 bytes complete
    // the 40.
    for (int i = 0; i < 4; ++i)
        PutLittleEndian(out, 0, 4);
}
