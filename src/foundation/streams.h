// Streams: the byte store every saved object writes itself to and reads
// itself from, over a file, a temporary file, a growable memory block or a
// read-only chunk of another stream. On top of the bytes sit
// fixed-width little-endian values, counted strings and the tagged-chunk
// framing (4-byte tag, 4-byte body length, body; a list ends with -1).
#pragma once

#include "platform/base/windows_types.h"

class CExpandSink;
struct WIN32_FILE_ATTRIBUTE_DATA;
class CRecordArray;
class CString;
class CDoublePoint;

struct CStream {
    int fileDescriptor;            // -1 for memory and chunk streams
    BOOL deleteOnClose;            // a temporary file, deleted on close
    char path[260];                // empty for memory and chunk streams
    CRecordArray* memory;          // content of a memory stream (record size 1)
    int position;                  // of memory and chunk streams
    BOOL compressOnClose;          // compress the content into path on close
    BOOL isChunk;                  // a read-only chunk stream
    BYTE* chunkData;               // bytes of a chunk stream
    int chunkSize;
    // A chunk of a memory or chunk stream views its bytes where they lie
    // instead of copying them: viewOf is the stream that holds them (the
    // memory stream, or the chunk that holds its own copy), and the views
    // of one holder are linked. Before the holder changes or frees its
    // bytes, each view is given a copy of its own.
    CStream* viewOf;
    CStream* nextView;
    CStream* previousView;
    CStream* firstView;            // of a holder: its first live view
    // A file stream reads no byte at or past this offset (-1: no bound): a
    // file opened only to be read is taken no further than the size it had
    // when it was opened, whatever it gains meanwhile.
    long long readLimit;
    // Damage met while walking chunk lists in this stream's bytes: a tag or
    // length word cut short, a negative length, or a chunk running past the
    // end of its list's stream. Counted on the stream that holds the bytes
    // (the one the chunks view), so that the reader of a whole image learns
    // of damage its members met at any depth and then passed over.
    int chunkListDamage;
    // A read of this memory or chunk stream asked for more bytes than
    // remained.
    BOOL readPastEnd;
};

// Mode: low nibble 0 read/write text, 1 read/write binary, 2 read-only
// text, 3 read-only binary; high nibble 1 create (truncate), 2 open
// existing, 3 create a temporary file deleted on close. 65 is a new memory
// stream; 17 with compress a memory stream compressed into path on close;
// 35 a memory copy of the file, expanded when compressed.
CStream* OpenStream(const char* path, int mode, BOOL compress);
// Mode 35 for a file that may be at most maxBytes long: null, with nothing
// read, when the path names no plain file or one larger than that (the
// size is read from the opened file); no byte past the size it had when
// opened is read, and a compressed file expands to at most maxBytes.
// *tooLarge (when given) tells the refusal for size from the others.
CStream* OpenWholeFileWithin(const char* path, long long maxBytes, BOOL* tooLarge = nullptr);
// The same for a file holding a chunked image whose version word is
// chunkedVersion (a design file): a compressed one expands no further than
// its chunks can need (foundation/chunk_image_bound.h).
CStream* OpenWholeImageFileWithin(const char* path, long long maxBytes, short chunkedVersion, BOOL* tooLarge = nullptr);
// Finishes and frees the stream. 0 on success; -1 when a compress-on-close
// stream could not save its file (the file it would replace is kept).
int CloseStream(CStream* stream);
// A read-only chunk stream of the parent's next size bytes: a view of them
// when the parent is a memory or chunk stream, a copy when it is a file;
// null, with nothing read, when fewer remain. Either reads alike, also
// after the parent is written to or closed.
CStream* OpenSubStream(CStream* parent, int size);
CRecordArray* GetStreamMemory(CStream* stream);
// The bytes of a memory or chunk stream, read-only, and their count; null
// for a file stream (and for an empty stream).
const BYTE* GetStreamBytes(CStream* stream, int* length);
// What mode 35 copies into memory, given to the sink instead as it is read:
// the file's bytes, expanded when it was stored compressed, in order, until
// the sink stops taking them. FALSE when the file does not open.
BOOL ReadFileContent(const char* path, CExpandSink* sink);
// The same, and the times and size of the very file that was read, taken
// from it once the sink has had its bytes; timesRead tells whether they
// could be read (both are left alone when the file does not open).
BOOL ReadFileContent(const char* path, CExpandSink* sink, WIN32_FILE_ATTRIBUTE_DATA* opened,
                     BOOL* timesRead);
// The same for a file that may be at most maxBytes long: FALSE, with
// nothing read, for a larger one.
BOOL ReadFileContentWithin(const char* path, long long maxBytes, CExpandSink* sink,
                           WIN32_FILE_ATTRIBUTE_DATA* opened, BOOL* timesRead);

