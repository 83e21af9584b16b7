#include "foundation/streams.h"
#include "foundation/replacing_stream.h"

#include "document/rle.h"
#include "foundation/chunk_image_bound.h"
#include "foundation/compression.h"
#include "foundation/known_chunks.h"
#include "foundation/memory.h"
#include "foundation/points.h"
#include "foundation/stream_files.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"

#include <bit>
#include <climits>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

// Numbers are stored as the raw bytes of their in-memory form, which the
// files define as little-endian.
static_assert(std::endian::native == std::endian::little);

namespace {

const int kModeMemory = 0x41;
const int kStreamModeCreateBinary = 0x11;
const int kModeReadCopy = 0x23;

bool IsChunkStream(const CStream* stream)
{
    return stream->isChunk;
}

bool IsMemoryStream(const CStream* stream)
{
    return !IsChunkStream(stream) && stream->memory != nullptr;
}

// A document image is read as hundreds of chunk streams that each live for
// a moment: a few freed records are kept for the next ones rather than
// given back to the heap and cleared afresh each time. Each thread keeps
// its own. The address sanitizer treats a kept record as freed, so that a
// stream used after it was closed is still caught while it waits.
#if defined(__SANITIZE_ADDRESS__)
void MarkStreamRecordKept(CStream* stream)
{
    ASAN_POISON_MEMORY_REGION(stream, sizeof(CStream));
}
void MarkStreamRecordInUse(CStream* stream)
{
    ASAN_UNPOISON_MEMORY_REGION(stream, sizeof(CStream));
}
#else
void MarkStreamRecordKept(CStream*) {}
void MarkStreamRecordInUse(CStream*) {}
#endif

struct StreamRecordPool {
    static constexpr int kKept = 16;
    CStream* records[kKept] = {};
    int count = 0;
    // Streams closed after the thread's pool went (by objects that outlive
    // it) go straight back to the heap.
    bool closed = false;
    ~StreamRecordPool()
    {
        while (count > 0) {
            CStream* stream = records[--count];
            MarkStreamRecordInUse(stream);
            MemFree(stream);
        }
        closed = true;
    }
};
thread_local StreamRecordPool t_streamRecords;

CStream* NewStreamRecord()
{
    CStream* stream = nullptr;
    if (!t_streamRecords.closed && t_streamRecords.count > 0) {
        stream = t_streamRecords.records[--t_streamRecords.count];
        MarkStreamRecordInUse(stream);
        // Cleared as a fresh one is, but for the path past its end.
        constexpr size_t kPath = offsetof(CStream, path);
        constexpr size_t kAfterPath = kPath + sizeof(stream->path);
        std::memset((void*)stream, 0, kPath + 1);
        std::memset((void*)((BYTE*)stream + kAfterPath), 0, sizeof(CStream) - kAfterPath);
    } else {
        stream = (CStream*)MemAlloc(sizeof(CStream));
    }
    if (stream) {
        stream->fileDescriptor = -1;
        stream->readLimit = -1;
    }
    return stream;
}

void FreeStreamRecord(CStream* stream)
{
    if (!stream)
        return;
    if (!t_streamRecords.closed && t_streamRecords.count < StreamRecordPool::kKept) {
        t_streamRecords.records[t_streamRecords.count++] = stream;
        MarkStreamRecordKept(stream);
    } else {
        MemFree(stream);
    }
}

// The bytes a memory or chunk stream reads from; null for a file stream.
const BYTE* HeldBytes(CStream* stream)
{
    if (IsChunkStream(stream))
        return stream->chunkData;
    return stream->memory ? stream->memory->GetData() : nullptr;
}

void UnlinkView(CStream* view)
{
    CStream* holder = view->viewOf;
    if (view->previousView)
        view->previousView->nextView = view->nextView;
    else
        holder->firstView = view->nextView;
    if (view->nextView)
        view->nextView->previousView = view->previousView;
    view->viewOf = view->nextView = view->previousView = nullptr;
}

// The holder's bytes are about to change or go: every view of them gets a
// copy of its own, so that it goes on reading what it was opened with.
void GiveViewsTheirOwnCopies(CStream* holder)
{
    while (CStream* view = holder->firstView) {
        BYTE* copy = (BYTE*)MemAlloc(view->chunkSize);
        UnlinkView(view);
        if (copy)
            std::memcpy(copy, view->chunkData, (size_t)view->chunkSize);
        else
            view->chunkSize = 0; // out of memory: the chunk reads as ended
        view->chunkData = copy;
    }
}

bool AttachMemory(CStream* stream)
{
    stream->memory = new (std::nothrow) CRecordArray(1);
    return stream->memory != nullptr;
}

// Bytes left after the position; 0 when the position lies beyond the end.
int RemainingBytes(CStream* stream)
{
    int length = GetStreamLength(stream);
    int position = TellStream(stream);
    return position >= 0 && position < length ? length - position : 0;
}

bool IsCompressedSignature(const BYTE* bytes)
{
    return std::memcmp(bytes, kCompressedFileSignature, sizeof kCompressedFileSignature) == 0;
}

// The bytes of a file opened for reading, expanded when it was stored
// compressed, given to the sink in order until it has had enough. An
// expansion stops at the most a file of its size can hold compressed, and
// at kindLimit (when above 0), the most a plain file of its kind may hold;
// one of a chunk list or a design image expands no further than that form
// can need (foundation/chunk_image_bound.h), whatever its first bytes say.
void PassFileContent(CStream* file, CExpandSink* sink, long long kindLimit, ExpandedForm form = ExpandedForm::Plain)
{
    BYTE head[16];
    const int headLength = ReadBytes(file, head, 16);
    if (headLength == 16 && IsCompressedSignature(head)) {
        // A sink that drops most bytes has a plain stream skimmed; any
        // other stream is expanded whole from the start again.
        const bool skims = dynamic_cast<CSkippingSink*>(sink) != nullptr;
        CChunkImageBound image(sink, form, file);
        if (form != ExpandedForm::Plain)
            sink = &image;
        CBoundedSink bounded(sink, ExpansionLimit(GetStreamLength(file), kindLimit));
        if (skims) {
            if (LzwSkim(file, &bounded))
                return;
            bounded.Restart();
            if (SeekStream(file, 16) != 16)
                return;
        }
        // Whatever expanded before a damaged place is passed on.
        LzwExpand(file, &bounded);
        return;
    }
    if (headLength <= 0 || !sink->Take(head, headLength))
        return;
    BYTE block[65536];
    int read;
    while ((read = ReadBytes(file, block, sizeof block)) > 0)
        if (!sink->Take(block, read))
            return;
}

// Mode 35: the whole file, expanded when compressed, as a new memory stream.
CStream* ReadFileIntoMemory(CStream* file, long long kindLimit, ExpandedForm form = ExpandedForm::Plain)
{
    CStream* memory = OpenStream(nullptr, kModeMemory, FALSE);
    if (!memory) {
        CloseStream(file);
        return nullptr;
    }
    // A plain file's bytes go into storage of its size, made once.
    const int length = GetStreamLength(file);
    if (length > 0)
        memory->memory->Grow(length);
    RewindStream(file);
    CStreamSink sink(memory);
    PassFileContent(file, &sink, kindLimit, form);
    CloseStream(file);
    RewindStream(memory);
    return memory;
}

// A file stream opened for reading whose size, read from the opened file,
// is at most maxBytes (no bound when 0), and which reads no further.
CStream* OpenBoundedFile(const char* path, long long maxBytes, BOOL* tooLarge)
{
    if (tooLarge)
        *tooLarge = FALSE;
    if (!path || std::strlen(path) >= sizeof(CStream::path))
        return nullptr;
    CStream* file = NewStreamRecord();
    if (!file)
        return nullptr;
    std::strcpy(file->path, path);
    if (!OpenStreamFile(file, kModeReadCopy)) {
        FreeStreamRecord(file);
        return nullptr;
    }
    if (maxBytes > 0) {
        WIN32_FILE_ATTRIBUTE_DATA facts{};
        const long long size = GetOpenFileTimes(file->fileDescriptor, &facts)
                                   ? (long long)(((unsigned long long)facts.nFileSizeHigh << 32) | facts.nFileSizeLow)
                                   : -1;
        if (size < 0 || size > maxBytes) {
            if (tooLarge)
                *tooLarge = size > maxBytes;
            CloseStream(file);
            return nullptr;
        }
    }
    return file;
}

} // namespace

