#include "foundation/compression.h"

#include "foundation/memory.h"
#include "foundation/streams.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

const BYTE kCompressedFileSignature[16] = {0x9D, 0x65, 0x5D, 0x3E, 0xAB, 0x0E, 0x28, 0xD3,
                                           0xE7, 0xBC, 0x8A, 0x34, 0x0D, 0xA2, 0xE9, 0x7D};

namespace {

const int kEndCode = 256;
const int kResetCode = 257;
const int kFirstFreeCode = 258;
const int kFirstWidth = 9;
const int kBlockSize = 8192;

// ---------------------------------------------------------------------------
// Compression

const int kCompressStoreSize = 16384;
const int kHashBits = 13;
const int kHashSize = 1 << kHashBits;

// Codes go into 16-bit words from the top bit down; the words are stored
// little-endian and written in blocks.
class CodeWriter {
public:
    explicit CodeWriter(CStream* destination) : m_destination(destination) {}

    void Put(int code, int width)
    {
        m_bits = (m_bits << width) | (std::uint32_t)code;
        m_bitCount += width;
        if (m_bitCount >= 16) {
            m_bitCount -= 16;
            PutWord((WORD)(m_bits >> m_bitCount));
            m_bits &= (1u << m_bitCount) - 1;
        }
    }

    // Stores the partly filled last word and writes what is buffered.
    BOOL Finish()
    {
        if (m_bitCount > 0)
            PutWord((WORD)(m_bits << (16 - m_bitCount)));
        m_bitCount = 0;
        Flush();
        return m_ok;
    }

    BOOL Ok() const { return m_ok; }

private:
    void PutWord(WORD word)
    {
        m_buffer[m_used++] = (BYTE)(word & 0xFF);
        m_buffer[m_used++] = (BYTE)(word >> 8);
        if (m_used == kBlockSize)
            Flush();
    }

    void Flush()
    {
        if (m_used > 0 && m_ok && WriteBytes(m_destination, m_buffer, m_used) != m_used)
            m_ok = FALSE;
        m_used = 0;
    }

    CStream* m_destination;
    std::uint32_t m_bits = 0;
    int m_bitCount = 0;
    BYTE m_buffer[kBlockSize];
    int m_used = 0;
    BOOL m_ok = TRUE;
};

// The compressor's dictionary: strings are found by (code of the string
// without its last byte, last byte). Each string is defined at most once, so
// the lookup structure does not change which codes are written.
// A slot holds its key (19 bits) under the generation of the dictionary it
// belongs to, so that a reset needs no clearing; generation 0 is a slot
// never used.
const int kKeyBits = 19;
const std::uint32_t kLastGeneration = (1u << (32 - kKeyBits)) - 1;

struct CompressDictionary {
    std::uint32_t slots[kHashSize];
    WORD codes[kHashSize];
    std::uint32_t generation;
};

inline unsigned HashSlot(std::uint32_t key)
{
    return (key * 2654435761u) >> (32 - kHashBits);
}

int DictionaryLimit(int level)
{
    return level == 2 ? 2048 : level == 1 ? 1024 : 514;
}

} // namespace

