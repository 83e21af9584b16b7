/*
 * Turns the strips of an open TIFF file into rows in the caller's buffer, by plain copying, by
 * PackBits or by Modified Huffman run lengths. Both compressed decoders pull their input through
 * StripBytes and work through the strip row by row, since nothing in such data tells where a later
 * row starts. The Huffman decoder finds its codes in two tables that turn the next 13 bits into a
 * run. All three move the position of the file's one handle, so each seeks before it reads. None
 * is told a strip's byte count; a compressed strip ends with the requested rows, a bad code or a
 * lack of input.
 */
#include "image/tiff_codecs.h"

#include "platform/base/files.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Buffered bytes of a strip, read on from its offset; -1 at the end.
class StripBytes {
public:
    explicit StripBytes(const TiffFile* file)
        : m_handle(file->handle)
    {
    }
    // Moves the shared handle but leaves the buffer alone, so it has to come before the first
    // Next. The limit keeps the cast from going negative where long has 32 bits.
    bool Start(std::uint32_t offset)
    {
        return offset <= 0x7FFFFFFF && crt_lseek(m_handle, (long)offset, CRT_SEEK_SET) == (long)offset;
    }
    int Next()
    {
        if (m_at >= m_filled) {
            int got = crt_read(m_handle, m_buffer, sizeof m_buffer);
            // A read error and the end of the file both leave the buffer empty, so callers get the
            // same -1 for either.
            m_filled = got > 0 ? got : 0;
            m_at = 0;
            if (m_filled == 0)
                return -1;
        }
        return m_buffer[m_at++];
    }

private:
    int m_handle;
    int m_at = 0;
    int m_filled = 0;
    BYTE m_buffer[16384];
};

// ---------------------------------------------------------------------------
// Modified Huffman code tables (ITU-T T.4): run length, code length, code.

struct RunCode {
    int run;
    int length;
    int code;
};

constexpr RunCode kWhiteCodes[] = {
    {0, 8, 0x35},    {1, 6, 0x07},    {2, 4, 0x07},    {3, 4, 0x08},    {4, 4, 0x0B},    {5, 4, 0x0C},
    {6, 4, 0x0E},    {7, 4, 0x0F},    {8, 5, 0x13},    {9, 5, 0x14},    {10, 5, 0x07},   {11, 5, 0x08},
    {12, 6, 0x08},   {13, 6, 0x03},   {14, 6, 0x34},   {15, 6, 0x35},   {16, 6, 0x2A},   {17, 6, 0x2B},
    {18, 7, 0x27},   {19, 7, 0x0C},   {20, 7, 0x08},   {21, 7, 0x17},   {22, 7, 0x03},   {23, 7, 0x04},
    {24, 7, 0x28},   {25, 7, 0x2B},   {26, 7, 0x13},   {27, 7, 0x24},   {28, 7, 0x18},   {29, 8, 0x02},
    {30, 8, 0x03},   {31, 8, 0x1A},   {32, 8, 0x1B},   {33, 8, 0x12},   {34, 8, 0x13},   {35, 8, 0x14},
    {36, 8, 0x15},   {37, 8, 0x16},   {38, 8, 0x17},   {39, 8, 0x28},   {40, 8, 0x29},   {41, 8, 0x2A},
    {42, 8, 0x2B},   {43, 8, 0x2C},   {44, 8, 0x2D},   {45, 8, 0x04},   {46, 8, 0x05},   {47, 8, 0x0A},
    {48, 8, 0x0B},   {49, 8, 0x52},   {50, 8, 0x53},   {51, 8, 0x54},   {52, 8, 0x55},   {53, 8, 0x24},
    {54, 8, 0x25},   {55, 8, 0x58},   {56, 8, 0x59},   {57, 8, 0x5A},   {58, 8, 0x5B},   {59, 8, 0x4A},
    {60, 8, 0x4B},   {61, 8, 0x32},   {62, 8, 0x33},   {63, 8, 0x34},   {64, 5, 0x1B},   {128, 5, 0x12},
    {192, 6, 0x17},  {256, 7, 0x37},  {320, 8, 0x36},  {384, 8, 0x37},  {448, 8, 0x64},  {512, 8, 0x65},
    {576, 8, 0x68},  {640, 8, 0x67},  {704, 9, 0xCC},  {768, 9, 0xCD},  {832, 9, 0xD2},  {896, 9, 0xD3},
    {960, 9, 0xD4},  {1024, 9, 0xD5}, {1088, 9, 0xD6}, {1152, 9, 0xD7}, {1216, 9, 0xD8}, {1280, 9, 0xD9},
    {1344, 9, 0xDA}, {1408, 9, 0xDB}, {1472, 9, 0x98}, {1536, 9, 0x99}, {1600, 9, 0x9A}, {1664, 6, 0x18},
    {1728, 9, 0x9B},
};

