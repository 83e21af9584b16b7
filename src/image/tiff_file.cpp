/*
 * Opens a TIFF file, reads one of its directories into the caller's entry table and fetches rows
 * strip by strip through the codecs. TiffOpen sets the handle and byte order, TiffInit the table
 * and the defaults, and TiffReadDirectory needs both before it can fill the fields that
 * TiffReadRows and TiffStripCount work from. Entries are brought to native order once, when the
 * directory is read; values stored elsewhere in the file are swapped each time they are fetched.
 * The table must outlive its use, as strip offsets are looked up in it during reading. Functions
 * seek before reading, because they share one file position.
 */
#include "image/tiff_file.h"

#include "image/tiff_codecs.h"
#include "platform/base/files.h"
#include "shell/program_files.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace {

// Each mark is one byte twice, so it reads the same in either order and can be tested before the
// order is known.
constexpr std::uint16_t kLittleEndian = 0x4949;
constexpr std::uint16_t kBigEndian = 0x4D4D;
// Directories visited while walking a chain; a longer chain is taken as
// damaged rather than followed for ever.
constexpr int kMostDirectories = 4096;

std::uint16_t Swap16(std::uint16_t v)
{
    return (std::uint16_t)((v >> 8) | (v << 8));
}

std::uint32_t Swap32(std::uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0xFF00) | ((v << 8) & 0xFF0000) | (v << 24);
}

// True means that values need swapping: the code takes the machine itself to be little-endian.
bool BigEndian(const TiffFile* file)
{
    return file->byteOrder == kBigEndian;
}

bool SysSeek(const TiffFile* file, long position)
{
    return position >= 0 && crt_lseek(file->handle, position, CRT_SEEK_SET) == position;
}

// A short read counts as failure, but the buffer may already be partly overwritten.
bool SysReadAll(const TiffFile* file, void* buffer, int count)
{
    return crt_read(file->handle, buffer, (unsigned)count) == count;
}

bool ReadShortAt(const TiffFile* file, long position, std::uint16_t* out)
{
    if (!SysSeek(file, position) || !SysReadAll(file, out, 2))
        return false;
    if (BigEndian(file))
        *out = Swap16(*out);
    return true;
}

bool ReadLongAt(const TiffFile* file, long position, std::uint32_t* out)
{
    if (!SysSeek(file, position) || !SysReadAll(file, out, 4))
        return false;
    if (BigEndian(file))
        *out = Swap32(*out);
    return true;
}

// An entry as read from a big-endian file, brought to native order: tag,
// type and count first, then the value field by what it holds.
void TiffSwapEntry(TiffDirEntry* entry)
{
    entry->tag = Swap16(entry->tag);
    entry->type = Swap16(entry->type);
    entry->count = Swap32(entry->count);
    // The size depends on type and count, so these must be swapped before this point.
    const int size = TiffTypeSize(entry->type);
    const std::uint64_t bytes = (std::uint64_t)entry->count * (std::uint64_t)size;
    // The field is one 32-bit number when it holds a LONG or an offset to data over 4 bytes; an
    // unknown type is treated likewise.
    if (size == 0 || bytes > 4 || entry->type == 4) {
        entry->value = Swap32(entry->value);
    } else if (entry->type == 3) {
        // Up to two SHORTs sit side by side and are swapped one by one, so the first stays in the
        // first two bytes. A single 3, stored as 00 03 00 00, becomes 03 00 00 00; swapping all
        // four bytes would move it to the second half. Byte and text values need no change.
        std::uint16_t halves[2];
        std::memcpy(halves, &entry->value, 4);
        halves[0] = Swap16(halves[0]);
        halves[1] = Swap16(halves[1]);
        std::memcpy(&entry->value, halves, 4);
    }
}

