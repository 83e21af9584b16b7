/*
 * Turns absolute stitch positions into 3-byte relative records behind a 512-byte header. BeginFile
 * has to run first, since it clears the colour-change state and reserves the header with spaces;
 * jumps, stitches and colour changes then append records, and EndFile adds the end record and goes
 * back to fill in the header, whose counts and extents are known only by then.
 */
#include "embroidery/dst_writer.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kHeaderSize = 512;

// One balanced-ternary digit: the bits of x plus, x minus, y plus and y
// minus, as (byte, bit).
struct Digit {
    int value;
    int xPlusByte, xPlusBit, xMinusByte, xMinusBit;
    int yPlusByte, yPlusBit, yMinusByte, yMinusBit;
};

constexpr Digit kDigits[] = {
    {81, 2, 2, 2, 3, 2, 5, 2, 4},
    {27, 1, 2, 1, 3, 1, 5, 1, 4},
    {9, 0, 2, 0, 3, 0, 5, 0, 4},
    {3, 1, 0, 1, 1, 1, 7, 1, 6},
    {1, 0, 0, 0, 1, 0, 7, 0, 6},
};

// A header field: spaces, the digits right-aligned before the closing
// carriage return, then the label from the first byte.
void PutField(BYTE* header, int offset, int width, const char* label, const char* digits)
{
    // The order matters: the label goes in last, so it wins over digits that reach into it, and
    // digits wider than the field lose their leading ones. With offset 20, width 11 and "1234",
    // the carriage return lands at 30 and the digits at 26 to 29.
    std::memset(header + offset, ' ', (size_t)width);
    header[offset + width - 1] = 0x0D;
    if (digits) {
        const int length = (int)std::strlen(digits);
        const int first = offset + width - 1 - length;
        std::memcpy(header + (first < offset ? offset : first), digits + (first < offset ? offset - first : 0),
                    (size_t)(length - (first < offset ? offset - first : 0)));
    }
    const size_t labelLength = std::strlen(label);
    std::memcpy(header + offset, label, labelLength < (size_t)width ? labelLength : (size_t)width);
}

void PutNumber(BYTE* header, int offset, int width, const char* label, long long value)
{
    char digits[32];
    std::snprintf(digits, sizeof digits, "%lld", value);
    PutField(header, offset, width, label, digits);
}

} // namespace

void CDstWriter::EncodeRecord(int dx, int dy, BYTE record[3])
{
    record[0] = 0;
    record[1] = 0;
    record[2] = 0x03;
    // Each digit is used only when the rest exceeds half its value, which leaves a rest the
    // smaller digits can still make up. For 50: +81 leaves -31, -27 leaves -4, 9 is skipped, -3
    // leaves -1, and -1 leaves 0. Beyond 121 a rest would remain and be lost.
    for (const Digit& digit : kDigits) {
        const int half = digit.value / 2;
        if (dx > half) {
            record[digit.xPlusByte] |= (BYTE)(1 << digit.xPlusBit);
            dx -= digit.value;
        } else if (dx < -half) {
            record[digit.xMinusByte] |= (BYTE)(1 << digit.xMinusBit);
            dx += digit.value;
        }
        if (dy > half) {
            record[digit.yPlusByte] |= (BYTE)(1 << digit.yPlusBit);
            dy -= digit.value;
        } else if (dy < -half) {
            record[digit.yMinusByte] |= (BYTE)(1 << digit.yMinusBit);
            dy += digit.value;
        }
    }
}

void CDstWriter::WriteRecord(int dx, int dy, BYTE flags)
{
    BYTE record[3];
    EncodeRecord(dx, dy, record);
    // The digits use bits 2 to 5 of this byte, so the flags in bits 6 and 7 never collide with a
    // move.
    record[2] |= flags;
    Write(record, 3);
}

void CDstWriter::WriteJump(int x, int y)
{
    WriteRecord(x - GetPreviousX(), y - GetPreviousY(), 0x80);
}

void CDstWriter::WriteStitch(int x, int y)
{
    WriteRecord(x - GetPreviousX(), y - GetPreviousY(), 0);
    m_stitchedSinceChange = TRUE;
}

void CDstWriter::WriteColourChange(int)
{
    // A change before the first stitch, or a second one with no stitch between, writes no record
    // and is not counted; jumps do not count as stitches.
    if (!m_stitchedSinceChange)
        return;
    m_stitchedSinceChange = FALSE;
    ++m_colourChanges;
    WriteRecord(0, 0, 0xC0);
}

void CDstWriter::BeginFile()
{
    m_colourChanges = 0;
    m_stitchedSinceChange = FALSE;
    BYTE spaces[kHeaderSize];
    std::memset(spaces, ' ', sizeof spaces);
    Write(spaces, kHeaderSize);
}

void CDstWriter::EndFile()
{
    const BYTE end[3] = {0x00, 0x00, 0xF3};
    Write(end, 3);
    int left, top, right, bottom;
    GetExtents(&left, &top, &right, &bottom);
    BYTE header[125];
    PutField(header, 0, 20, "LA:OUTPUT", nullptr);
    // Taken after the end record is written, so that record is counted along with jumps and colour
    // changes: a length of 812 gives 100.
    PutNumber(header, 20, 11, "ST:", (GetLength() - kHeaderSize) / 3);
    PutNumber(header, 31, 7, "CO:", m_colourChanges);
    PutNumber(header, 38, 9, "+X:", right);
    // Widened before negating, so that the lowest int does not overflow.
    PutNumber(header, 47, 9, "-X:", -(long long)left);
    PutNumber(header, 56, 9, "+Y:", bottom);
    PutNumber(header, 65, 9, "-Y:", -(long long)top);
    PutNumber(header, 74, 10, "AX:+", 0);
    PutNumber(header, 84, 10, "AY:+", 0);
    PutNumber(header, 94, 10, "MX:+", 0);
    PutNumber(header, 104, 10, "MY:+", 0);
    PutField(header, 114, 10, "PD:******", nullptr);
    header[124] = 0x1A;
    Seek(0);
    Write(header, sizeof header);
    SeekToEnd();
}