BOOL LzwCompress(CStream* source, CStream* destination, int level)
{
    RewindStream(source);
    CompressDictionary* dictionary = (CompressDictionary*)MemAlloc(sizeof(CompressDictionary));
    CodeWriter* writer = dictionary ? new (std::nothrow) CodeWriter(destination) : nullptr;
    if (!dictionary || !writer) {
        MemFree(dictionary);
        return FALSE;
    }
    dictionary->generation = 1;
    const int limit = DictionaryLimit(level);
    int nextFree = kFirstFreeCode;
    int width = kFirstWidth;
    int storeUsed = 0;

    // The end and reset codes follow a data code with no entry defined in
    // between, while the expander has already taken the width it uses
    // after that entry: when the next free code is one below a power of
    // two it reads one bit more. These two codes are written at its width.
    auto controlWidth = [&]() { return nextFree == (1 << width) - 1 ? width + 1 : width; };

    BYTE block[kBlockSize];
    int length = ReadBytes(source, block, kBlockSize);
    if (length <= 0) {
        writer->Put(kEndCode, width);
    } else {
        int w = block[0];
        int wLength = 1;
        int index = 1;
        for (;;) {
            if (index == length) {
                if (!writer->Ok())
                    break;
                length = ReadBytes(source, block, kBlockSize);
                index = 0;
                if (length <= 0)
                    break;
            }
            const int b = block[index++];
            const std::uint32_t key = ((std::uint32_t)w << 8) | (std::uint32_t)b;
            unsigned slot = HashSlot(key);
            int found = -1;
            const std::uint32_t stamped = (dictionary->generation << kKeyBits) | key;
            while ((dictionary->slots[slot] >> kKeyBits) == dictionary->generation) {
                if (dictionary->slots[slot] == stamped) {
                    found = dictionary->codes[slot];
                    break;
                }
                slot = (slot + 1) & (kHashSize - 1);
            }
            if (found >= 0) {
                w = found;
                ++wLength;
                continue;
            }
            writer->Put(w, width);
            if (wLength + 1 + storeUsed > kCompressStoreSize || nextFree >= limit) {
                writer->Put(kResetCode, controlWidth());
                nextFree = kFirstFreeCode;
                width = kFirstWidth;
                storeUsed = 0;
                if (++dictionary->generation > kLastGeneration) {
                    std::memset(dictionary->slots, 0, sizeof dictionary->slots);
                    dictionary->generation = 1;
                }
            } else {
                dictionary->slots[slot] = stamped;
                dictionary->codes[slot] = (WORD)nextFree;
                storeUsed += wLength;
                ++nextFree;
                if (nextFree == (1 << width))
                    ++width;
            }
            w = b;
            wLength = 1;
        }
        writer->Put(w, width);
        writer->Put(kEndCode, controlWidth());
    }
    BOOL ok = writer->Finish();
    delete writer;
    MemFree(dictionary);
    return ok;
}

// ---------------------------------------------------------------------------
// Expansion

namespace {

const int kExpandStoreSize = 0x42000;
const int kExpandMaxCodes = 8192;
const int kExpandMaxString = 512;
// The store's first size: what the streams this program writes need; it
// grows towards kExpandStoreSize only as a stream's entries ask for more.
const int kExpandFirstStore = 0x8000;

// Codes read past a narrow-reset point while its readings are on trial.
// Points on one reading lie at least 765 codes apart (next free must climb
// from 258 to 1023, or from 1024 to 2047), so with a window below that at
// most one point is ever on trial, and the readings given up cost at most
// this many codes per point: no stream can make the search grow.
const int kRetryWindow = 256;
const int kHoldLimit = (kRetryWindow + 1) * kExpandMaxString;
const int kWriteCapacity = kBlockSize + kHoldLimit;

// The expander's working memory. A thread keeps one between expansions, so
// that reading many files allocates and clears it once; the dictionary's
// single-byte entries never change and are set when it is made. The store
// and the buffers that hold output back grow only when a stream needs them.
struct ExpandWorkspace {
    std::uint32_t offsets[kExpandMaxCodes];
    WORD lengths[kExpandMaxCodes];
    BYTE readBuffer[kBlockSize];
    BYTE* store = nullptr;
    int storeCapacity = 0;
    BYTE* writeBuffer = nullptr;
    int writeCapacity = 0;
    BYTE* aside = nullptr;

    ExpandWorkspace() = default;
    ExpandWorkspace(const ExpandWorkspace&) = delete;
    ExpandWorkspace& operator=(const ExpandWorkspace&) = delete;
    ~ExpandWorkspace()
    {
        MemFree(store);
        MemFree(writeBuffer);
        MemFree(aside);
    }

    bool Prepare()
    {
        if (!store) {
            store = (BYTE*)MemAlloc(kExpandFirstStore);
            if (!store)
                return false;
            storeCapacity = kExpandFirstStore;
            for (int i = 0; i < 256; ++i) {
                store[i] = (BYTE)i;
                offsets[i] = (std::uint32_t)i;
                lengths[i] = 1;
            }
        }
        if (!writeBuffer) {
            writeBuffer = (BYTE*)MemAlloc(kBlockSize);
            if (!writeBuffer)
                return false;
            writeCapacity = kBlockSize;
        }
        return true;
    }