// A SHORT fills only the first two bytes of the field, so the other two are ignored rather than
// read as part of the number.
std::uint32_t EntryNumber(const TiffDirEntry& entry)
{
    if (entry.type == 3) {
        std::uint16_t first;
        std::memcpy(&first, &entry.value, 2);
        return first;
    }
    return entry.value;
}

} // namespace

int TiffTypeSize(int type)
{
    switch (type) {
    case 1:
    case 2: return 1;
    case 3: return 2;
    case 4: return 4;
    case 5: return 8;
    default: return 0;
    }
}

TiffStatus TiffOpen(TiffFile* file, const char* path)
{
    std::memset(file->path, 0, sizeof file->path);
    std::strncpy(file->path, path ? path : "", sizeof file->path - 1);
    int handle = OpenFileHandle(file->path, TRUE);
    // The handle is stored as a short. One that does not fit is closed again and reported as a
    // failed open, rather than cut down to a different number.
    file->handle = (short)(handle >= 0 && handle <= 0x7FFF ? handle : -1);
    if (file->handle < 0) {
        if (handle >= 0)
            crt_close(handle);
        return TIFF_OPEN_FAILED;
    }
    std::uint16_t order = 0, magic = 0;
    bool good = SysSeek(file, 0) && SysReadAll(file, &order, 2) && (order == kLittleEndian || order == kBigEndian);
    if (good) {
        file->byteOrder = order;
        // Reads on from the byte order mark, at position 2. In a big-endian file 42 arrives as
        // 0x2A00 and has to be swapped before comparing.
        good = SysReadAll(file, &magic, 2) && (BigEndian(file) ? Swap16(magic) : magic) == 42;
    }
    if (!good) {
        TiffClose(file);
        return TIFF_BAD_FORMAT;
    }
    return TIFF_OK;
}

// Sets the values that stand for tags a directory leaves out. TiffReadDirectory keeps a field as
// it is when its optional tag is missing, so without a new call here values of an earlier
// directory can carry over. The path, handle and byte order are not touched. tableSize is in
// bytes, not entries.
TiffStatus TiffInit(TiffFile* file, TiffDirEntry* table, int tableSize)
{
    file->entries = table;
    file->tableSize = tableSize;
    file->directoryPos = 0;
    file->rowInStrip = 0;
    file->entryCount = 0;
    file->stripOffsetsType = 4;
    file->stripByteCountsType = 4;
    file->imageLengthType = 3;
    file->imageWidthType = 3;
    file->rowsPerStripType = 4;
    file->newSubfileType = 0;
    file->imageWidth = 0;
    file->imageLength = 0;
    file->rowsPerStrip = -1;
    file->samplesPerPixel = 1;
    file->compression = 1;
    file->photometric = 0;
    file->planarConfig = 1;
    file->xResolution[0] = file->yResolution[0] = 300;
    file->xResolution[1] = file->yResolution[1] = 1;
    file->resolutionUnit = 2;
    for (std::uint16_t& bits : file->bitsPerSample)
        bits = 1;
    file->bitsPerPixel = 1;
    file->rowBytes = 0;
    return TIFF_OK;
}

TiffStatus TiffFindDirectory(TiffFile* file, int index, long* position)
{
    if (file->handle < 0)
        return TIFF_NOT_OPEN;
    // The header's link to the first directory is at position 4, after the byte order mark and the
    // number 42.
    long linkAt = 4;
    std::set<std::uint32_t> visited;
    for (;;) {
        std::uint32_t link = 0;
        if (!ReadLongAt(file, linkAt, &link))
            return TIFF_READ_FAILED;
        if (link == 0) {
            // A negative index is never counted down, so the walk goes on to the zero link and
            // returns where that link is stored. For other indexes a zero link means there are too
            // few directories.
            if (index < 0) {
                *position = linkAt;
                return TIFF_OK;
            }
            return TIFF_READ_FAILED;
        }
        if (link > 0x7FFFFFF0u || !visited.insert(link).second || (int)visited.size() > kMostDirectories)
            return TIFF_READ_FAILED;
        if (index == 0) {
            *position = (long)link;
            return TIFF_OK;
        }
        std::uint16_t count = 0;
        if (!ReadShortAt(file, (long)link, &count))
            return TIFF_READ_FAILED;
        // The next link follows the 2-byte count and the 12-byte entries: a directory at 8 with 10
        // entries has it at 130.
        linkAt = (long)link + (long)count * 12 + 2;
        if (index > 0)
            --index;
    }
}

