// A small picture drawn pixel by pixel in 0xRRGGBB colours, for the
// pictures the program draws in code (toolbar buttons, stitch diagrams),
// and the header of the 24-bit .bmp files they are stored as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class PixelCanvas {
public:
    PixelCanvas(int width, int height, uint32_t background);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Points outside the picture are left out.
    void Dot(int x, int y, uint32_t colour);
    void Line(int x0, int y0, int x1, int y1, uint32_t colour);
    // A line width pixels wide: a disc of that width along it.
    void WideLine(int x0, int y0, int x1, int y1, int width, uint32_t colour);
    // Inclusive corners.
    void Fill(int left, int top, int right, int bottom, uint32_t colour);
    void Box(int left, int top, int right, int bottom, uint32_t colour);
    // A filled disc, or only its ring: the pixels whose centre lies within
    // the radius (a ring keeps those within half a pixel of it).
    void Disc(int cx, int cy, int radius, uint32_t colour, bool ringOnly = false);
    // A letter or digit of 5 x 7 pixels from its top-left; letters in
    // upper case only, '?' too; nothing for other characters.
    void Glyph(char letter, int left, int top, uint32_t colour);
    uint32_t At(int x, int y) const { return m_pixels[(std::size_t)(y * m_width + x)]; }

    // The picture as the bytes of a 24-bit .bmp file.
    std::vector<unsigned char> EncodeBmp() const;

private:
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

// The file and information headers of a 24-bit .bmp file of width x height
// pixels, whose rows of imageBytes in all follow them bottom up.
void AppendBmpHeader(std::vector<unsigned char>& out, int width, int height, uint32_t imageBytes);
