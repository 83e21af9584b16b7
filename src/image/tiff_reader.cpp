// The first image of a TIFF file, through the TIFF library: one sample of
// up to 8 bits through a palette, or three (RGB) or four (CMYK) samples of
// 8 bits stored uncompressed.
#include "image/picture_readers.h"

#include "document/active_document.h"
#include "foundation/memory.h"
#include "foundation/message_boxes.h"
#include "image/image_converter.h"
#include "image/tiff_file.h"
#include "platform/base/files.h"
#include "platform/imaging/imaging_control.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int kEntryTableBytes = 4096;
// The largest picture taken: each side within a 16-bit count, and no more
// pixels than a work image of 256 MB holds.
constexpr std::uint32_t kMostSide = 32767;
constexpr std::uint64_t kMostPixels = 64ull * 1024 * 1024;

BOOL LoadTiffPalette(TiffFile* file, PicturePalette* palette, int bits)
{
    if (bits < 1 || bits > 8)
        return FALSE;
    const int count = 1 << bits;
    std::vector<std::uint16_t> values((size_t)(3 * count), 0);
    if (TiffGetTagData(file, TIFF_TAG_COLOR_MAP, 0, 3 * count, 6 * count, nullptr, nullptr, values.data()) ==
        TIFF_OK) {
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < 3; ++c)
                (*palette)[i][c] = values[(size_t)(c * count + i)] >> 8;
        return TRUE;
    }
    int ramp;
    switch (file->photometric) {
    case 0:
    case 1:
        for (int i = 0; i < count; ++i) {
            ramp = count == 1 ? 0 : (file->photometric == 0 ? 0xFFFF - i * 0xFFFE / (count - 1)
                                                            : i * 0xFFFE / (count - 1) + 1);
            (*palette)[i][0] = (*palette)[i][1] = (*palette)[i][2] = ramp >> 8;
        }
        return TRUE;
    case 2:
    case 5: return TRUE;
    default: return FALSE;
    }
}

// Unpacks the decoded rows of a strip into palette indices and feeds them.
void FeedTiffStripRows(CImageConverter* converter, const PicturePalette* palette, const BYTE* strip, int rows,
                       int rowBytes, int firstRow, int width, int height, int bits)
{
    for (int r = 0; r < rows && firstRow + r < height; ++r) {
        const BYTE* row = strip + (size_t)r * (size_t)rowBytes;
        for (int x = 0; x < width; ++x) {
            int index;
            if (bits == 8) {
                index = row[x];
            } else {
                index = 0;
                const std::int64_t first = (std::int64_t)x * bits;
                for (int b = 0; b < bits; ++b) {
                    const std::int64_t bit = first + b;
                    index = index << 1 | ((row[bit >> 3] >> (7 - (bit & 7))) & 1);
                }
            }
            converter->SetPalettePixel(x, firstRow + r, palette, index);
        }
    }
}

int Channel(int value)
{
    return std::clamp(value, 0, 255);
}

} // namespace

