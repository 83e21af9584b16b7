// Metafiles (WMF) laid out by hand from the format: a placement header
// whose box is width x height units at 72 units an inch (so one unit is
// one pixel at ImageMagick's 72 dots an inch), the metafile header, the
// window set to the box, a solid red brush selected, the records given
// (each its function and parameter words) and the end record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

using MetafileRecord = std::vector<std::uint16_t>; // function, then parameters

inline std::vector<unsigned char> MetafileBytes(int width, int height, const std::vector<MetafileRecord>& records)
{
    std::vector<MetafileRecord> all = {
        {0x020B, 0, 0},                                            // window origin
        {0x020C, (std::uint16_t)height, (std::uint16_t)width},     // window extent
        {0x02FC, 0, 0x00FF, 0x0000, 0},                            // solid red brush
        {0x012D, 0},                                               // selected
    };
    all.insert(all.end(), records.begin(), records.end());
    all.push_back({0x0000});
    std::vector<unsigned char> out;
    auto word = [&out](std::uint32_t w) {
        out.push_back((unsigned char)(w & 0xFF));
        out.push_back((unsigned char)(w >> 8 & 0xFF));
    };
    // Placement: key, handle, box, units an inch, reserved, then the XOR of
    // the ten words before as its checksum.
    const std::uint16_t placement[10] = {0xCDD7, 0x9AC6, 0, 0, 0, (std::uint16_t)width, (std::uint16_t)height, 72, 0, 0};
    std::uint16_t checksum = 0;
    for (std::uint16_t w : placement) {
        word(w);
        checksum ^= w;
    }
    word(checksum);
    std::uint32_t totalWords = 9, largest = 0;
    for (const MetafileRecord& r : all) {
        totalWords += 2 + (std::uint32_t)r.size();
        largest = std::max<std::uint32_t>(largest, 2 + (std::uint32_t)r.size());
    }
    // Header: memory metafile, 9 words, version 3, size, one object, the
    // largest record, no parameters.
    for (std::uint32_t w : {1u, 9u, 0x0300u, totalWords & 0xFFFF, totalWords >> 16, 1u, largest & 0xFFFF,
                            largest >> 16, 0u})
        word(w);
    for (const MetafileRecord& r : all) {
        const std::uint32_t size = 2 + (std::uint32_t)r.size(); // the size word pair and function count
        word(size & 0xFFFF);
        word(size >> 16);
        for (std::uint16_t w : r)
            word(w);
    }
    return out;
}

// The rectangle record over left, top, right, bottom.
inline MetafileRecord MetafileRectangle(int left, int top, int right, int bottom)
{
    return {0x041B, (std::uint16_t)bottom, (std::uint16_t)right, (std::uint16_t)top, (std::uint16_t)left};
}
