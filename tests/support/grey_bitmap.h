// A small Windows bitmap written byte by byte, for tests that need a
// picture file on disk.
#pragma once

#include <cstdint>
#include <string>

// 4 x 4 grey pixels, 24 bits a pixel (rows of 12 bytes need no padding):
// 14 bytes of file header, 40 of information header, 48 of pixels.
inline std::string FourByFourGreyBmp()
{
    const auto le = [](uint32_t v, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i)
            bytes += (char)((v >> (8 * i)) & 0xFF);
        return bytes;
    };
    return "BM" + le(102, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(4, 4) + le(4, 4) + le(1, 2) + le(24, 2) +
           le(0, 4) + le(48, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) + std::string(48, '\x80');
}

// width x height grey pixels, 24 bits a pixel, each row padded to four
// bytes as the format asks.
inline std::string GreyBmp(uint32_t width, uint32_t height)
{
    const auto le = [](uint32_t v, int n) {
        std::string bytes;
        for (int i = 0; i < n; ++i)
            bytes += (char)((v >> (8 * i)) & 0xFF);
        return bytes;
    };
    const uint32_t row = (width * 3 + 3) / 4 * 4, pixels = row * height;
    return "BM" + le(54 + pixels, 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(width, 4) + le(height, 4) + le(1, 2) +
           le(24, 2) + le(0, 4) + le(pixels, 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) +
           std::string(pixels, '\x80');
}
