// Windows bitmaps: core and information headers, 1, 4, 8 and 24 bits,
// run-length coded 4 and 8 bits, rows stored bottom first or (a negative
// height) top first; and the bitmap writer.
#include "image/picture_readers.h"

#include "document/active_document.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "image/image_converter.h"
#include "image/picture_file.h"
#include "platform/base/files.h"
#include "platform/base/replacing_file.h"
#include "platform/gdi/gdi.h"
#include "shell/program_files.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr const char* kInvalidHeader = "Invalid header in bitmap file";

// Puts the low byte first whatever the machine's order or the pointer's alignment. The shifts are
// unsigned so that a top byte of 128 or more does not overflow an int; 9C FF FF FF gives -100.
std::int32_t Int32At(const BYTE* p)
{
    return (std::int32_t)((std::uint32_t)p[0] | (std::uint32_t)p[1] << 8 | (std::uint32_t)p[2] << 16 |
                          (std::uint32_t)p[3] << 24);
}

int Uint16At(const BYTE* p)
{
    return p[0] | p[1] << 8;
}

// Unlike Uint16At this keeps the sign, so a core header can also give a negative height: FF FF is
// -1.
int Int16At(const BYTE* p)
{
    return (short)(p[0] | p[1] << 8);
}

// Palette indices of one row, most significant bits first.
void UnpackBmpRow(const BYTE* row, BYTE* indices, int bits, int width)
{
    std::memset(indices, 0, (size_t)width);
    for (int x = 0; x < width; ++x) {
        switch (bits) {
        // The leftmost pixel is the highest bit: a byte of A0 gives 1, 0, 1 and then zeros.
        case 1: indices[x] = (BYTE)((row[x / 8] >> (7 - x % 8)) & 1); break;
        // The left pixel of a pair is the high half: 3C gives 3, then 12.
        case 4: indices[x] = (BYTE)(x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4); break;
        default: indices[x] = row[x]; break;
        }
    }
}

void FeedIndexRow(CImageConverter* converter, const PicturePalette* palette, const BYTE* indices, int width, int y)
{
    for (int x = 0; x < width; ++x)
        converter->SetPalettePixel(x, y, palette, indices[x]);
}