    // Room for needed bytes in the store (needed stays within the store's
    // limit); false when memory ran out.
    bool GrowStore(int needed)
    {
        if (needed <= storeCapacity)
            return true;
        int capacity = storeCapacity;
        while (capacity < needed)
            capacity = capacity < kExpandStoreSize / 2 ? capacity * 2 : kExpandStoreSize;
        BYTE* grown = (BYTE*)MemRealloc(store, capacity);
        if (!grown)
            return false;
        store = grown;
        storeCapacity = capacity;
        return true;
    }

    bool GrowWriteBuffer()
    {
        if (writeCapacity >= kWriteCapacity)
            return true;
        BYTE* grown = (BYTE*)MemRealloc(writeBuffer, kWriteCapacity);
        if (!grown)
            return false;
        writeBuffer = grown;
        writeCapacity = kWriteCapacity;
        return true;
    }

    bool MakeAside()
    {
        if (!aside)
            aside = (BYTE*)MemAlloc(kHoldLimit);
        return aside != nullptr;
    }
};

// The thread's spare workspace; an expansion takes it and gives it back, so
// that an expansion started while another runs gets one of its own.
thread_local std::unique_ptr<ExpandWorkspace> t_spareWorkspace;

std::unique_ptr<ExpandWorkspace> TakeWorkspace()
{
    std::unique_ptr<ExpandWorkspace> workspace = std::move(t_spareWorkspace);
    if (!workspace)
        workspace.reset(new (std::nothrow) ExpandWorkspace);
    if (workspace && !workspace->Prepare())
        workspace.reset();
    return workspace;
}

void GiveBackWorkspace(std::unique_ptr<ExpandWorkspace> workspace)
{
    if (!t_spareWorkspace)
        t_spareWorkspace = std::move(workspace);
}


// Takes codes from the top bit of 16-bit little-endian words down. A
// trailing odd byte carries no whole word and is ignored.
class CodeReader {
public:
    CodeReader(CStream* source, BYTE* buffer) : m_source(source), m_start(TellStream(source)), m_buffer(buffer) {}

    // Loads whole words while there is room; afterwards m_ended tells
    // whether the input is exhausted.
    void Fill()
    {
        while (m_bitCount <= 48) {
            if (m_index + 2 > m_length) {
                if (m_ended)
                    return;
                // Keep a trailing odd byte in front of the next block.
                int kept = m_length - m_index;
                if (kept > 0)
                    m_buffer[0] = m_buffer[m_index];
                m_bufferOffset += m_index;
                int read = ReadBytes(m_source, m_buffer + kept, kBlockSize - kept);
                m_index = 0;
                m_length = kept + (read > 0 ? read : 0);
                if (read <= 0) {
                    m_ended = true;
                    return;
                }
                continue;
            }
            std::uint64_t word = (std::uint64_t)m_buffer[m_index] | ((std::uint64_t)m_buffer[m_index + 1] << 8);
            m_index += 2;
            m_bits = (m_bits << 16) | word;
            m_bitCount += 16;
        }
    }

    int BitCount() const { return m_bitCount; }
    bool Ended() const { return m_ended; }

    int Peek(int width) const { return (int)((m_bits >> (m_bitCount - width)) & ((1u << width) - 1)); }

    // Bits above the count are left over from taken codes; Peek masks them.
    void Skip(int width) { m_bitCount -= width; }

    // Whether the bits left over after the first width bits are the zero
    // padding of a last word.
    bool OnlyPaddingAfter(int width) const
    {
        int rest = m_bitCount - width;
        return m_ended && rest >= 0 && rest < 16 && (m_bits & (((std::uint64_t)1 << rest) - 1)) == 0;
    }

    // Bits taken since the start of the code stream.
    long long Position() const { return (long long)(m_bufferOffset + m_index) * 8 - m_bitCount; }

    bool CanSeek() const { return m_start >= 0; }