// Relies on entries in ascending tag order: the search ends at the first larger tag, so one stored
// out of order may be missed. Of duplicates the first is returned. A null out just tests for the
// tag.
TiffStatus TiffFindEntry(TiffFile* file, int tag, TiffDirEntry* out)
{
    for (int i = 0; i < file->entryCount; ++i) {
        const TiffDirEntry& entry = file->entries[i];
        if (entry.tag < (unsigned)tag)
            continue;
        if (entry.tag != (unsigned)tag)
            break;
        if (out)
            *out = entry;
        return TIFF_OK;
    }
    return TIFF_NO_TAG;
}

// Copies values first to first + n - 1 of a tag, cut to what the entry has and to the whole values
// that fit the capacity. Cutting is not reported as an error; count always receives the entry's
// full count, limited to the int range. Type and count are set before the later checks, so they
// are valid even if the data cannot be read.
TiffStatus TiffGetTagData(TiffFile* file, int tag, int first, int n, int capacity, int* type, int* count,
                          void* out)
{
    TiffDirEntry entry;
    TiffStatus status = TiffFindEntry(file, tag, &entry);
    if (status != TIFF_OK)
        return status;
    if (type)
        *type = entry.type;
    if (count)
        *count = (int)std::min<std::uint32_t>(entry.count, 0x7FFFFFFF);
    const int size = TiffTypeSize(entry.type);
    if (first < 0 || entry.count < (std::uint32_t)first)
        return TIFF_READ_FAILED;
    std::uint32_t available = entry.count - (std::uint32_t)first;
    std::uint32_t wanted = (n < 0 || (std::uint32_t)n > available) ? available : (std::uint32_t)n;
    // Must come before the division by size below. An unknown type can still be asked for its type
    // and count with a null out.
    if (size == 0)
        return out ? TIFF_READ_FAILED : TIFF_OK;
    if ((std::uint64_t)wanted * size > (std::uint64_t)std::max(capacity, 0))
        wanted = (std::uint32_t)(std::max(capacity, 0) / size);
    if (!out)
        return TIFF_OK;
    BYTE* bytes = (BYTE*)out;
    // The size of the whole entry, not of the part asked for, decides where the values are. Three
    // SHORTs take 6 bytes, so even a single one is read from the file: the third lies at value +
    // 4.
    if ((std::uint64_t)entry.count * size > 4) {
        if (file->handle < 0)
            return TIFF_NOT_OPEN;
        const std::uint64_t at = (std::uint64_t)entry.value + (std::uint64_t)first * size;
        if (at > 0x7FFFFFFF || !SysSeek(file, (long)at))
            return TIFF_READ_FAILED;
        // What was read never exceeds the capacity; the swaps are bounded
        // by both, so that no value is turned past the caller's buffer.
        const size_t byteCount = std::min<size_t>((size_t)wanted * (size_t)size, (size_t)std::max(capacity, 0));
        if (!SysReadAll(file, bytes, (int)byteCount))
            return TIFF_READ_FAILED;
        if (BigEndian(file)) {
            if (entry.type == 3) {
                for (size_t at = 0; at + 2 <= byteCount; at += 2) {
                    std::uint16_t v;
                    std::memcpy(&v, bytes + at, 2);
                    v = Swap16(v);
                    std::memcpy(bytes + at, &v, 2);
                }
            } else if (entry.type == 4 || entry.type == 5) {
                for (size_t at = 0; at + 4 <= byteCount; at += 4) {
                    std::uint32_t v;
                    std::memcpy(&v, bytes + at, 4);
                    v = Swap32(v);
                    std::memcpy(bytes + at, &v, 4);
                }
            }
        }
        return TIFF_OK;
    }
    // Values inside the entry were put in native order by TiffReadDirectory; swapping here would
    // turn them back.
    BYTE field[4];
    std::memcpy(field, &entry.value, 4);
    if (entry.type == 4) {
        if (first == 0 && wanted > 0)
            std::memcpy(bytes, &entry.value, 4);
    } else {
        std::memcpy(bytes, field + (size_t)first * size, (size_t)wanted * size);
    }
    return TIFF_OK;
}

