/*
 * Loads a chart file into memory and decodes it with bounds checks. ImportFileWith passes the
 * loaded bytes to an importer, which can step through them with CImportReader; the multi-byte
 * reads all go through Read, so one place handles data that end early.
 */
#include "document/chart_import_support.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/tavel_doc.h"
#include "palette/palette_access.h"
#include "platform/base/files.h"
#include "shell/program_files.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

BOOL ReadImportFile(const char* path, std::vector<BYTE>* data)
{
    data->clear();
    int handle = OpenFileHandle(path, TRUE);
    if (handle < 0)
        return FALSE;
    constexpr size_t kChunk = 1 << 16;
    while (data->size() < IMPORT_MAX_FILE_BYTES) {
        size_t at = data->size();
        size_t want = std::min(kChunk, IMPORT_MAX_FILE_BYTES - at);
        data->resize(at + want);
        int got = crt_read(handle, data->data() + at, (unsigned)want);
        // The buffer is grown before the read and cut back to what arrived. A failed read ends the
        // loop like the end of the file, and the bytes so far still count as success.
        data->resize(at + (got > 0 ? (size_t)got : 0));
        if (got <= 0)
            break;
    }
    crt_close(handle);
    return TRUE;
}

BOOL ImportFileWith(const char* path, BOOL (*importer)(const BYTE* data, size_t size))
{
    std::vector<BYTE> data;
    if (!ReadImportFile(path, &data) || !importer(data.data(), data.size()))
        return FALSE;
    // The bytes are freed on return, so an importer must not keep pointers into them.
    SetActiveDocumentPath(path);
    return TRUE;
}

size_t CImportReader::Read(void* target, size_t count)
{
    size_t got = std::min(count, Remaining());
    if (got)
        std::memcpy(target, m_data + m_position, got);
    // Moves by the full request, even on a short read: asking for 4 bytes with 3 left copies 3 and
    // ends one past the end, so later reads find nothing.
    Skip(count);
    return got;
}

BOOL CImportReader::ReadByte(BYTE* value)
{
    return Read(value, 1) == 1;
}

BOOL CImportReader::ReadU16(unsigned* value)
{
    BYTE bytes[2];
    if (Read(bytes, 2) != 2)
        return FALSE;
    *value = RecordU16(bytes, 0);
    return TRUE;
}

// The cast to short restores the sign: 0xFFFE gives -2.
BOOL CImportReader::ReadS16(int* value)
{
    unsigned word = 0;
    if (!ReadU16(&word))
        return FALSE;
    *value = (short)word;
    return TRUE;
}

BOOL CImportReader::ReadU32(unsigned* value)
{
    BYTE bytes[4];
    if (Read(bytes, 4) != 4)
        return FALSE;
    *value = RecordU16(bytes, 0) | RecordU16(bytes, 2) << 16;
    return TRUE;
}

CString FixedFieldText(const BYTE* field, size_t size)
{
    size_t length = 0;
    while (length < size && field[length])
        ++length;
    return CString((const char*)field, (int)length);
}

void SetImportedColourName(int colour, const CString& text)
{
    static const struct {
        const char* prefix;
        const char* chart;
    } kMakers[] = {{"DMC : ", "DMC"}, {"Anchor : ", "Anchor"}, {"Madeira : ", "Madeira"}};
    ClearPaletteColour(colour);
    for (const auto& maker : kMakers) {
        size_t length = std::strlen(maker.prefix);
        // "dmc : 310" matches the 6-character prefix and leaves "310"; "DMC 310" lacks the colon
        // and becomes a plain name.
        if ((size_t)text.GetLength() >= length && strncasecmp(text.GetString(), maker.prefix, length) == 0) {
            SetPaletteColourThreadNumber(colour, maker.chart, text.Mid((int)length));
            return;
        }
    }
    SetPaletteColourName(colour, text);
}
