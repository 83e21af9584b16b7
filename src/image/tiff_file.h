// A small library for strip-organised TIFF files in either byte order: it
// opens a file, reads an image file directory into an entry table, decodes
// the fields that describe the image and reads rows through three codecs
// (uncompressed, one-dimensional Modified Huffman, PackBits). Every
// operation returns a status code, 0 for success; nothing is shown.
#pragma once

#include "platform/base/windows_types.h"

#include <cstdint>

using TiffStatus = unsigned short;

constexpr TiffStatus TIFF_OK = 0;
constexpr TiffStatus TIFF_CLOSE_FAILED = 1;
constexpr TiffStatus TIFF_CREATE_FAILED = 2;
constexpr TiffStatus TIFF_OPEN_FAILED = 3;
constexpr TiffStatus TIFF_READ_FAILED = 4;
constexpr TiffStatus TIFF_WRITE_FAILED = 6;
constexpr TiffStatus TIFF_BAD_FORMAT = 7;
constexpr TiffStatus TIFF_NOT_OPEN = 8;
constexpr TiffStatus TIFF_NO_TAG = 13;
constexpr TiffStatus TIFF_LZW = 15;

constexpr int TIFF_TAG_NEW_SUBFILE_TYPE = 254;
constexpr int TIFF_TAG_IMAGE_WIDTH = 256;
constexpr int TIFF_TAG_IMAGE_LENGTH = 257;
constexpr int TIFF_TAG_BITS_PER_SAMPLE = 258;
constexpr int TIFF_TAG_COMPRESSION = 259;
constexpr int TIFF_TAG_PHOTOMETRIC = 262;
constexpr int TIFF_TAG_STRIP_OFFSETS = 273;
constexpr int TIFF_TAG_SAMPLES_PER_PIXEL = 277;
constexpr int TIFF_TAG_ROWS_PER_STRIP = 278;
constexpr int TIFF_TAG_STRIP_BYTE_COUNTS = 279;
constexpr int TIFF_TAG_X_RESOLUTION = 282;
constexpr int TIFF_TAG_Y_RESOLUTION = 283;
constexpr int TIFF_TAG_PLANAR_CONFIG = 284;
constexpr int TIFF_TAG_RESOLUTION_UNIT = 296;
constexpr int TIFF_TAG_COLOR_MAP = 320;

#pragma pack(push, 1)
struct TiffDirEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value;
};

struct TiffFile {
    char path[132];
    short handle;
    std::uint16_t byteOrder;
    TiffDirEntry* entries;
    std::int32_t directoryPos;
    std::int32_t tableSize;
    std::int32_t rowBytes;
    std::uint16_t bitsPerPixel;
    std::int32_t rowInStrip;
    std::uint16_t entryCount;
    std::uint16_t stripOffsetsType;
    std::uint16_t stripByteCountsType;
    std::uint16_t imageLengthType;
    std::uint16_t imageWidthType;
    std::uint16_t rowsPerStripType;
    std::uint32_t newSubfileType;
    std::uint32_t imageWidth;
    std::uint32_t imageLength;
    std::int32_t rowsPerStrip;
    std::uint16_t samplesPerPixel;
    std::uint16_t compression;
    std::uint16_t photometric;
    std::uint16_t planarConfig;
    std::uint32_t xResolution[2];
    std::uint32_t yResolution[2];
    std::uint16_t resolutionUnit;
    std::uint16_t bitsPerSample[10];
};
#pragma pack(pop)

// Bytes of one value of a type; 0 for a type the library does not know.
int TiffTypeSize(int type);

TiffStatus TiffOpen(TiffFile* file, const char* path);
TiffStatus TiffInit(TiffFile* file, TiffDirEntry* table, int tableSize);
TiffStatus TiffReadDirectory(TiffFile* file, int index);
TiffStatus TiffFindEntry(TiffFile* file, int tag, TiffDirEntry* out);
TiffStatus TiffGetTagValue(TiffFile* file, int tag, int index, int* type, int* count, std::uint32_t* value);
// n -1 asks for every value from first on; capacity is in bytes.
TiffStatus TiffGetTagData(TiffFile* file, int tag, int first, int n, int capacity, int* type, int* count,
                          void* out);
// Rows of plane into destination, stride bytes apart. Compressed strips are
// decoded from their first row, so callers start at a strip's first row.
// rowsDone, when given, receives the rows read whole, also when a strip's
// data breaks off.
TiffStatus TiffReadRows(TiffFile* file, int plane, int firstRow, int rows, BYTE* destination, int stride,
                        int* rowsDone = nullptr);
TiffStatus TiffClose(TiffFile* file);
// Walks the directory chain: index -1 finds the last link (where a new
// directory would be linked). A chain that loops or runs past the file is
// not followed.
TiffStatus TiffFindDirectory(TiffFile* file, int index, long* position);
// The strips of the image: per plane for planar configuration 2.
int TiffStripCount(const TiffFile* file);