constexpr RunCode kBlackCodes[] = {
    {0, 10, 0x37},    {1, 3, 0x02},     {2, 2, 0x03},     {3, 2, 0x02},     {4, 3, 0x03},     {5, 4, 0x03},
    {6, 4, 0x02},     {7, 5, 0x03},     {8, 6, 0x05},     {9, 6, 0x04},     {10, 7, 0x04},    {11, 7, 0x05},
    {12, 7, 0x07},    {13, 8, 0x04},    {14, 8, 0x07},    {15, 9, 0x18},    {16, 10, 0x17},   {17, 10, 0x18},
    {18, 10, 0x08},   {19, 11, 0x67},   {20, 11, 0x68},   {21, 11, 0x6C},   {22, 11, 0x37},   {23, 11, 0x28},
    {24, 11, 0x17},   {25, 11, 0x18},   {26, 12, 0xCA},   {27, 12, 0xCB},   {28, 12, 0xCC},   {29, 12, 0xCD},
    {30, 12, 0x68},   {31, 12, 0x69},   {32, 12, 0x6A},   {33, 12, 0x6B},   {34, 12, 0xD2},   {35, 12, 0xD3},
    {36, 12, 0xD4},   {37, 12, 0xD5},   {38, 12, 0xD6},   {39, 12, 0xD7},   {40, 12, 0x6C},   {41, 12, 0x6D},
    {42, 12, 0xDA},   {43, 12, 0xDB},   {44, 12, 0x54},   {45, 12, 0x55},   {46, 12, 0x56},   {47, 12, 0x57},
    {48, 12, 0x64},   {49, 12, 0x65},   {50, 12, 0x52},   {51, 12, 0x53},   {52, 12, 0x24},   {53, 12, 0x37},
    {54, 12, 0x38},   {55, 12, 0x27},   {56, 12, 0x28},   {57, 12, 0x58},   {58, 12, 0x59},   {59, 12, 0x2B},
    {60, 12, 0x2C},   {61, 12, 0x5A},   {62, 12, 0x66},   {63, 12, 0x67},   {64, 10, 0x0F},   {128, 12, 0xC8},
    {192, 12, 0xC9},  {256, 12, 0x5B},  {320, 12, 0x33},  {384, 12, 0x34},  {448, 12, 0x35},  {512, 13, 0x6C},
    {576, 13, 0x6D},  {640, 13, 0x4A},  {704, 13, 0x4B},  {768, 13, 0x4C},  {832, 13, 0x4D},  {896, 13, 0x72},
    {960, 13, 0x73},  {1024, 13, 0x74}, {1088, 13, 0x75}, {1152, 13, 0x76}, {1216, 13, 0x77}, {1280, 13, 0x52},
    {1344, 13, 0x53}, {1408, 13, 0x54}, {1472, 13, 0x55}, {1536, 13, 0x5A}, {1600, 13, 0x5B}, {1664, 13, 0x64},
    {1728, 13, 0x65},
};

// Make-up codes of 1792 to 2560, common to both colours.
constexpr RunCode kExtendedCodes[] = {
    {1792, 11, 0x08}, {1856, 11, 0x0C}, {1920, 11, 0x0D}, {1984, 12, 0x12}, {2048, 12, 0x13},
    {2112, 12, 0x14}, {2176, 12, 0x15}, {2240, 12, 0x16}, {2304, 12, 0x17}, {2368, 12, 0x1C},
    {2432, 12, 0x1D}, {2496, 12, 0x1E}, {2560, 12, 0x1F},
};