// Run-length coded rows, bottom first. Stops at the end of the picture
// code, at the end of the file, or when the codes leave the picture.
void DecodeBmpRle(CPictureFile& file, CImageConverter* converter, const PicturePalette* palette, int width,
                  int height, bool rle4)
{
    std::vector<BYTE> row((size_t)width, 0);
    std::int64_t x = 0, y = 0;
    // Pixels beyond the right edge are dropped but still counted, so a run that is too long cannot
    // write outside the row buffer.
    auto put = [&](int value) {
        if (x < width)
            row[(size_t)x] = (BYTE)value;
        ++x;
    };
    while (y < height) {
        int count = file.ReadByte();
        int value = file.ReadByte();
        if (count < 0 || value < 0)
            return;
        if (count > 0) {
            // A 4-bit run alternates between the two halves of its value: count 5 with 3C gives 3,
            // 12, 3, 12, 3.
            for (int i = 0; i < count; ++i)
                put(rle4 ? (i % 2 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0 || value == 1) {
            // Both the end of a row and the end of the picture hand over the row first, because
            // the last row may be closed by the picture code alone.
            FeedIndexRow(converter, palette, row.data(), width, (int)y);
            if (value == 1)
                return;
            ++y;
            x = 0;
            continue;
        }
        // Code 2 moves the position right and on by whole rows without drawing; the loop condition
        // catches a move past the last row.
        if (value == 2) {
            int dx = file.ReadByte(), dy = file.ReadByte();
            if (dx < 0 || dy < 0)
                return;
            x += dx;
            y += dy;
            continue;
        }
        // Values from 3 up announce that many literal pixels. At 4 bits, 5 pixels take 3 bytes,
        // and the pixel count keeps the unused low half of the last byte from being drawn.
        const int bytes = rle4 ? (value + 1) / 2 : value;
        int pixels = 0;
        for (int i = 0; i < bytes; ++i) {
            int c = file.ReadByte();
            if (c < 0)
                return;
            if (rle4) {
                put(c >> 4);
                if (++pixels < value)
                    put(c & 15);
                ++pixels;
            } else {
                put(c);
            }
        }
        // Literal runs are padded to an even number of bytes. Without this skip the padding would
        // be read as the next count, and the codes after it would be out of step.
        if (bytes % 2)
            file.ReadByte();
    }
}

} // namespace

// Checks the whole header before the converter is started, so a refused file leaves no image
// begun. Returns 0 on refusal and 1 once the image was begun and read, even if the rows ended
// early.
int LoadBmpFile(CImageConverter* converter, const char* path, BOOL direct, int modeFlags, BOOL fitToDesign)
{
    CPictureFile file;
    if (!file.Open(path))
        return 0;
    BYTE fileHeader[14] = {};
    const int got = file.Read(fileHeader, 14);
    // A file that does not start as a bitmap is no bitmap: refused with no
    // message, for the caller to say what it tried.
    if (got < 2 || fileHeader[0] != 'B' || fileHeader[1] != 'M')
        return 0;
    if (got != 14) {
        ShowError(kInvalidHeader);
        return 0;
    }
    const std::int32_t pixelOffset = Int32At(fileHeader + 10);
    BYTE header[40] = {};
    if (file.Read(header, 4) != 4) {
        ShowError(kInvalidHeader);
        return 0;
    }
    const bool infoHeader = Int32At(header) == 40;
    std::int64_t width = 0, height = 0;
    int bits = 0, compression = 0;
    if (infoHeader) {
        if (file.Read(header + 4, 36) != 36) {
            ShowError(kInvalidHeader);
            return 0;
        }
        width = Int32At(header + 4);
        height = Int32At(header + 8);
        bits = Uint16At(header + 14);
        compression = Int32At(header + 16);
    } else {
        // The core header has 16-bit sides and no compression field, so compression stays 0 and
        // the rows are read as plain ones.
        if (file.Read(header + 4, 8) != 8) {
            ShowError(kInvalidHeader);
            return 0;
        }
        width = Int16At(header + 4);
        height = Int16At(header + 6);
        bits = Uint16At(header + 10);
    }
    // A negative height stores the rows top first; run-length coded
    // pictures cannot be stored so.
    const bool topDown = height < 0;
    // The sides are held in 64 bits, so even the lowest 32-bit height can be negated without
    // overflow.
    if (topDown)
        height = -height;
    const bool rle = infoHeader && bits <= 8 && (compression == 1 || compression == 2);
    // A compression the reader does not know is refused with the header:
    // reading none of its pixels and calling that a success would make a
    // design of nothing from the user's picture.
    const bool knownCompression = !infoHeader || bits == 24 || compression == 0 || rle;
    if ((bits != 1 && bits != 4 && bits != 8 && bits != 24) || width <= 0 || height <= 0 ||
        width > PICTURE_MAX_BMP_SIDE || height > PICTURE_MAX_BMP_SIDE || !knownCompression || (rle && topDown)) {
        ShowError(kInvalidHeader);
        return 0;
    }
    const int w = (int)width, h = (int)height;
    if (converter->BeginImageOnce(w, h, direct, fitToDesign, modeFlags) == 0)
        return 0;
    {
        CNestedWaitCursor waitCursor;
        converter->SetImageFormat(bits, nullptr, topDown ? 0 : 1);
        PicturePalette palette = {};
        if (bits <= 8) {
            // Palette entries are blue, green, red, with a fourth unused byte after an information
            // header. An entry the file is too short to hold stays zero, which is black.
            const int entrySize = infoHeader ? 4 : 3;
            for (int i = 0; i < (1 << bits); ++i) {
                BYTE entry[4] = {};
                file.Read(entry, entrySize);
                palette[i][0] = entry[2];
                palette[i][1] = entry[1];
                palette[i][2] = entry[0];
            }
            converter->SetSourcePalette(&palette);
        }
        // The palette loop takes the full 2, 16 or 256 entries, and a file may store fewer, so the
        // read position can already lie inside the pixels. The offset from the file header sets it
        // right; when it is 0, reading goes on after the palette.
        if (pixelOffset > 0)
            file.Seek(pixelOffset);
        if (rle) {
            DecodeBmpRle(file, converter, &palette, w, h, compression == 2);
        } else {
            // Rows are padded to a multiple of four bytes: 10 pixels at 24 bits are 240 bits,
            // rounded up to 8 groups of 32, or 32 bytes.
            const int rowBytes = (bits * w + 31) / 32 * 4;
            std::vector<BYTE> row((size_t)rowBytes), indices((size_t)w);
            for (int i = 0; i < h; ++i) {
                // A file that ends early is read as far as it goes.
                if (file.Read(row.data(), rowBytes) != rowBytes)
                    break;
                // Rows go in by file order in both layouts. For a bottom-first picture the
                // converter is told so by SetImageFormat before the rows and by
                // FinishBottomUpImage after them.
                const int y = i;
                if (bits == 24) {
                    for (int x = 0; x < w; ++x)
                        converter->SetPixel(x, y, row[(size_t)(3 * x + 2)], row[(size_t)(3 * x + 1)],
                                            row[(size_t)(3 * x)]);
                } else {
                    UnpackBmpRow(row.data(), indices.data(), bits, w);
                    FeedIndexRow(converter, &palette, indices.data(), w, y);
                }
            }
        }
    }
    file.Close();
    if (!direct)
        NamePictureDesign(path);
    if (!topDown)
        converter->FinishBottomUpImage();
    return 1;
}

// Writes 24-bit colour or a black and white picture of 1 bit per pixel, reading each pixel from
// the device context. TRUE means that the header and the rows were written and the file committed.
BOOL SaveBmpFile(const char* path, HDC dc, int width, int height, BOOL trueColour)
{
    if (width <= 0 || height <= 0) {
        ShowError("Failed to create the Bitmap file");
        return FALSE;
    }
    const int rowBytes = trueColour ? (3 * width + 3) / 4 * 4 : (width + 31) / 32 * 4;
    // The file header takes 14 bytes and the information header 40; the 1-bit form adds two
    // palette entries of four bytes each.
    const int offset = trueColour ? 54 : 62;
    // Worked out in 64 bits so that the limit below can be tested before the size goes into its
    // 32-bit header field.
    const std::int64_t size = offset + (std::int64_t)rowBytes * height;
    if (size > 0x7FFFFFFF) {
        ShowError("Failed to create the Bitmap file");
        return FALSE;
    }
    // A new file takes the place of the one named only when whole.
    CReplacingFile file;
    if (!file.Open(path)) {
        ShowError("Failed to create the Bitmap file");
        return FALSE;
    }
    BYTE header[62] = {};
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            header[at + i] = (BYTE)(v >> (8 * i));
    };
    header[0] = 'B';
    header[1] = 'M';
    put32(2, (std::uint32_t)size);
    put32(10, (std::uint32_t)offset);
    put32(14, 40);
    put32(18, (std::uint32_t)width);
    put32(22, (std::uint32_t)height);
    header[26] = 1;
    header[28] = trueColour ? 24 : 1;
    put32(38, 560);
    put32(42, 560);
    if (!trueColour) {
        // Entry 1 of the palette becomes white. Entry 0 is black because the header array starts
        // as zeros.
        header[58] = header[59] = header[60] = 255;
    }
    bool written = file.Write(header, (size_t)offset);
    std::vector<BYTE> row((size_t)rowBytes);
    // The positive height in the header promises bottom-first rows, so the last row is written
    // first. The row is cleared each time because the 1-bit branch only sets bits and the padding
    // must stay zero.
    for (int y = height - 1; y >= 0 && written; --y) {
        std::fill(row.begin(), row.end(), 0);
        for (int x = 0; x < width; ++x) {
            COLORREF c = GetPixel(dc, x, y);
            const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
            if (trueColour) {
                row[(size_t)(3 * x)] = (BYTE)b;
                row[(size_t)(3 * x + 1)] = (BYTE)g;
                row[(size_t)(3 * x + 2)] = (BYTE)r;
            } else if (r + g + b > 383) {
                // A set bit is white. A grey of 128 sums to 384 and turns white, while 127 sums to
                // 381 and stays black. Pixel 10 sets mask 20 hex in byte 1.
                row[(size_t)(x / 8)] = (BYTE)(row[(size_t)(x / 8)] | (0x80 >> (x % 8)));
            }
        }
        written = file.Write(row.data(), (size_t)rowBytes);
    }
    return written && file.Commit();
}
