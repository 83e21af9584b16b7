// PCX pictures: 1 bit in any number of planes, 4 and 8 bits in one plane
// and 8 bits in three planes (red, green and blue), run-length coded.
#include "image/picture_readers.h"

#include "document/active_document.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "image/image_converter.h"
#include "image/picture_file.h"
#include "platform/imaging/imaging_control.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kHeaderSize = 128;

struct PcxHeader {
    int version = 0;
    int bits = 0;
    int planes = 1;
    int bytesPerLine = 0;
    int width = 0;
    int height = 0;
    BYTE palette16[48] = {};
};

int PcxInt16At(const BYTE* p)
{
    return (short)(p[0] | p[1] << 8);
}

bool ReadPcxHeader(CPictureFile& file, PcxHeader* header)
{
    BYTE raw[kHeaderSize];
    if (!file.Seek(0) || file.Read(raw, kHeaderSize) != kHeaderSize)
        return false;
    header->version = raw[1];
    header->bits = raw[3];
    header->planes = raw[65] ? raw[65] : 1;
    header->bytesPerLine = PcxInt16At(raw + 66);
    header->width = PcxInt16At(raw + 8) - PcxInt16At(raw + 4) + 1;
    header->height = PcxInt16At(raw + 10) - PcxInt16At(raw + 6) + 1;
    std::memcpy(header->palette16, raw + 16, 48);
    return true;
}

// "" for a layout the reader decodes, else the message that refuses it.
const char* LayoutProblem(const PcxHeader& header)
{
    switch (header.bits) {
    case 1: return "";
    case 4: return header.planes == 1 ? "" : "Invalid number of planes";
    case 8: return header.planes == 1 || header.planes == 3 ? "" : "Invalid number of planes";
    default: return "Invalid number of bits";
    }
}

// Bytes of one row as coded: every plane's bytes per line.
int CodedRowBytes(const PcxHeader& header)
{
    return header.bits == 1 ? header.planes * header.bytesPerLine
                            : (header.planes == 3 ? 3 : 1) * header.bytesPerLine;
}

// One row decoded into out; a run never writes beyond the plane row being
// decoded. FALSE when the file ends first.
bool DecodeRow(CPictureFile& file, const PcxHeader& header, BYTE* out)
{
    const int planeRows = header.bits == 1 ? header.planes : (header.planes == 3 ? 3 : 1);
    for (int plane = 0; plane < planeRows; ++plane) {
        BYTE* row = out + (size_t)plane * (size_t)header.bytesPerLine;
        int filled = 0;
        while (filled < header.bytesPerLine) {
            int c = file.ReadByte();
            if (c < 0)
                return false;
            if (c > 192) {
                int value = file.ReadByte();
                if (value < 0)
                    return false;
                for (int i = 0; i < c - 192 && filled < header.bytesPerLine; ++i)
                    row[filled++] = (BYTE)value;
            } else {
                row[filled++] = (BYTE)c;
            }
        }
    }
    return true;
}

int PixelIndex(const PcxHeader& header, const BYTE* row, int x)
{
    if (header.bits == 1) {
        int index = 0;
        for (int plane = 0; plane < header.planes && plane < 8; ++plane) {
            const BYTE* planeRow = row + (size_t)plane * (size_t)header.bytesPerLine;
            index |= ((planeRow[x / 8] >> (7 - x % 8)) & 1) << plane;
        }
        return index;
    }
    if (header.bits == 4)
        return x % 2 ? row[x / 2] & 15 : row[x / 2] >> 4;
    return row[x];
}