CStream* OpenWholeFileWithin(const char* path, long long maxBytes, BOOL* tooLarge)
{
    CStream* file = OpenBoundedFile(path, maxBytes, tooLarge);
    return file ? ReadFileIntoMemory(file, maxBytes) : nullptr;
}

CStream* OpenWholeFileOfForm(const char* path, long long maxBytes, ExpandedForm form, BOOL* tooLarge)
{
    CStream* file = OpenBoundedFile(path, maxBytes, tooLarge);
    return file ? ReadFileIntoMemory(file, maxBytes, form) : nullptr;
}

CStream* OpenWholeImageFileWithin(const char* path, long long maxBytes, short chunkedVersion, BOOL* tooLarge)
{
    const ExpandedForm form = chunkedVersion == kChunkedDesignVersion ? ExpandedForm::DesignImage : ExpandedForm::Plain;
    return OpenWholeFileOfForm(path, maxBytes, form, tooLarge);
}

CStream* OpenStream(const char* path, int mode, BOOL compress)
{
    CStream* stream = NewStreamRecord();
    if (!stream)
        return nullptr;
    stream->compressOnClose = compress && mode == kStreamModeCreateBinary;
    stream->deleteOnClose = (mode >> 4) == 3;

    if (mode == kModeMemory || stream->compressOnClose) {
        stream->deleteOnClose = FALSE;
        if (stream->compressOnClose) {
            if (!path || std::strlen(path) >= sizeof stream->path) {
                FreeStreamRecord(stream);
                return nullptr;
            }
            std::strcpy(stream->path, path);
        }
        if (!AttachMemory(stream)) {
            FreeStreamRecord(stream);
            return nullptr;
        }
        return stream;
    }

    if (path) {
        // A longer path would name another file; it is refused.
        if (std::strlen(path) >= sizeof stream->path) {
            FreeStreamRecord(stream);
            return nullptr;
        }
        std::strcpy(stream->path, path);
    }
    if (!OpenStreamFile(stream, mode)) {
        FreeStreamRecord(stream);
        return nullptr;
    }
    if (mode == kModeReadCopy)
        return ReadFileIntoMemory(stream, 0);
    return stream;
}

