// The picture an imaging control holds: rows of red, green and blue bytes,
// top row first, and the bits per pixel of what it was made from.
#pragma once

#include <cstdint>
#include <vector>

struct ImagingPicture {
    int width = 0;
    int height = 0;
    int bits = 24;
    std::vector<std::uint8_t> rgb;
};
