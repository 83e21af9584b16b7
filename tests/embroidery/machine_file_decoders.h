// Readers of the machine file formats written for the tests from the
// published format tables, independent of the program's writers: each
// gives the moves it finds, the colour changes, the extents and whether
// the file ended as its format requires.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct DecodedMachineFile {
    bool valid = false;
    int stitches = 0;
    int jumps = 0;
    int trims = 0;       // moves that also cut the thread (counted in jumps)
    int colourChanges = 0;
    int zeroStitches = 0;  // stitches that do not move the needle
    int longestStitch = 0; // the larger axis of the longest stitch
    bool endRecord = false;
    int afterEnd = -1; // PES: the byte after the end mark
    int minX = 0, minY = 0, maxX = 0, maxY = 0; // of the positions reached
    int lastX = 0, lastY = 0;
    // DST and PES: every record in order, its kind ('J', 'S' or 'C'; PES
    // gives no 'C') and the position it reaches.
    struct Record {
        char kind;
        int x, y;
        bool operator==(const Record&) const = default;
    };
    std::vector<Record> records;
    std::vector<int> threads;                   // PES: the thread of each block
    std::string label;                          // PES: the PEC label
    int pecWidth = -1, pecHeight = -1;          // PES: the PEC stitch header's size
    int headerStitchCount = -1;                 // DST ST, PCS count
    int headerColourChanges = -1;               // DST CO

    void Reach(int x, int y)
    {
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        lastX = x;
        lastY = y;
    }
    void Stitch(int dx, int dy)
    {
        ++stitches;
        zeroStitches += dx == 0 && dy == 0;
        longestStitch = std::max({longestStitch, std::abs(dx), std::abs(dy)});
    }
    int SewnStitches() const { return stitches - zeroStitches; }
};

inline int DstField(const std::string& bytes, const char* label)
{
    const size_t at = bytes.find(label);
    if (at == std::string::npos || at > 125)
        return -1;
    return std::atoi(bytes.c_str() + at + std::strlen(label));
}

// DST: balanced ternary, the bit of each weight per axis.
inline DecodedMachineFile DecodeDst(const std::string& bytes)
{
    DecodedMachineFile file;
    if (bytes.size() < 512 || (bytes.size() - 512) % 3 != 0)
        return file;
    file.headerStitchCount = DstField(bytes, "ST:");
    file.headerColourChanges = DstField(bytes, "CO:");
    struct Bit {
        int byte, bit, dx, dy;
    };
    static const Bit kBits[] = {
        {0, 0, 1, 0},  {0, 1, -1, 0},  {0, 2, 9, 0},   {0, 3, -9, 0},  {0, 7, 0, 1},  {0, 6, 0, -1},
        {0, 5, 0, 9},  {0, 4, 0, -9},  {1, 0, 3, 0},   {1, 1, -3, 0},  {1, 2, 27, 0}, {1, 3, -27, 0},
        {1, 7, 0, 3},  {1, 6, 0, -3},  {1, 5, 0, 27},  {1, 4, 0, -27}, {2, 2, 81, 0}, {2, 3, -81, 0},
        {2, 5, 0, 81}, {2, 4, 0, -81},
    };
    int x = 0, y = 0;
    for (size_t at = 512; at + 3 <= bytes.size(); at += 3) {
        const uint8_t b[3] = {(uint8_t)bytes[at], (uint8_t)bytes[at + 1], (uint8_t)bytes[at + 2]};
        if (b[2] == 0xF3 && b[0] == 0 && b[1] == 0) {
            file.endRecord = at + 3 == bytes.size();
            break;
        }
        int dx = 0, dy = 0;
        for (const Bit& bit : kBits)
            if (b[bit.byte] & (1 << bit.bit)) {
                dx += bit.dx;
                dy += bit.dy;
            }
        char kind = 'S';
        if ((b[2] & 0xC0) == 0xC0)
            ++file.colourChanges, kind = 'C';
        else if (b[2] & 0x80)
            ++file.jumps, kind = 'J';
        else
            file.Stitch(dx, dy);
        x += dx;
        y += dy;
        file.Reach(x, y);
        file.records.push_back({kind, x, y});
    }
    file.valid = true;
    return file;
}