// The longest codes above, black make-up codes from 512 on, have 13 bits, so one index is wide
// enough for any code.
constexpr int kLookupBits = 13;

// Every 13-bit prefix mapped to the code it starts with: run length and
// code length, code length 0 for bits that start no code.
struct CodeLookup {
    std::vector<short> run = std::vector<short>(1 << kLookupBits, 0);
    std::vector<BYTE> length = std::vector<BYTE>(1 << kLookupBits, 0);

    template <size_t N>
    void Add(const RunCode (&codes)[N])
    {
        for (const RunCode& c : codes) {
            // The code fills the top bits of the index, and every value of the bits below it gets
            // the same entry. White run 2 is the 4-bit code 0x07: shift is 9, and the 512 entries
            // from 3584 to 4095 all hold run 2, length 4. No code begins another, so no entry is
            // overwritten.
            const int shift = kLookupBits - c.length;
            for (int rest = 0; rest < (1 << shift); ++rest) {
                const int at = (c.code << shift) | rest;
                run[(size_t)at] = (short)c.run;
                length[(size_t)at] = (BYTE)c.length;
            }
        }
    }
};

// Both tables are built on the first call and live until the program ends, so the reference may be
// kept. The extended codes go into each, as they read the same in either colour.
const CodeLookup& Lookup(bool black)
{
    static const CodeLookup tables[2] = {
        [] {
            CodeLookup t;
            t.Add(kWhiteCodes);
            t.Add(kExtendedCodes);
            return t;
        }(),
        [] {
            CodeLookup t;
            t.Add(kBlackCodes);
            t.Add(kExtendedCodes);
            return t;
        }(),
    };
    return tables[black ? 1 : 0];
}

// Sets pixels from up to but not including to, the leftmost pixel in a byte's top bit: 6 to 10
// sets 0x03 in the first byte and 0xC0 in the second. Bits are only added, so the row must be
// cleared beforehand.
void SetBits(BYTE* row, std::int64_t from, std::int64_t to)
{
    for (std::int64_t x = from; x < to; ++x)
        row[x >> 3] = (BYTE)(row[x >> 3] | (0x80 >> (x & 7)));
}

} // namespace

// Rows follow each other without gaps in the file; stride spaces them in memory only. A short read
// still returns TIFF_OK, so rowsDone is the caller's only sign of it.
TiffStatus RawReadRows(TiffFile* file, std::uint64_t start, int rows, BYTE* destination, int stride, int* rowsDone)
{
    if (rowsDone)
        *rowsDone = 0;
    if (start > 0x7FFFFFFF || crt_lseek(file->handle, (long)start, CRT_SEEK_SET) != (long)start)
        return TIFF_READ_FAILED;
    const int rowBytes = file->rowBytes;
    // Data that end before the strip does are not an error: the rows read
    // whole count, the rest of the strip is left as it was, and a file that
    // declares more rows than it holds is not read on past its end.
    for (int i = 0; i < rows; ++i) {
        const int got = crt_read(file->handle, destination + (std::ptrdiff_t)i * stride, (unsigned)rowBytes);
        if (got < 0)
            return TIFF_READ_FAILED;
        if (got != rowBytes)
            break;
        if (rowsDone)
            ++*rowsDone;
    }
    return TIFF_OK;
}