CStream* OpenReplacingStream(const char* path)
{
    if (!path || std::strlen(path) >= sizeof(CStream::path))
        return nullptr;
    CStream* stream = NewStreamRecord();
    if (!stream)
        return nullptr;
    std::strcpy(stream->path, path);
    if (!OpenReplacingStreamFile(stream)) {
        FreeStreamRecord(stream);
        return nullptr;
    }
    return stream;
}

namespace {

int FinishStream(CStream* stream, bool abandon)
{
    if (!stream)
        return 0;
    int result = 0;
    if (stream->compressOnClose)
        result = SaveCompressedStream(stream);
    GiveViewsTheirOwnCopies(stream);
    if (IsChunkStream(stream)) {
        if (stream->viewOf)
            UnlinkView(stream);
        else
            MemFree(stream->chunkData);
    } else if (stream->memory) {
        delete stream->memory;
    } else {
        result = CloseStreamFile(stream, abandon);
    }
    FreeStreamRecord(stream);
    return result;
}

} // namespace

int CloseStream(CStream* stream)
{
    return FinishStream(stream, false);
}

void AbandonStream(CStream* stream)
{
    FinishStream(stream, true);
}

CStream* OpenSubStream(CStream* parent, int size)
{
    if (size < 0 || size > RemainingBytes(parent))
        return nullptr;
    CStream* chunk = NewStreamRecord();
    if (!chunk)
        return nullptr;
    chunk->isChunk = TRUE;
    chunk->chunkSize = size;
    if (const BYTE* bytes = HeldBytes(parent)) {
        // Views of a view share its holder, which outlives none of them
        // without giving them copies first.
        CStream* holder = parent->viewOf ? parent->viewOf : parent;
        chunk->chunkData = const_cast<BYTE*>(bytes) + parent->position;
        chunk->viewOf = holder;
        chunk->nextView = holder->firstView;
        if (holder->firstView)
            holder->firstView->previousView = chunk;
        holder->firstView = chunk;
        parent->position += size;
        return chunk;
    }
    // A file's bytes (or an empty memory stream's none) are copied.
    chunk->chunkData = (BYTE*)MemAlloc(size);
    if (!chunk->chunkData || ReadBytes(parent, chunk->chunkData, size) != size) {
        MemFree(chunk->chunkData);
        FreeStreamRecord(chunk);
        return nullptr;
    }
    return chunk;
}