// PCX sets no side limit, so a header of a few bytes may declare up to
// 65536 x 65536 pixels, and the converter holds the picture reduced to a
// work image of four bytes a pixel. The size is bounded instead by the
// largest picture the program takes from any reader (IMAGING_MAX_PIXELS,
// 64 megapixels, a 256 MB work image, beyond any picture stitched from)
// and, above the size any file may declare freely, by what the file can
// hold: a run of two bytes decodes to at most 63, so every plane row needs
// at least 2 x bytes per line / 63 bytes of data. A complete file always
// passes; only a header declaring more than its data can fill is refused.
bool IsSizeWithinFile(const PcxHeader& header, long fileBytes)
{
    const long long pixels = (long long)header.width * header.height;
    if (pixels > IMAGING_MAX_PIXELS)
        return false;
    if (pixels <= IMAGING_FREE_PIXELS)
        return true;
    const long long planeRows = CodedRowBytes(header) / header.bytesPerLine;
    const long long leastRowBytes = planeRows * ((2LL * header.bytesPerLine + 62) / 63);
    return leastRowBytes * header.height <= (long long)fileBytes - kHeaderSize;
}

} // namespace

int LoadPcxFile(CImageConverter* converter, const char* path, BOOL direct, int modeFlags, BOOL fitToDesign)
{
    CPictureFile file;
    if (!file.Open(path))
        return 0;
    PcxHeader header;
    if (!ReadPcxHeader(file, &header)) {
        ShowErrorMessage("Invalid header in bitmap file");
        return 0;
    }
    // A layout the reader cannot decode is refused before anything is fed,
    // and so are rows shorter than their pixels and sizes the program
    // cannot take or the file cannot hold.
    const char* problem = LayoutProblem(header);
    if (*problem) {
        ShowErrorMessage(problem);
        return 0;
    }
    const int bitsPerPixel = header.bits * header.planes;
    const int neededBytes = header.bits == 1 ? (header.width + 7) / 8 : (header.width * header.bits + 7) / 8;
    if (header.width <= 0 || header.height <= 0 || header.bytesPerLine < neededBytes ||
        !IsSizeWithinFile(header, file.Size())) {
        ShowErrorMessage("Invalid header in bitmap file");
        return 0;
    }
    const bool trueColour = header.bits == 8 && header.planes == 3;
    std::vector<BYTE> row((size_t)CodedRowBytes(header), 0);

    // The palette: after the picture data (version 5), else the header's 16
    // colours; the entries beyond stay black.
    PicturePalette palette = {};
    if (!trueColour) {
        file.Seek(kHeaderSize);
        bool allRows = true;
        for (int y = 0; y < header.height && allRows; ++y)
            allRows = DecodeRow(file, header, row.data());
        bool trailing = false;
        if (allRows && bitsPerPixel <= 8 && file.ReadByte() >= 0 && header.version == 5) {
            const int entries = 1 << bitsPerPixel;
            std::vector<BYTE> raw((size_t)(3 * entries), 0);
            trailing = file.Read(raw.data(), 3 * entries) == 3 * entries;
            if (trailing)
                for (int i = 0; i < entries; ++i)
                    for (int c = 0; c < 3; ++c)
                        palette[i][c] = raw[(size_t)(3 * i + c)];
        }
        if (!trailing)
            for (int i = 0; i < 16; ++i)
                for (int c = 0; c < 3; ++c)
                    palette[i][c] = header.palette16[3 * i + c];
    }

    if (converter->BeginImageOnce(header.width, header.height, direct, fitToDesign, modeFlags) == 0)
        return 0;
    bool allRows = true;
    {
        CNestedWaitCursor waitCursor;
        converter->SetImageFormat(trueColour ? 24 : bitsPerPixel, &palette, 0);
        file.Seek(kHeaderSize);
        for (int y = 0; y < header.height; ++y) {
            std::fill(row.begin(), row.end(), 0);
            if (!DecodeRow(file, header, row.data())) {
                allRows = false;
                break;
            }
            for (int x = 0; x < header.width; ++x) {
                if (trueColour) {
                    const size_t line = (size_t)header.bytesPerLine;
                    converter->SetPixel(x, y, row[(size_t)x], row[line + (size_t)x], row[2 * line + (size_t)x]);
                } else {
                    converter->SetPalettePixel(x, y, &palette, PixelIndex(header, row.data(), x));
                }
            }
        }
    }
    file.Close();
    if (allRows && bitsPerPixel <= 8 && !direct)
        NamePictureDesign(path);
    return 1;
}