int ReadBytes(CStream* stream, void* buffer, int count);
int WriteBytes(CStream* stream, const void* data, int count);
int ReadBytesAt(CStream* stream, int offset, void* buffer, int count);
int WriteBytesAt(CStream* stream, int offset, const void* data, int count);
int WriteFormatted(CStream* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
void AppendStream(CStream* destination, CStream* source);
BOOL CompareStreams(CStream* a, CStream* b);
void SetStreamSize(CStream* stream, int size);

int SeekStream(CStream* stream, int offset);
int SeekStreamEnd(CStream* stream);
int RewindStream(CStream* stream);
int TellStream(CStream* stream);
int GetStreamLength(CStream* stream);

BOOL ReadByte(CStream* stream, BYTE* value);
BOOL ReadShort(CStream* stream, short* value);
BOOL ReadWord(CStream* stream, WORD* value);
BOOL ReadInt(CStream* stream, int* value);
BOOL ReadLong(CStream* stream, LONG* value);
BOOL ReadUInt(CStream* stream, UINT* value);
BOOL ReadDWord(CStream* stream, DWORD* value);
BOOL ReadDouble(CStream* stream, double* value);
BOOL ReadFileTime(CStream* stream, FILETIME* value);
BOOL ReadDoublePoint(CStream* stream, CDoublePoint* value);

BOOL WriteByte(CStream* stream, BYTE value);
BOOL WriteShort(CStream* stream, short value);
BOOL WriteWord(CStream* stream, WORD value);
BOOL WriteInt(CStream* stream, int value);
BOOL WriteLong(CStream* stream, LONG value);
BOOL WriteUInt(CStream* stream, UINT value);
BOOL WriteDWord(CStream* stream, DWORD value);
BOOL WriteDouble(CStream* stream, double value);
BOOL WriteFileTime(CStream* stream, const FILETIME& value);
BOOL WriteDoublePoint(CStream* stream, const CDoublePoint& value);

// A 16-bit length, then the characters without terminator.
BOOL ReadString(CStream* stream, CString& out);
BOOL WriteString(CStream* stream, const CString& text);

// Byte arrays whose length the reader knows: (count, byte) pairs with no
// length before them, and the packed-bits form after a 4-byte length.
BOOL WriteRlePacked(CStream* stream, const BYTE* data, int count);
BOOL ReadRlePacked(CStream* stream, BYTE* buffer, int count);
BOOL WritePackBits(CStream* stream, const BYTE* data, int count);
BOOL ReadPackBits(CStream* stream, BYTE* buffer, int count);

// Writes one chunk: the constructor writes the tag and a length
// placeholder, the destructor patches the length of everything written in
// between.
class CChunkWriter {
public:
    CChunkWriter(CStream* stream, int tag);
    ~CChunkWriter();
    CChunkWriter(const CChunkWriter&) = delete;
    CChunkWriter& operator=(const CChunkWriter&) = delete;

private:
    CStream* m_stream;
    int m_bodyStart;
};

void WriteEndOfChunks(CStream* stream);
// The next chunk of a list: its tag and a chunk stream of its body, which
// the caller closes. FALSE at the end marker, at the end of the stream and
// at a damaged length.
BOOL ReadNextChunk(CStream* stream, CStream** chunk, int* tag);
// How many times ReadNextChunk met damage in the bytes this stream reads
// (those of the stream that holds them); it only ever grows, so a reader
// compares the counts before and after a part is read.
int CountChunkListDamage(const CStream* stream);
// Whether a read of this memory or chunk stream asked for more than
// remained: a reader of fixed fields met the end of its chunk early.
BOOL ReadPastEnd(const CStream* stream);
// Whether the reader of a chunk took its body as declared: to its end and
// no further, meeting no damaged chunk list inside it (damageBefore is
// CountChunkListDamage(body) before the reader ran). A length word made
// shorter or longer than its body would otherwise leave the reading of the
// list around it misaligned: the next chunk is taken from the middle of
// this one, and a -1 found there reads as the end of the list.
BOOL ChunkReadAsDeclared(CStream* body, int damageBefore);
// Walks a chunk list: visit(tag, chunk) for each chunk up to where
// ReadNextChunk stops, closing each chunk stream after its visit.
template <class Visit>
void ForEachChunk(CStream* stream, Visit visit)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        visit(tag, chunk);
        CloseStream(chunk);
    }
}
// The same walk for a reader that may stop early: the walk ends, without
// reading further, once visit(tag, chunk) returns false; that chunk is
// closed too.
template <class Visit>
void ForEachChunkWhile(CStream* stream, Visit visit)
{
    CStream* chunk = nullptr;
    int tag = 0;
    while (ReadNextChunk(stream, &chunk, &tag)) {
        const bool goOn = visit(tag, chunk);
        CloseStream(chunk);
        if (!goOn)
            return;
    }
}