TiffStatus PackBitsDecodeRows(TiffFile* file, std::uint32_t offset, int skip, int rows, BYTE* destination,
                              int stride, int* rowsDone)
{
    if (rowsDone)
        *rowsDone = 0;
    StripBytes in(file);
    if (!in.Start(offset))
        return TIFF_READ_FAILED;
    const int rowBytes = file->rowBytes;
    std::vector<BYTE> dropped;
    // Skipped rows go through the same decoding into a scratch row, because only that brings the
    // input to the first wanted row.
    for (int r = 0; r < skip + rows; ++r) {
        BYTE* row;
        if (r < skip) {
            dropped.resize((size_t)rowBytes);
            row = dropped.data();
        } else {
            row = destination + (std::ptrdiff_t)(r - skip) * stride;
        }
        int filled = 0;
        while (filled < rowBytes) {
            int header = in.Next();
            if (header < 0)
                return TIFF_READ_FAILED;
            // Read as signed, the header selects the packet: 0 to 127 means that many plus one
            // literal bytes, -1 to -127 one byte repeated 1 - n times, and -128 nothing. So 0xFE
            // is -2 and gives three copies.
            const signed char n = (signed char)header;
            if (n >= 0) {
                for (int i = 0; i <= n; ++i) {
                    int c = in.Next();
                    if (c < 0)
                        return TIFF_READ_FAILED;
                    // Literals beyond the row's end are still consumed, though not stored;
                    // otherwise the next header would be taken from the middle of the packet.
                    if (filled < rowBytes)
                        row[filled++] = (BYTE)c;
                }
            } else if (n != -128) {
                int c = in.Next();
                if (c < 0)
                    return TIFF_READ_FAILED;
                for (int i = 0; i < 1 - n && filled < rowBytes; ++i)
                    row[filled++] = (BYTE)c;
            }
        }
        if (rowsDone && r >= skip)
            ++*rowsDone;
    }
    return TIFF_OK;
}

TiffStatus CcittDecodeRows(TiffFile* file, std::uint32_t offset, int skip, int rows, BYTE* destination,
                           int stride, int* rowsDone)
{
    if (rowsDone)
        *rowsDone = 0;
    StripBytes in(file);
    if (!in.Start(offset))
        return TIFF_READ_FAILED;
    const std::int64_t width = file->imageWidth;
    const int rowBytes = (int)((width + 7) / 8);
    // Runs of the colour whose bits are set: black for white-is-zero.
    const bool setBlack = file->photometric == 0;
    std::vector<BYTE> dropped((size_t)rowBytes);
    // Bits held, most significant first, filled a byte at a time.
    std::uint64_t bits = 0;
    int held = 0;
    for (int r = 0; r < skip + rows; ++r) {
        BYTE* row = r < skip ? dropped.data() : destination + (std::ptrdiff_t)(r - skip) * stride;
        std::memset(row, 0, (size_t)rowBytes);
        // Each row starts with a white run, so a row whose first pixel is black opens with a white
        // run of 0.
        bool black = false;
        std::int64_t x = 0;
        std::int64_t run = 0;
        for (;;) {
            // Up to 56 held bits leave room for one more whole byte in the 64. At the end of the
            // data the bits below those held stay zero, which is why length is checked against
            // held further down.
            while (held <= 56) {
                int c = in.Next();
                if (c < 0)
                    break;
                bits |= (std::uint64_t)c << (56 - held);
                held += 8;
            }
            const CodeLookup& table = Lookup(black);
            const int prefix = (int)(bits >> (64 - kLookupBits));
            const int length = table.length[(size_t)prefix];
            // An invalid code, or data that ends inside a row, ends the strip.
            if (length == 0 || length > held)
                return TIFF_READ_FAILED;
            bits <<= length;
            held -= length;
            const int add = table.run[(size_t)prefix];
            run += add;
            // Codes of 64 and more only add to the run; one below 64 completes it and changes the
            // colour. A white run of 200 comes as 192 followed by 8.
            if (add >= 64)
                continue;
            // Cutting the run at the row's width keeps SetBits inside the row, whatever lengths
            // the data claim.
            const std::int64_t end = std::min(x + run, width);
            if (black == setBlack)
                SetBits(row, x, end);
            x = end;
            run = 0;
            black = !black;
            if (x >= width)
                break;
        }
        // The rest of the row's last byte is padding.
        const int padding = held % 8;
        bits <<= padding;
        held -= padding;
        if (rowsDone && r >= skip)
            ++*rowsDone;
    }
    return TIFF_OK;
}