// Widens a single BYTE, ASCII or SHORT value to 32 bits. On failure value is left alone, which
// lets callers keep a default.
TiffStatus TiffGetTagValue(TiffFile* file, int tag, int index, int* type, int* count, std::uint32_t* value)
{
    int valueType = 0;
    BYTE raw[4] = {};
    TiffStatus status = TiffGetTagData(file, tag, index, 1, 4, &valueType, count, raw);
    if (type)
        *type = valueType;
    if (status != TIFF_OK)
        return status;
    if (value) {
        if (valueType == 3) {
            std::uint16_t v;
            std::memcpy(&v, raw, 2);
            *value = v;
        } else if (valueType == 1 || valueType == 2) {
            *value = raw[0];
        } else {
            std::memcpy(value, raw, 4);
        }
    }
    return TIFF_OK;
}

TiffStatus TiffReadDirectory(TiffFile* file, int index)
{
    if (file->handle < 0)
        return TIFF_NOT_OPEN;
    long position = 0;
    if (TiffFindDirectory(file, index, &position) != TIFF_OK)
        return TIFF_READ_FAILED;
    std::uint16_t count = 0;
    if (!ReadShortAt(file, position, &count))
        return TIFF_READ_FAILED;
    // A directory larger than the table is read as far as the table holds:
    // the entries are in tag order, so the image's own tags come first.
    const int room = file->tableSize / (int)sizeof(TiffDirEntry);
    const int kept = std::min<int>(count, std::max(room, 0));
    // Reading the count left the file position at the first entry, so no seek is needed. The
    // packed entry struct has the 12-byte layout of the file and can be filled directly.
    if (kept > 0 && !SysReadAll(file, file->entries, kept * (int)sizeof(TiffDirEntry)))
        return TIFF_READ_FAILED;
    file->entryCount = (std::uint16_t)kept;
    // Has to precede the first lookup, which compares tags in native order.
    if (BigEndian(file))
        for (int i = 0; i < kept; ++i)
            TiffSwapEntry(&file->entries[i]);

    TiffDirEntry entry;
    if (TiffFindEntry(file, TIFF_TAG_IMAGE_WIDTH, &entry) != TIFF_OK || (entry.type != 3 && entry.type != 4))
        return TIFF_BAD_FORMAT;
    file->imageWidthType = entry.type;
    file->imageWidth = EntryNumber(entry);
    if (TiffFindEntry(file, TIFF_TAG_IMAGE_LENGTH, &entry) != TIFF_OK || (entry.type != 3 && entry.type != 4))
        return TIFF_BAD_FORMAT;
    file->imageLengthType = entry.type;
    file->imageLength = EntryNumber(entry);
    if (TiffFindEntry(file, TIFF_TAG_STRIP_OFFSETS, &entry) != TIFF_OK)
        return TIFF_BAD_FORMAT;
    file->stripOffsetsType = entry.type;
    if (TiffFindEntry(file, TIFF_TAG_STRIP_BYTE_COUNTS, &entry) == TIFF_OK)
        file->stripByteCountsType = entry.type;

    std::uint32_t value = 0;
    file->newSubfileType = TiffGetTagValue(file, TIFF_TAG_NEW_SUBFILE_TYPE, 0, nullptr, nullptr, &value) == TIFF_OK
                               ? value
                               : 0;
    // The capacity of 20 bytes is the whole array of ten SHORTs; samples beyond the tenth are not
    // kept.
    TiffGetTagData(file, TIFF_TAG_BITS_PER_SAMPLE, 0, -1, 20, nullptr, nullptr, file->bitsPerSample);
    if (TiffGetTagValue(file, TIFF_TAG_COMPRESSION, 0, nullptr, nullptr, &value) == TIFF_OK)
        file->compression = (std::uint16_t)value;
    if (TiffGetTagValue(file, TIFF_TAG_PHOTOMETRIC, 0, nullptr, nullptr, &value) == TIFF_OK)
        file->photometric = (std::uint16_t)value;
    if (TiffGetTagValue(file, TIFF_TAG_SAMPLES_PER_PIXEL, 0, nullptr, nullptr, &value) == TIFF_OK)
        file->samplesPerPixel = (std::uint16_t)value;
    int type = 0;
    if (TiffGetTagValue(file, TIFF_TAG_ROWS_PER_STRIP, 0, &type, nullptr, &value) == TIFF_OK) {
        file->rowsPerStripType = (std::uint16_t)type;
        // A value of 0xFFFFFFFF, the format's way of saying one strip for all rows, turns into -1
        // here and so into the image length.
        std::int32_t rows = (std::int32_t)value;
        // No strip holds fewer than one row: a count of 0 would be divided by.
        file->rowsPerStrip = (rows <= 0 || (std::uint32_t)rows > file->imageLength) ? (std::int32_t)file->imageLength
                                                                                    : rows;
    } else {
        file->rowsPerStrip = (std::int32_t)file->imageLength;
    }
    TiffGetTagData(file, TIFF_TAG_X_RESOLUTION, 0, 1, 8, nullptr, nullptr, file->xResolution);
    TiffGetTagData(file, TIFF_TAG_Y_RESOLUTION, 0, 1, 8, nullptr, nullptr, file->yResolution);
    if (TiffGetTagValue(file, TIFF_TAG_PLANAR_CONFIG, 0, nullptr, nullptr, &value) == TIFF_OK)
        file->planarConfig = (std::uint16_t)value;
    if (TiffGetTagValue(file, TIFF_TAG_RESOLUTION_UNIT, 0, nullptr, nullptr, &value) == TIFF_OK)
        file->resolutionUnit = (std::uint16_t)value;

    // With planar configuration 1 a pixel holds all its samples: three of 8 bits make 24, and 101
    // pixels take 303 bytes. Otherwise a row holds one sample per pixel, and TiffReadRows works
    // the size out again for its plane. Rows are rounded up to whole bytes.
    std::uint32_t bits = file->bitsPerSample[0];
    if (file->planarConfig == 1) {
        bits = 0;
        for (int i = 0; i < std::min<int>(file->samplesPerPixel, 10); ++i)
            bits += file->bitsPerSample[i];
    }
    // Wider pixels or rows than a 32-bit count holds describe no picture.
    const std::uint64_t rowBytes = ((std::uint64_t)bits * file->imageWidth + 7) / 8;
    if (bits > 0xFFFF || rowBytes > 0x7FFFFFFF)
        return TIFF_BAD_FORMAT;
    file->bitsPerPixel = (std::uint16_t)bits;
    file->rowBytes = (std::int32_t)rowBytes;
    return TIFF_OK;
}