// EXP: two signed bytes per stitch; 0x80 0x01 a colour change, 0x80 0x04
// a jump, 0x80 0x80 a trim, each followed by two bytes. Any other byte
// after 0x80 is read as readers read it: a stitch by the two bytes after.
inline DecodedMachineFile DecodeExp(const std::string& bytes)
{
    DecodedMachineFile file;
    int x = 0, y = 0;
    size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const uint8_t a = (uint8_t)bytes[at], b = (uint8_t)bytes[at + 1];
        if (a == 0x80) {
            if (at + 4 > bytes.size())
                return file;
            const int dx = (int8_t)bytes[at + 2], dy = (int8_t)bytes[at + 3];
            at += 4;
            if (b == 0x01) {
                ++file.colourChanges;
                continue;
            }
            if (b == 0x04 || b == 0x80) {
                ++file.jumps;
                file.trims += b == 0x80;
            } else {
                file.Stitch(dx, dy);
            }
            x += dx;
            y += dy;
            file.Reach(x, y);
            continue;
        }
        x += (int8_t)a;
        y += (int8_t)b;
        file.Stitch((int8_t)a, (int8_t)b);
        file.Reach(x, y);
        at += 2;
    }
    file.valid = at == bytes.size();
    file.endRecord = file.valid;
    return file;
}

// PCS: 70-byte header with the stitch count at 68; 9-byte records of
// absolute 24-bit positions whose last byte is the kind: 0 a stitch, 4 a
// move, 3 a colour change. Read as a reader that takes records to the end
// of the file would: the closing bytes' first nine are one more record
// (endRecord says it moves nowhere new).
inline DecodedMachineFile DecodePcs(const std::string& bytes)
{
    DecodedMachineFile file;
    if (bytes.size() < 70 + 14 || (bytes.size() - 70 - 14) % 9 != 0 || (uint8_t)bytes[0] != 50 || bytes[1] != 3)
        return file;
    auto u8 = [&](size_t i) { return (int)(uint8_t)bytes[i]; };
    file.headerStitchCount = u8(68) | (u8(69) << 8);
    bool first = true;
    int x = 0, y = 0;
    for (size_t at = 70; at + 9 <= bytes.size(); at += 9) {
        const int kind = u8(at + 8);
        if (kind == 3) {
            ++file.colourChanges;
            continue;
        }
        const int nx = u8(at + 1) | (u8(at + 2) << 8) | (u8(at + 3) << 16);
        const int ny = u8(at + 5) | (u8(at + 6) << 8) | (u8(at + 7) << 16);
        if (first) {
            file.minX = file.maxX = nx;
            file.minY = file.maxY = ny;
            x = nx;
            y = ny;
            first = false;
        }
        if (at + 14 == bytes.size()) {
            // The closing record.
            file.endRecord = kind == 4 && nx == x && ny == y;
            break;
        }
        if (kind == 4)
            ++file.jumps;
        else
            file.Stitch(nx - x, ny - y);
        x = nx;
        y = ny;
        file.Reach(x, y);
    }
    file.valid = true;
    return file;
}

// The colours of the PEC thread numbers as the format's public tables give
// them (0xRRGGBB; 0 is no thread), as machines and other programs show a
// file's threads.
constexpr uint32_t kPecThreadColours[] = {
    0x000000, 0x0E1F7C, 0x0A55A3, 0x008777, 0x4B6BAF, 0xED171F, 0xD15C00, 0x913697,
    0xE49ACB, 0x915FAC, 0x9ED67D, 0xE8A900, 0xFEBA35, 0xFFFF00, 0x70BC1F, 0xBA9800,
    0xA8A8A8, 0x7D6F00, 0xFFFFB3, 0x4F5556, 0x000000, 0x0B3D91, 0x770176, 0x293133,
    0x2A1301, 0xF64A8A, 0xB27624, 0xFCBBC5, 0xFE370F, 0xF0F0F0, 0x6A1C8A, 0xA8DDC4,
    0x2584BB, 0xFEB343, 0xFFF36B, 0xD0A660, 0xD15400, 0x66BA49, 0x134A46, 0x878787,
    0xD8CCC6, 0x435607, 0xFDD9DE, 0xF993BC, 0x003822, 0xB2AFD4, 0x686AB0, 0xEFE3B9,
    0xF73866, 0xB54B64, 0x132B1A, 0xC70156, 0xFE9E32, 0xA8DEEB, 0x00673E, 0x4E2990,
    0x2F7E20, 0xFFCCCC, 0xFFD911, 0x095BA6, 0xF0F970, 0xE3F35B, 0xFF9900, 0xFFF08D,
    0xFFC8C8};