int LoadTiffFile(CImageConverter* converter, const char* path, BOOL direct, int modeFlags, BOOL fitToDesign)
{
    TiffFile file = {};
    std::vector<TiffDirEntry> table(kEntryTableBytes / sizeof(TiffDirEntry));
    if (TiffOpen(&file, path) != TIFF_OK) {
        ShowErrorMessage("Failed to open the TIFF file");
        return 0;
    }
    TiffInit(&file, table.data(), kEntryTableBytes);
    if (TiffReadDirectory(&file, 0) != TIFF_OK || file.imageWidth == 0 || file.imageLength == 0 ||
        file.imageWidth > kMostSide || file.imageLength > kMostSide ||
        (std::uint64_t)file.imageWidth * file.imageLength > kMostPixels) {
        TiffClose(&file);
        ShowErrorMessage("Failed to open the TIFF file");
        return 0;
    }
    // A few bytes declaring a huge picture are refused before anything is
    // made of the size they declare.
    const long fileBytes = crt_lseek(file.handle, 0, CRT_SEEK_END);
    if (!IsPictureSizeWithinData((long long)file.imageWidth * file.imageLength, fileBytes)) {
        TiffClose(&file);
        ShowErrorMessage("Failed to open the TIFF file");
        return 0;
    }
    const int width = (int)file.imageWidth, height = (int)file.imageLength;
    const int bits = file.bitsPerSample[0];
    const int samples = file.samplesPerPixel;
    const int rowBytes = (int)(((std::int64_t)width * bits + 7) / 8);
    int rowsPerStrip = file.compression == 1 ? 1 : file.rowsPerStrip;

    const char* message = nullptr;
    if (file.compression != 1 && file.compression != 2 && file.compression != 32773) {
        message = "TIFF compression not supported";
    } else {
        if (samples > 1) {
            if ((samples != 3 && samples != 4) || file.bitsPerSample[0] != 8 || file.bitsPerSample[1] != 8 ||
                file.bitsPerSample[2] != 8 || (samples == 4 && file.bitsPerSample[3] != 8))
                message = "Invalid number of samples per pixel";
            if (file.compression != 1)
                message = "Invalid compression";
        }
        if (samples == 0)
            message = "Invalid number of samples per pixel";
        if (samples <= 1 && bits > 8)
            message = "Too many bits per pixel";
    }
    // Layouts and strip tables that cannot give every row are refused
    // before the import starts, rather than fed with rows missing.
    if (!message) {
        if (samples <= 1 && file.planarConfig != 1)
            message = "Failed to read the TIFF file";
        else if (samples > 1 && file.planarConfig == 2)
            message = "Cannot read a 24-bit TIFF file stored in this way";
        else if (samples > 1 && file.planarConfig != 1)
            message = "Illegal TIFF format";
    }
    if (!message) {
        int offsets = 0;
        TiffGetTagData(&file, TIFF_TAG_STRIP_OFFSETS, 0, 0, 0, nullptr, &offsets, nullptr);
        if (offsets < TiffStripCount(&file) || (file.stripOffsetsType != 3 && file.stripOffsetsType != 4))
            message = "Failed to read the TIFF file";
    }
    if (message) {
        TiffClose(&file);
        ShowErrorMessage(message);
        return 0;
    }
    PicturePalette palette = {};
    if (samples <= 1 && !LoadTiffPalette(&file, &palette, bits)) {
        TiffClose(&file);
        ShowErrorMessage("Failed to load the TIFF colour palette");
        return 0;
    }
    if (converter->BeginImageOnce(width, height, direct, fitToDesign, modeFlags) == 0) {
        TiffClose(&file);
        return 0;
    }
    {
        CNestedWaitCursor waitCursor;
        converter->SetImageFormat(samples <= 1 ? bits : 24, &palette, 0);
        // Data that end early leave the rows after them empty: a short
        // read of uncompressed data is not an error, a break in
        // compressed data is reported. Nothing is fed after the first row
        // missing, so a short file costs no more than its data.
        bool ended = false;
        if (samples <= 1) {
            std::vector<BYTE> strip((size_t)rowsPerStrip * (size_t)rowBytes);
            for (int y = 0; y < height && !ended; y += rowsPerStrip) {
                const int rows = std::min(rowsPerStrip, height - y);
                int done = 0;
                if (TiffReadRows(&file, 0, y, rows, strip.data(), rowBytes, &done) != TIFF_OK)
                    message = "Failed to read the TIFF file";
                done = std::clamp(done, 0, rows);
                ended = done < rows || message;
                FeedTiffStripRows(converter, &palette, strip.data(), done, rowBytes, y, width, height, bits);
            }
        } else {
            const int pixelBytes = samples;
            std::vector<BYTE> row((size_t)width * (size_t)pixelBytes);
            for (int y = 0; y < height && !ended; ++y) {
                int done = 0;
                if (TiffReadRows(&file, 0, y, 1, row.data(), (int)row.size(), &done) != TIFF_OK)
                    message = "Failed to read the TIFF file";
                ended = done < 1 || message;
                // A row that could not be read is not fed: it would put
                // into the picture whatever the buffer held, black at first.
                if (ended)
                    break;
                for (int x = 0; x < width; ++x) {
                    const BYTE* p = row.data() + (size_t)x * (size_t)pixelBytes;
                    if (samples == 3)
                        converter->SetPixel(x, y, p[0], p[1], p[2]);
                    else
                        converter->SetPixel(x, y, Channel(255 - p[0] - p[3]), Channel(255 - p[1] - p[3]),
                                            Channel(255 - p[2] - p[3]));
                }
            }
        }
    }
    TiffClose(&file);
    if (message)
        ShowErrorMessage(message);
    if (!direct)
        NamePictureDesign(path);
    return 1;
}