    // Goes back to a position taken before; false when the source cannot
    // get there.
    bool Seek(long long position)
    {
        const int offset = (int)(position / 16 * 2);
        const int rest = (int)(position % 16);
        if (!CanSeek() || SeekStream(m_source, m_start + offset) < 0)
            return false;
        m_bits = 0;
        m_bitCount = 0;
        m_index = 0;
        m_length = 0;
        m_bufferOffset = offset;
        m_ended = false;
        Fill();
        if (m_bitCount < rest)
            return false;
        Skip(rest);
        return true;
    }

private:
    CStream* m_source;
    int m_start;
    BYTE* m_buffer; // kBlockSize bytes
    std::uint64_t m_bits = 0;
    int m_bitCount = 0;
    int m_index = 0;
    int m_length = 0;
    int m_bufferOffset = 0; // of m_buffer[0] from the start
    bool m_ended = false;
};

// Reads the next code; -1 when the input ran out. Right after the expander
// widened (next free one below a power of two), files of older writers hold
// an end or reset code one bit narrower: that reading is taken where the
// wider one cannot be meant. Where a narrow reset is as possible as the wide
// code (514 or 515 at 11 or 12 bits), the wide code is returned and
// narrowResetToo is set.
int ReadCode(CodeReader& reader, int width, int nextFree, bool& narrowResetToo)
{
    narrowResetToo = false;
    const bool justWidened = width > kFirstWidth && nextFree == (1 << (width - 1)) - 1;
    if (reader.BitCount() < 32 || justWidened)
        reader.Fill();
    const int narrowWidth = width - 1;
    if (reader.BitCount() >= width) {
        int code = reader.Peek(width);
        if (justWidened) {
            int narrow = code >> 1;
            if ((narrow == kEndCode || narrow == kResetCode) && code > nextFree) {
                reader.Skip(narrowWidth);
                return narrow;
            }
            if (narrow == kEndCode && reader.OnlyPaddingAfter(narrowWidth)) {
                reader.Skip(narrowWidth);
                return narrow;
            }
            narrowResetToo = narrow == kResetCode;
        }
        reader.Skip(width);
        return code;
    }
    if (justWidened && reader.BitCount() >= narrowWidth && reader.Peek(narrowWidth) == kEndCode) {
        reader.Skip(narrowWidth);
        return kEndCode;
    }
    return -1;
}

// Most strings are a few bytes long, where a plain loop beats a call.
inline void CopyBytes(BYTE* target, const BYTE* source, int count)
{
    if (count <= 16) {
        for (int i = 0; i < count; ++i)
            target[i] = source[i];
    } else {
        std::memcpy(target, source, count);
    }
}

// Buffers the output. While a point is on trial everything written since it
// stays here, so that a reading given up can be taken back, and the first
// reading's output can be set aside and restored.
class ByteWriter {
public:
    ByteWriter(CExpandSink* sink, ExpandWorkspace& workspace) : m_sink(sink), m_workspace(workspace) {}

    void Put(const BYTE* data, int count)
    {
        if (m_used + count > m_flushAt)
            MakeRoom(count);
        CopyBytes(m_workspace.writeBuffer + m_used, data, count);
        m_used += count;
    }

    // Without room to hold, the point is not tried: the first reading
    // stands, as when a hold outgrows the buffer.
    void Hold()
    {
        if (!m_workspace.GrowWriteBuffer())
            return;
        m_holdFrom = m_written + m_used;
        m_holding = true;
        m_flushAt = kWriteCapacity;
    }

    void Release()
    {
        m_holding = false;
        m_flushAt = kBlockSize;
    }

    // Whether the bytes since Hold are all still here.
    bool Holding() const { return m_holding; }

    // Moves what was put since Hold aside; false when it does not fit, and
    // then it is dropped.
    bool SetAside()
    {
        const int from = (int)(m_holdFrom - m_written);
        m_asideLength = m_used - from;
        m_used = from;
        if (m_asideLength > kHoldLimit || !m_workspace.MakeAside()) {
            m_asideLength = 0;
            return false;
        }
        std::memcpy(m_workspace.aside, m_workspace.writeBuffer + from, m_asideLength);
        return true;
    }

    // Puts back what was set aside in place of what was put since Hold.
    void Restore()
    {
        m_used = (int)(m_holdFrom - m_written);
        Flush();
        std::memcpy(m_workspace.writeBuffer, m_workspace.aside, m_asideLength);
        m_used = m_asideLength;
    }