BOOL ReadFileContent(const char* path, CExpandSink* sink)
{
    return ReadFileContent(path, sink, nullptr, nullptr);
}

BOOL ReadFileContent(const char* path, CExpandSink* sink, WIN32_FILE_ATTRIBUTE_DATA* opened, BOOL* timesRead)
{
    return ReadFileContentWithin(path, 0, sink, opened, timesRead);
}

BOOL ReadFileContentWithin(const char* path, long long maxBytes, CExpandSink* sink,
                           WIN32_FILE_ATTRIBUTE_DATA* opened, BOOL* timesRead)
{
    return ReadFileContentOfForm(path, maxBytes, sink, opened, timesRead, ExpandedForm::Plain);
}

BOOL ReadFileContentOfForm(const char* path, long long maxBytes, CExpandSink* sink, WIN32_FILE_ATTRIBUTE_DATA* opened,
                           BOOL* timesRead, ExpandedForm form)
{
    CStream* file = OpenBoundedFile(path, maxBytes, nullptr);
    if (!file)
        return FALSE;
    PassFileContent(file, sink, maxBytes, form);
    if (opened)
        *timesRead = GetOpenFileTimes(file->fileDescriptor, opened);
    CloseStream(file);
    return TRUE;
}

CRecordArray* GetStreamMemory(CStream* stream)
{
    if (!IsMemoryStream(stream))
        return nullptr;
    // Its caller may change the bytes.
    GiveViewsTheirOwnCopies(stream);
    return stream->memory;
}

const BYTE* GetStreamBytes(CStream* stream, int* length)
{
    *length = IsChunkStream(stream) || stream->memory ? GetStreamLength(stream) : 0;
    return HeldBytes(stream);
}

// ---------------------------------------------------------------------------
// Bytes

int ReadBytes(CStream* stream, void* buffer, int count)
{
    if (count <= 0)
        return 0;
    if (!IsChunkStream(stream) && !stream->memory)
        return ReadStreamFile(stream, buffer, count);
    const BYTE* data = IsChunkStream(stream) ? stream->chunkData : stream->memory->GetData();
    int length = IsChunkStream(stream) ? stream->chunkSize : stream->memory->GetCount();
    if (count > length - stream->position) {
        stream->readPastEnd = TRUE;
        if (stream->position >= length)
            return 0;
        count = length - stream->position;
    }
    // Most reads are of one value.
    if (count == 4)
        std::memcpy(buffer, data + stream->position, 4);
    else if (count == 8)
        std::memcpy(buffer, data + stream->position, 8);
    else
        std::memcpy(buffer, data + stream->position, count);
    stream->position += count;
    return count;
}