inline uint32_t PecThreadColour(int thread)
{
    return thread >= 0 && thread < (int)(sizeof kPecThreadColours / sizeof kPecThreadColours[0])
               ? kPecThreadColours[thread]
               : 0xFFFFFFFF;
}

// PES: the header points at the PEC section (label, colour count and
// threads in its 512-byte header), whose stitch data follows a 16-byte
// stitch header: 7-bit moves, or 12-bit moves led by a byte with its top
// bit set (0x10 in it marks a jump, 0x20 a trim; neither a long stitch),
// FE B0 and a thread for a colour change, FF at the end.
inline DecodedMachineFile DecodePes(const std::string& bytes)
{
    DecodedMachineFile file;
    if (bytes.size() < 97 || bytes.compare(0, 8, "#PES0001") != 0)
        return file;
    auto u8 = [&](size_t i) { return (int)(uint8_t)bytes[i]; };
    const size_t pec = (size_t)(u8(8) | (u8(9) << 8) | (u8(10) << 16) | (u8(11) << 24));
    if (pec + 512 + 16 > bytes.size() || bytes.compare(pec, 3, "LA:") != 0)
        return file;
    file.label = bytes.substr(pec + 3, 16);
    file.label.erase(file.label.find_last_not_of(' ') + 1);
    const int blocks = u8(pec + 48) + 1;
    for (int i = 0; i < blocks; ++i)
        file.threads.push_back(u8(pec + 49 + (size_t)i));
    file.pecWidth = u8(pec + 512 + 8) | (u8(pec + 512 + 9) << 8);
    file.pecHeight = u8(pec + 512 + 10) | (u8(pec + 512 + 11) << 8);
    size_t at = pec + 512 + 16;
    // Positions from the reader's origin, the design's top-left corner,
    // y growing downwards.
    int x = 0, y = 0;
    bool firstMove = true;
    auto coordinate = [&](int* flags) {
        const int a = u8(at++);
        if (a & 0x80) {
            const int b = u8(at++);
            int v = ((a & 0x0F) << 8) | b;
            if (v & 0x800)
                v -= 0x1000;
            *flags |= a & 0x30;
            return v;
        }
        return (a & 0x40) ? a - 0x80 : a;
    };
    while (at < bytes.size()) {
        if (u8(at) == 0xFF) {
            file.endRecord = true;
            if (at + 1 < bytes.size())
                file.afterEnd = u8(at + 1);
            break;
        }
        if (u8(at) == 0xFE && at + 2 < bytes.size() && u8(at + 1) == 0xB0) {
            ++file.colourChanges;
            at += 3;
            continue;
        }
        int flags = 0;
        const int dx = coordinate(&flags);
        if (at >= bytes.size())
            return file;
        const int dy = coordinate(&flags);
        x += dx;
        y += dy;
        if (firstMove) {
            // The extents are those of what the moves reach, the reader's
            // origin left out.
            file.minX = file.maxX = x;
            file.minY = file.maxY = y;
            firstMove = false;
        }
        if (dx == 0 && dy == 0 && flags)
            continue; // the padding around a colour change
        file.records.push_back({flags ? 'J' : 'S', x, y});
        file.Reach(x, y);
        if (flags) {
            ++file.jumps;
            file.trims += (flags & 0x20) != 0;
        } else {
            file.Stitch(dx, dy);
        }
    }
    file.valid = file.endRecord;
    return file;
}