    BOOL Flush()
    {
        if (m_used > 0 && m_ok && !m_sink->Take(m_workspace.writeBuffer, m_used))
            m_ok = FALSE;
        m_written += m_used;
        m_used = 0;
        return m_ok;
    }

    BOOL Ok() const { return m_ok; }

private:
    // Writes out what need not be held; a hold that has outgrown the buffer
    // is given up.
    void MakeRoom(int count)
    {
        int held = m_holding ? (int)(m_written + m_used - m_holdFrom) : 0;
        if (held + count > kWriteCapacity) {
            Release();
            held = 0;
        }
        BYTE* buffer = m_workspace.writeBuffer;
        const int out = m_used - held;
        if (out > 0 && m_ok && !m_sink->Take(buffer, out))
            m_ok = FALSE;
        std::memmove(buffer, buffer + out, held);
        m_written += out;
        m_used = held;
    }

    CExpandSink* m_sink;
    ExpandWorkspace& m_workspace;
    int m_used = 0;
    int m_flushAt = kBlockSize;
    int m_asideLength = 0;
    long long m_written = 0;
    long long m_holdFrom = 0;
    bool m_holding = false;
    BOOL m_ok = TRUE;
};

} // namespace

BOOL CStreamSink::Take(const BYTE* data, int count)
{
    return WriteBytes(m_destination, data, count) == count;
}

BOOL LzwExpand(CStream* source, CStream* destination, long long* codesRead)
{
    CStreamSink sink(destination);
    return LzwExpand(source, &sink, codesRead);
}

BOOL LzwExpand(CStream* source, CExpandSink* sink, long long* codesRead)
{
    std::unique_ptr<ExpandWorkspace> workspace = TakeWorkspace();
    if (!workspace)
        return FALSE;
    ExpandWorkspace* state = workspace.get();
    CodeReader codeReader(source, state->readBuffer);
    ByteWriter byteWriter(sink, *state);
    CodeReader* reader = &codeReader;
    ByteWriter* writer = &byteWriter;
    // Every entry holds its whole string in the store; the first 256 bytes
    // are the single bytes.
    int nextFree = kFirstFreeCode;
    int width = kFirstWidth;
    int storeUsed = 256;
    int previous = -1;
    BOOL result = FALSE;
    long long codes = 0;

    // A point where a reset may be narrow: the wide reading is tried first;
    // when it fails within the window the narrow one is tried from where it
    // begins (a reset empties the dictionary, so the position restores it);
    // when that fails too, the reading that got further is kept.
    enum class Trial { None, Wide, Narrow };
    Trial trial = Trial::None;
    long long trialStart = 0;
    long long narrowPosition = 0;
    long long wideReach = 0;
    bool wideSetAside = false;

    for (;;) {
        // Codes of one reading; a break leaves it failed, unless ended.
        bool ended = false;
        for (;;) {
            bool narrowResetToo = false;
            int code = ReadCode(*reader, width, nextFree, narrowResetToo);
            ++codes;
            if (trial != Trial::None) {
                if (codes - trialStart > kRetryWindow) {
                    trial = Trial::None;
                    writer->Release();
                }
            }
            if (narrowResetToo && reader->CanSeek()) {
                trial = Trial::Wide;
                trialStart = codes;
                narrowPosition = reader->Position() - 1;
                writer->Hold();
            }
            if (code < 0 || code > nextFree)
                break;
            if (code == kEndCode) {
                // A real end code is followed only by the padding of its word.
                reader->Fill();
                ended = trial == Trial::None || reader->OnlyPaddingAfter(0);
                break;
            }
            if (code == kResetCode) {
                nextFree = kFirstFreeCode;
                width = kFirstWidth;
                storeUsed = 256;
                previous = -1;
                continue;
            }
            if (previous < 0 && code >= kFirstFreeCode)
                break;
            if (previous >= 0) {
                // The new entry is the previous string and the first byte of
                // this one; for the code being defined right now that byte is
                // the previous string's own first byte.
                const int entryLength = state->lengths[previous] + 1;
                if (entryLength > kExpandMaxString || storeUsed + entryLength > kExpandStoreSize ||
                    nextFree >= kExpandMaxCodes) {
                    // The dictionary is full: this string is still written,
                    // then the data counts as damaged.
                    const BYTE* previousString = state->store + state->offsets[previous];
                    if (code == nextFree && entryLength <= kExpandMaxString) {
                        writer->Put(previousString, entryLength - 1);
                        writer->Put(previousString, 1);
                    } else if (code < nextFree) {
                        writer->Put(state->store + state->offsets[code], state->lengths[code]);
                    }
                    break;
                }
                if (!state->GrowStore(storeUsed + entryLength))
                    break;
                const BYTE* previousString = state->store + state->offsets[previous];
                BYTE* entry = state->store + storeUsed;
                CopyBytes(entry, previousString, entryLength - 1);
                const BYTE* first = code == nextFree ? entry : state->store + state->offsets[code];
                entry[entryLength - 1] = *first;
                state->offsets[nextFree] = (std::uint32_t)storeUsed;
                state->lengths[nextFree] = (WORD)entryLength;
                storeUsed += entryLength;
                writer->Put(state->store + state->offsets[code], state->lengths[code]);
                ++nextFree;
                if (nextFree == (1 << width) - 1)
                    ++width;
            } else {
                writer->Put(state->store + state->offsets[code], state->lengths[code]);
            }
            if (!writer->Ok())
                break;
            previous = code;
        }
        if (ended) {
            result = TRUE;
            break;
        }
        if (!writer->Ok())
            break;
        if (trial == Trial::Wide && writer->Holding()) {
            const long long reach = reader->Position();
            if (!reader->Seek(narrowPosition))
                break;
            wideReach = reach;
            wideSetAside = writer->SetAside();
            trial = Trial::Narrow;
            trialStart = codes;
            nextFree = kFirstFreeCode;
            width = kFirstWidth;
            storeUsed = 256;
            previous = -1;
            continue;
        }
        if (trial == Trial::Narrow && writer->Holding() && wideSetAside && reader->Position() < wideReach)
            writer->Restore();
        break;
    }
    if (!writer->Flush())
        result = FALSE;
    if (codesRead)
        *codesRead = codes;
    GiveBackWorkspace(std::move(workspace));
    return result;
}