int WriteBytes(CStream* stream, const void* data, int count)
{
    if (count <= 0 || IsChunkStream(stream))
        return 0;
    if (!stream->memory)
        return WriteStreamFile(stream, data, count);
    if (stream->firstView)
        GiveViewsTheirOwnCopies(stream);
    CRecordArray* memory = stream->memory;
    const int length = memory->GetCount();
    const int position = stream->position;
    // Positions are ints: a write that would carry either past that range
    // is refused.
    if (count > INT_MAX - (position > length ? position : length))
        return 0;
    const BYTE* bytes = (const BYTE*)data;
    if (position >= length) {
        if (!memory->AppendRange(bytes, count))
            return 0;
    } else if (position + count > length) {
        int inside = length - position;
        if (!memory->Grow(count - inside))
            return 0;
        std::memcpy(memory->GetData() + position, bytes, inside);
        memory->AppendRange(bytes + inside, count - inside);
    } else {
        std::memcpy(memory->GetData() + position, bytes, count);
    }
    stream->position = position + count;
    return count;
}

int ReadBytesAt(CStream* stream, int offset, void* buffer, int count)
{
    if (SeekStream(stream, offset) < 0)
        return 0;
    return ReadBytes(stream, buffer, count);
}

int WriteBytesAt(CStream* stream, int offset, const void* data, int count)
{
    if (SeekStream(stream, offset) < 0)
        return 0;
    return WriteBytes(stream, data, count);
}

int WriteFormatted(CStream* stream, const char* format, ...)
{
    // CString's formatting keeps the decimal point whatever the locale,
    // which PostScript output needs.
    CString text;
    va_list args;
    va_start(args, format);
    text.FormatV(format, args);
    va_end(args);
    int length = text.GetLength() < 255 ? text.GetLength() : 255;
    return WriteBytes(stream, text.GetString(), length);
}

void AppendStream(CStream* destination, CStream* source)
{
    if (destination == source || GetStreamLength(source) < 1)
        return;
    SeekStreamEnd(destination);
    RewindStream(source);
    BYTE block[8192];
    int read;
    while ((read = ReadBytes(source, block, sizeof block)) > 0) {
        if (WriteBytes(destination, block, read) != read)
            break;
    }
}

BOOL CompareStreams(CStream* a, CStream* b)
{
    if (GetStreamLength(a) != GetStreamLength(b))
        return FALSE;
    RewindStream(a);
    RewindStream(b);
    BYTE blockA[1024];
    BYTE blockB[1024];
    for (;;) {
        int readA = ReadBytes(a, blockA, sizeof blockA);
        int readB = ReadBytes(b, blockB, sizeof blockB);
        if (readA != readB || std::memcmp(blockA, blockB, readA) != 0)
            return FALSE;
        if (readA == 0)
            return TRUE;
    }
}

void SetStreamSize(CStream* stream, int size)
{
    if (!IsChunkStream(stream) && !stream->memory && size >= 0)
        SetStreamFileSize(stream, size);
}

// ---------------------------------------------------------------------------
// Positions

int SeekStream(CStream* stream, int offset)
{
    if (offset < 0)
        return -1;
    if (!IsChunkStream(stream) && !stream->memory)
        return SeekStreamFile(stream, offset, 0);
    stream->position = offset;
    return offset;
}

int SeekStreamEnd(CStream* stream)
{
    if (!IsChunkStream(stream) && !stream->memory)
        return SeekStreamFile(stream, 0, 2);
    stream->position = GetStreamLength(stream);
    return stream->position;
}

int RewindStream(CStream* stream)
{
    return SeekStream(stream, 0);
}

int TellStream(CStream* stream)
{
    if (!IsChunkStream(stream) && !stream->memory)
        return SeekStreamFile(stream, 0, 1);
    return stream->position;
}

int GetStreamLength(CStream* stream)
{
    if (IsChunkStream(stream))
        return stream->chunkSize;
    if (stream->memory)
        return stream->memory->GetCount();
    int position = SeekStreamFile(stream, 0, 1);
    int length = SeekStreamFile(stream, 0, 2);
    if (position >= 0)
        SeekStreamFile(stream, position, 0);
    if (stream->readLimit >= 0 && length > stream->readLimit)
        length = (int)stream->readLimit;
    return length < 0 ? 0 : length;
}