// Rounds up, as the last strip may be short: 100 rows at 32 per strip make 4 strips, or 12 with
// three separate planes.
int TiffStripCount(const TiffFile* file)
{
    if (file->imageLength == 0)
        return 0;
    std::int64_t rows = file->rowsPerStrip <= 0 ? (std::int64_t)file->imageLength : file->rowsPerStrip;
    std::int64_t strips = ((std::int64_t)file->imageLength + rows - 1) / rows;
    if (file->planarConfig == 2)
        strips *= file->samplesPerPixel;
    return (int)std::min<std::int64_t>(strips, 0x7FFFFFFF);
}

TiffStatus TiffReadRows(TiffFile* file, int plane, int firstRow, int rows, BYTE* destination, int stride,
                        int* rowsDone)
{
    int doneHere = 0;
    int& done = rowsDone ? *rowsDone : doneHere;
    done = 0;
    if (file->handle < 0)
        return TIFF_NOT_OPEN;
    // Separate planes can differ in depth, so the pixel and row sizes in file are replaced by
    // those of this plane and stay so after the call. The codecs take their row size from there.
    if (file->planarConfig != 1) {
        file->bitsPerPixel = file->bitsPerSample[std::clamp(plane, 0, 9)];
        file->rowBytes = (std::int32_t)(((std::uint64_t)file->bitsPerPixel * file->imageWidth + 7) / 8);
    }
    const std::int64_t length = file->imageLength;
    std::int64_t perStrip = file->rowsPerStrip <= 0 ? length : file->rowsPerStrip;
    if (perStrip <= 0)
        return TIFF_READ_FAILED;
    while (rows > 0) {
        std::int64_t strip = 0;
        if (perStrip < length)
            strip = firstRow / perStrip + (std::int64_t)plane * ((length + perStrip - 1) / perStrip);
        std::uint32_t offset = 0;
        if (strip > 0x7FFFFFFF ||
            TiffGetTagValue(file, TIFF_TAG_STRIP_OFFSETS, (int)strip, nullptr, nullptr, &offset) != TIFF_OK)
            return TIFF_READ_FAILED;
        // Each pass reads to the end of one strip at most. With 32 rows per strip, 50 rows from
        // row 40 start at row 8 of a strip and take 24 rows, then 26 from the next.
        const int rowInStrip = (int)(firstRow % perStrip);
        file->rowInStrip = rowInStrip;
        const int n = (int)std::min<std::int64_t>(perStrip - rowInStrip, rows);
        TiffStatus status = TIFF_OK;
        int decoded = 0;
        switch (file->compression) {
        case 1: {
            // Uncompressed rows have a fixed size, so the first one is reached by arithmetic
            // alone. The sum is made in 64 bits so that RawReadRows can refuse a position too
            // large instead of getting a wrapped one.
            const std::uint64_t start = (std::uint64_t)offset + (std::uint64_t)rowInStrip * (std::uint64_t)file->rowBytes;
            status = RawReadRows(file, start, n, destination, stride, &decoded);
            break;
        }
        case 2: status = CcittDecodeRows(file, offset, rowInStrip, n, destination, stride, &decoded); break;
        case 32773: status = PackBitsDecodeRows(file, offset, rowInStrip, n, destination, stride, &decoded); break;
        case 5: return TIFF_LZW;
        default: return TIFF_BAD_FORMAT;
        }
        // Added before the status is checked, so rows finished before a strip broke off still
        // count.
        done += decoded;
        if (status != TIFF_OK)
            return status;
        firstRow += n;
        rows -= n;
        // Moves on by the rows asked for, not those decoded, so a short uncompressed strip does
        // not shift the strips after it.
        destination += (std::ptrdiff_t)n * stride;
    }
    return TIFF_OK;
}

TiffStatus TiffClose(TiffFile* file)
{
    if (file->handle < 0)
        return TIFF_CLOSE_FAILED;
    int result = crt_close(file->handle);
    // The handle is given up even if closing failed; a second call then returns TIFF_CLOSE_FAILED
    // without closing a number that may by then belong to another file.
    file->handle = -1;
    return result == 0 ? TIFF_OK : TIFF_CLOSE_FAILED;
}