// ---------------------------------------------------------------------------
// Packed bits

int PackBitsEncode(const BYTE* source, BYTE* packed, int count)
{
    int out = 0;
    int i = 0;
    while (i < count) {
        if (i + 1 == count) {
            packed[out++] = 0;
            packed[out++] = source[i];
            i += 1;
        } else if (source[i] == source[i + 1]) {
            int j = 2;
            while (j < 128 && i + j < count && source[i + j] == source[i])
                ++j;
            packed[out++] = (BYTE)(1 - j);
            packed[out++] = source[i];
            i += j;
        } else {
            // A literal ends where a run of three begins, so that the run
            // can be packed as one.
            int j = 2;
            while (j < 127 && i + j < count) {
                if (i + j + 1 < count && source[i + j - 1] == source[i + j] && source[i + j] == source[i + j + 1])
                    break;
                ++j;
            }
            packed[out++] = (BYTE)(j - 1);
            std::memcpy(packed + out, source + i, j);
            out += j;
            i += j;
        }
    }
    return out;
}

int PackBitsDecode(const BYTE* packed, BYTE* out, int count, int packedSize, int* produced)
{
    int in = 0;
    int made = 0;
    while (made < count && in < packedSize) {
        const signed char header = (signed char)packed[in++];
        if (header == -128)
            continue; // never written; a no-op packet
        if (header < 0) {
            if (in >= packedSize)
                break;
            const BYTE value = packed[in++];
            int n = 1 - header;
            int room = count - made;
            std::memset(out + made, value, n < room ? n : room);
            made += n < room ? n : room;
        } else {
            int n = header + 1;
            if (n > packedSize - in)
                break;
            int room = count - made;
            std::memcpy(out + made, packed + in, n < room ? n : room);
            made += n < room ? n : room;
            in += n;
        }
    }
    if (produced)
        *produced = made;
    return in;
}
