// What the importers of other programs' chart files share: the file read
// into memory through a read-only handle, a little-endian reader over it
// that leaves its target as it was where the data end, the thread-maker
// prefixes of imported colour names, and the crop to the used cells that
// ends several imports.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The most bytes of a file an importer reads: more than any chart the
// design can hold takes; a longer file is read as far as that.
constexpr size_t IMPORT_MAX_FILE_BYTES = 64u << 20;

// Reads the file (at most IMPORT_MAX_FILE_BYTES of it); FALSE when it
// cannot be opened.
BOOL ReadImportFile(const char* path, std::vector<BYTE>* data);
// Reads the file and hands its bytes to the importer; a file it read gives
// the active document its path.
BOOL ImportFileWith(const char* path, BOOL (*importer)(const BYTE* data, size_t size));

class CImportReader {
public:
    CImportReader(const BYTE* data, size_t size) : m_data(data), m_size(size) {}

    size_t GetSize() const { return m_size; }
    size_t Tell() const { return m_position; }
    size_t Remaining() const { return m_position < m_size ? m_size - m_position : 0; }
    // A position past the end is kept: every read from there finds nothing.
    void Seek(size_t position) { m_position = position; }
    void Skip(size_t count) { m_position = count > SIZE_MAX - m_position ? SIZE_MAX : m_position + count; }

    // Each read moves on by what it read; bytes past the end leave their
    // part of the target as it was. FALSE (or fewer bytes) when the data
    // ended first.
    size_t Read(void* target, size_t count);
    BOOL ReadByte(BYTE* value);
    BOOL ReadU16(unsigned* value);
    BOOL ReadS16(int* value);
    BOOL ReadU32(unsigned* value);

    // The byte at an offset from the start, 0 past the end.
    BYTE At(size_t offset) const { return offset < m_size ? m_data[offset] : 0; }
    unsigned U16At(size_t offset) const { return At(offset) | (unsigned)At(offset + 1) << 8; }
    int S16At(size_t offset) const { return (short)U16At(offset); }
    unsigned U32At(size_t offset) const { return U16At(offset) | U16At(offset + 2) << 16; }

private:
    const BYTE* m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Little-endian values of a record held in memory.
inline unsigned RecordU16(const BYTE* record, size_t offset)
{
    return record[offset] | (unsigned)record[offset + 1] << 8;
}
inline int RecordS16(const BYTE* record, size_t offset)
{
    return (short)RecordU16(record, offset);
}

// A fixed-size text field: its text ends at the first zero byte or at the
// end of the field.
CString FixedFieldText(const BYTE* field, size_t size);

// Gives an imported colour its name: "DMC : ", "Anchor : " or "Madeira : "
// at the start (in any case) makes the rest its thread number in that
// chart; any other text is its own name. The colour is cleared first (its
// RGB stays).
void SetImportedColourName(int colour, const CString& text);