// ---------------------------------------------------------------------------
// Typed values

namespace {

template <typename T>
BOOL ReadValue(CStream* stream, T* value)
{
    return ReadBytes(stream, value, sizeof(T)) == (int)sizeof(T);
}

template <typename T>
BOOL WriteValue(CStream* stream, const T& value)
{
    return WriteBytes(stream, &value, sizeof(T)) == (int)sizeof(T);
}

} // namespace

BOOL ReadByte(CStream* stream, BYTE* value) { return ReadValue(stream, value); }
BOOL ReadShort(CStream* stream, short* value) { return ReadValue(stream, value); }
BOOL ReadWord(CStream* stream, WORD* value) { return ReadValue(stream, value); }
BOOL ReadInt(CStream* stream, int* value) { return ReadValue(stream, value); }
BOOL ReadLong(CStream* stream, LONG* value) { return ReadValue(stream, value); }
BOOL ReadUInt(CStream* stream, UINT* value) { return ReadValue(stream, value); }
BOOL ReadDWord(CStream* stream, DWORD* value) { return ReadValue(stream, value); }
BOOL ReadDouble(CStream* stream, double* value) { return ReadValue(stream, value); }

BOOL ReadFileTime(CStream* stream, FILETIME* value)
{
    static_assert(sizeof(FILETIME) == 8);
    return ReadValue(stream, value);
}

// x then y.
BOOL ReadDoublePoint(CStream* stream, CDoublePoint* value)
{
    return ReadDouble(stream, &value->x) && ReadDouble(stream, &value->y);
}

BOOL WriteByte(CStream* stream, BYTE value) { return WriteValue(stream, value); }
BOOL WriteShort(CStream* stream, short value) { return WriteValue(stream, value); }
BOOL WriteWord(CStream* stream, WORD value) { return WriteValue(stream, value); }
BOOL WriteInt(CStream* stream, int value) { return WriteValue(stream, value); }
BOOL WriteLong(CStream* stream, LONG value) { return WriteValue(stream, value); }
BOOL WriteUInt(CStream* stream, UINT value) { return WriteValue(stream, value); }
BOOL WriteDWord(CStream* stream, DWORD value) { return WriteValue(stream, value); }
BOOL WriteDouble(CStream* stream, double value) { return WriteValue(stream, value); }
BOOL WriteFileTime(CStream* stream, const FILETIME& value) { return WriteValue(stream, value); }

BOOL WriteDoublePoint(CStream* stream, const CDoublePoint& value)
{
    return WriteDouble(stream, value.x) && WriteDouble(stream, value.y);
}

BOOL ReadString(CStream* stream, CString& out)
{
    WORD length = 0;
    BOOL result = ReadWord(stream, &length);
    out.Empty();
    if (!result || length == 0)
        return result;
    char text[65536];
    int read = ReadBytes(stream, text, length);
    int kept = 0;
    while (kept < read && text[kept] != '\0')
        ++kept;
    out = CString(text, kept);
    return read == length;
}

BOOL WriteString(CStream* stream, const CString& text)
{
    // The length field holds at most 65535; a longer string is cut there.
    int length = text.GetLength() < 65535 ? text.GetLength() : 65535;
    if (!WriteWord(stream, (WORD)length))
        return FALSE;
    return length == 0 || WriteBytes(stream, text.GetString(), length) == length;
}

// ---------------------------------------------------------------------------
// Packed blocks

namespace {

// The count bytes packed by encode(data, packed) (at most twice their
// length, the packed length answered) and handed to write(packed, length).
template <class Encode, class Write>
BOOL WritePacked(const BYTE* data, int count, Encode encode, Write write)
{
    if (count < 0 || count > INT_MAX / 2)
        return FALSE;
    BYTE* packed = (BYTE*)MemAlloc(count * 2);
    if (!packed)
        return FALSE;
    BOOL ok = write(packed, encode(data, packed));
    MemFree(packed);
    return ok;
}

} // namespace

BOOL WriteRlePacked(CStream* stream, const BYTE* data, int count)
{
    return WritePacked(
        data, count, [count](const BYTE* in, BYTE* out) { return RleEncode(in, out, (unsigned)count); },
        [stream](const BYTE* packed, int length) { return length == 0 || WriteBytes(stream, packed, length) == length; });
}

BOOL ReadRlePacked(CStream* stream, BYTE* buffer, int count)
{
    if (count < 0)
        return FALSE;
    return RleDecode(stream, buffer, (unsigned)count);
}

BOOL WritePackBits(CStream* stream, const BYTE* data, int count)
{
    return WritePacked(
        data, count, [count](const BYTE* in, BYTE* out) { return PackBitsEncode(in, out, count); },
        [stream](const BYTE* packed, int length) {
            return WriteInt(stream, length) && (length == 0 || WriteBytes(stream, packed, length) == length);
        });
}

BOOL ReadPackBits(CStream* stream, BYTE* buffer, int count)
{
    if (count < 0)
        return FALSE;
    int length = 0;
    if (!ReadInt(stream, &length) || length < 0 || length > RemainingBytes(stream))
        return FALSE;
    BYTE* packed = (BYTE*)MemAlloc(length);
    if (!packed)
        return FALSE;
    int produced = 0;
    BOOL ok = ReadBytes(stream, packed, length) == length;
    if (ok)
        PackBitsDecode(packed, buffer, count, length, &produced);
    MemFree(packed);
    // What a damaged block did not produce reads as zero.
    if (produced < count)
        std::memset(buffer + produced, 0, count - produced);
    return ok && produced == count;
}

// ---------------------------------------------------------------------------
// Chunks

CChunkWriter::CChunkWriter(CStream* stream, int tag) : m_stream(stream)
{
    // The tag, and the length written once the body is.
    const int head[2] = {tag, 0};
    WriteBytes(stream, head, sizeof head);
    m_bodyStart = TellStream(stream);
}

CChunkWriter::~CChunkWriter()
{
    int end = TellStream(m_stream);
    SeekStream(m_stream, m_bodyStart - 4);
    WriteInt(m_stream, end - m_bodyStart);
    SeekStream(m_stream, end);
}

void WriteEndOfChunks(CStream* stream)
{
    WriteInt(stream, -1);
}

namespace {

// The stream whose bytes a chunk stream views: the one that counts the
// damage met in them.
const CStream* BytesHolder(const CStream* stream)
{
    return stream->viewOf ? stream->viewOf : stream;
}

void NoteChunkListDamage(CStream* stream)
{
    CStream* holder = stream->viewOf ? stream->viewOf : stream;
    holder->chunkListDamage++;
}

} // namespace

BOOL ReadNextChunk(CStream* stream, CStream** chunk, int* tag)
{
    const int tagRead = ReadBytes(stream, tag, 4);
    if (tagRead != 4) {
        // A list may end with its stream (some writers put a list's end
        // marker inside its last chunk); a tag word cut in two may not.
        if (tagRead > 0)
            NoteChunkListDamage(stream);
        return FALSE;
    }
    if (*tag == -1)
        return FALSE;
    int length = 0;
    CStream* body = nullptr;
    if (ReadBytes(stream, &length, 4) != 4 || length < 0 || !(body = OpenSubStream(stream, length))) {
        NoteChunkListDamage(stream);
        return FALSE;
    }
    *chunk = body;
    return TRUE;
}

void NoteChunkDamage(CStream* stream)
{
    NoteChunkListDamage(stream);
}

int CountChunkListDamage(const CStream* stream)
{
    return BytesHolder(stream)->chunkListDamage;
}

BOOL ReadPastEnd(const CStream* stream)
{
    return stream->readPastEnd;
}

BOOL ChunkReadAsDeclared(CStream* body, int damageBefore)
{
    return CountChunkListDamage(body) == damageBefore && !ReadPastEnd(body) &&
           TellStream(body) == GetStreamLength(body);
}
