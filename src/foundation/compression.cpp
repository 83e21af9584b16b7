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

// Codes read past a narrow-reset point while its readings are on trial.
// Points on one reading lie at least 765 codes apart (next free must climb
// from 258 to 1023, or from 1024 to 2047), so with a window below that at
// most one point is ever on trial, and the readings given up cost at most
// this many codes per point: no stream can make the search grow.
const int kRetryWindow = 256;
const int kHoldLimit = (kRetryWindow + 1) * kExpandMaxString;
// Bytes held back while a point is on trial, beyond which it is given up.
const int kHoldCapacity = kBlockSize + kHoldLimit;

// Every dictionary string is a run of bytes already written since the last
// reset: the string a code stood for and the first byte of the one after.
// So the output is kept in a window that reaches back to the last reset,
// and an entry is only where its string lies there. The strings since a
// reset add up to at most the store's size, plus the last one or two.
const int kLiveLimit = kExpandStoreSize + 2 * kExpandMaxString;
// Strings are copied in blocks of 16 bytes, which may read and write up to
// 15 bytes past their end; the window keeps that much room after what is
// written.
const int kCopySlack = 16;
// The window begins with the 256 single bytes, so that every code's string
// is found the same way; the output follows them.
const int kWindowHead = 256 + kCopySlack;
const int kFirstWindow = 0x10000;
// Room to keep what must stay and as much again, so that moving the kept
// bytes to the front is paid for by the bytes written after.
const int kWindowLimit = kWindowHead + 2 * (kLiveLimit + kHoldCapacity) + kBlockSize;

// An entry: where its string lies in the window, and its length (at most
// kExpandMaxString, in the low bits). The end and reset codes have length 0.
const int kLengthBits = 10;
const std::uint32_t kLengthMask = (1u << kLengthBits) - 1;
static_assert(kExpandMaxString <= (int)kLengthMask && ((std::uint64_t)kWindowLimit << kLengthBits) < (1ull << 32));

inline std::uint32_t Entry(int at, int length)
{
    return ((std::uint32_t)at << kLengthBits) | (std::uint32_t)length;
}

// The expander's working memory. A thread keeps one between expansions, so
// that reading many files allocates it once; the window grows only when a
// stream's dictionary or a held reading needs more.
struct ExpandWorkspace {
    std::uint32_t entries[kExpandMaxCodes];
    BYTE readBuffer[kBlockSize];
    BYTE* window = nullptr;
    int windowCapacity = 0;
    BYTE* aside = nullptr;

    ExpandWorkspace() = default;
    ExpandWorkspace(const ExpandWorkspace&) = delete;
    ExpandWorkspace& operator=(const ExpandWorkspace&) = delete;
    ~ExpandWorkspace()
    {
        MemFree(window);
        MemFree(aside);
    }

    bool Prepare()
    {
        if (!window) {
            window = (BYTE*)MemAlloc(kFirstWindow);
            if (!window)
                return false;
            // The block copies read a little past a string's end.
            std::memset(window, 0, kFirstWindow);
            windowCapacity = kFirstWindow;
            for (int i = 0; i < 256; ++i) {
                window[i] = (BYTE)i;
                entries[i] = Entry(i, 1);
            }
            entries[kEndCode] = 0;
            entries[kResetCode] = 0;
        }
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

// Where the code reader stands in its buffer. The expander keeps it in a
// local of its own, so that the bytes it writes cannot be taken to change
// it, and hands it to the reader for the rarer work.
struct BitState {
    std::uint64_t bits = 0; // bits above the count are left over from taken codes
    int count = 0;
    int index = 0;
    int length = 0;
};

// The quick way to more bits: the next two words of the buffer, below the
// bits left over.
[[gnu::always_inline]] inline void TakeTwoWords(BitState& bits, const BYTE* in)
{
    const BYTE* word = in + bits.index;
    bits.bits = (bits.bits << 32) | ((std::uint64_t)word[1] << 24) | ((std::uint64_t)word[0] << 16) |
                ((std::uint64_t)word[3] << 8) | (std::uint64_t)word[2];
    bits.index += 4;
    bits.count += 32;
}

// Takes codes from the top bit of 16-bit little-endian words down. A
// trailing odd byte carries no whole word and is ignored.
class CodeReader {
public:
    CodeReader(CStream* source, BYTE* buffer) : m_source(source), m_start(TellStream(source)), m_buffer(buffer) {}

    const BYTE* Buffer() const { return m_buffer; }

    // Loads whole words while there is room; afterwards Ended tells
    // whether the input is exhausted.
    BitState Fill(BitState s)
    {
        while (s.count <= 48) {
            if (s.index + 2 > s.length) {
                if (m_ended)
                    return s;
                // Keep a trailing odd byte in front of the next block.
                int kept = s.length - s.index;
                if (kept > 0)
                    m_buffer[0] = m_buffer[s.index];
                m_bufferOffset += s.index;
                int read = ReadBytes(m_source, m_buffer + kept, kBlockSize - kept);
                s.index = 0;
                s.length = kept + (read > 0 ? read : 0);
                if (read <= 0) {
                    m_ended = true;
                    return s;
                }
                continue;
            }
            std::uint64_t word = (std::uint64_t)m_buffer[s.index] | ((std::uint64_t)m_buffer[s.index + 1] << 8);
            s.index += 2;
            s.bits = (s.bits << 16) | word;
            s.count += 16;
        }
        return s;
    }

    static int Peek(const BitState& s, int width) { return (int)((s.bits >> (s.count - width)) & ((1u << width) - 1)); }

    // Whether the bits left over after the first width bits are the zero
    // padding of a last word.
    bool OnlyPaddingAfter(const BitState& s, int width) const
    {
        int rest = s.count - width;
        return m_ended && rest >= 0 && rest < 16 && (s.bits & (((std::uint64_t)1 << rest) - 1)) == 0;
    }

    // Bits taken since the start of the code stream.
    long long Position(const BitState& s) const { return (long long)(m_bufferOffset + s.index) * 8 - s.count; }

    bool CanSeek() const { return m_start >= 0; }

    // Goes back to a position taken before; ok is false when the source
    // cannot get there.
    BitState Seek(long long position, bool* ok)
    {
        const int offset = (int)(position / 16 * 2);
        const int rest = (int)(position % 16);
        *ok = false;
        if (!CanSeek() || SeekStream(m_source, m_start + offset) < 0)
            return BitState();
        m_bufferOffset = offset;
        m_ended = false;
        BitState s = Fill(BitState());
        if (s.count < rest)
            return s;
        s.count -= rest;
        *ok = true;
        return s;
    }

private:
    CStream* m_source;
    int m_start;
    BYTE* m_buffer; // kBlockSize bytes
    int m_bufferOffset = 0; // of m_buffer[0] from the start
    bool m_ended = false;
};

// A code read the slow way, with where the reader then stands.
struct SlowCode {
    BitState bits;
    int code;
    bool narrowResetToo;
};

// Reads the next code right after the expander widened (next free one below
// a power of two) or when the bits run short; -1 when the input ran out.
// Files of older writers hold an end or reset code one bit narrower right
// after a widening: that reading is taken where the wider one cannot be
// meant. Where a narrow reset is as possible as the wide code (514 or 515
// at 11 or 12 bits), the wide code is returned and narrowResetToo is set.
SlowCode ReadCodeSlowly(CodeReader& reader, BitState bits, int width, bool justWidened)
{
    const int nextFree = (1 << (width - 1)) - 1; // when just widened
    SlowCode read = {reader.Fill(bits), -1, false};
    BitState& s = read.bits;
    const int narrowWidth = width - 1;
    if (s.count >= width) {
        int code = CodeReader::Peek(s, width);
        if (justWidened) {
            int narrow = code >> 1;
            if ((narrow == kEndCode || narrow == kResetCode) && code > nextFree) {
                s.count -= narrowWidth;
                read.code = narrow;
                return read;
            }
            if (narrow == kEndCode && reader.OnlyPaddingAfter(s, narrowWidth)) {
                s.count -= narrowWidth;
                read.code = narrow;
                return read;
            }
            read.narrowResetToo = narrow == kResetCode;
        }
        s.count -= width;
        read.code = code;
        return read;
    }
    if (justWidened && s.count >= narrowWidth && CodeReader::Peek(s, narrowWidth) == kEndCode) {
        s.count -= narrowWidth;
        read.code = kEndCode;
    }
    return read;
}

// Copies a string written before to the end of the window, in blocks of 16
// bytes: each block is read whole before it is written, and the string ends
// before the place it goes to, so what lies past its end never matters.
inline void CopyString(BYTE* target, const BYTE* source, int count)
{
    do {
        std::uint64_t first, second;
        std::memcpy(&first, source, 8);
        std::memcpy(&second, source + 8, 8);
        std::memcpy(target, &first, 8);
        std::memcpy(target + 8, &second, 8);
        source += 16;
        target += 16;
        count -= 16;
    } while (count > 0);
}

// The window's bookkeeping: what the sink has had, where the dictionary's
// strings begin, and, while a point is on trial, where the held bytes begin
// (they stay here, so that a reading given up can be taken back, and the
// first reading's output can be set aside and restored). The expander
// writes at its own position and asks for room before it passes Limit.
class OutputWindow {
public:
    OutputWindow(CExpandSink* sink, ExpandWorkspace& workspace) : m_sink(sink), m_workspace(workspace) {}

    BYTE* Bytes() const { return m_workspace.window; }

    // How far the expander may write before it asks for room: the end of the
    // window, a block past what the sink has had, or as much as a hold takes.
    int Limit() const
    {
        const int end = m_workspace.windowCapacity - kCopySlack;
        const int due = m_holding ? m_holdFrom + kHoldCapacity : m_flushed + kBlockSize;
        return due < end ? due : end;
    }

    // The dictionary begins again at position.
    void StartStrings(int position) { m_liveFrom = position; }

    // Makes room for count more bytes at position: a hold that would outgrow
    // its limit is given up, what need not be held goes to the sink, and
    // when the window is full what must stay moves to its front (growing
    // the window as it needs). Returns how far the bytes moved down, which
    // the entries below nextFree have followed; -1 when memory ran out.
    [[gnu::noinline]] int MakeRoom(int position, int count, int nextFree)
    {
        if (m_holding && position - m_holdFrom + count > kHoldCapacity)
            m_holding = false;
        Pass(m_holding ? m_holdFrom : position);
        int capacity = m_workspace.windowCapacity;
        if (position + count + kCopySlack <= capacity)
            return 0;
        const int keepFrom = m_liveFrom < m_flushed ? m_liveFrom : m_flushed;
        const int kept = position - keepFrom;
        const int wanted = kWindowHead + 2 * kept + count + kCopySlack + kBlockSize;
        BYTE* window = m_workspace.window;
        if (wanted > capacity && capacity < kWindowLimit) {
            while (capacity < wanted && capacity < kWindowLimit)
                capacity = capacity < kWindowLimit / 2 ? capacity * 2 : kWindowLimit;
            BYTE* grown = (BYTE*)MemAlloc(capacity);
            if (!grown)
                return -1;
            std::memcpy(grown, window, kWindowHead);
            std::memcpy(grown + kWindowHead, window + keepFrom, (size_t)kept);
            std::memset(grown + kWindowHead + kept, 0, (size_t)(capacity - kWindowHead - kept));
            MemFree(window);
            m_workspace.window = grown;
            m_workspace.windowCapacity = capacity;
        } else {
            std::memmove(window + kWindowHead, window + keepFrom, (size_t)kept);
        }
        const int moved = keepFrom - kWindowHead;
        m_liveFrom -= moved;
        m_holdFrom -= moved;
        m_flushed -= moved;
        const std::uint32_t entryMoved = (std::uint32_t)moved << kLengthBits;
        for (int code = kFirstFreeCode; code < nextFree; ++code)
            m_workspace.entries[code] -= entryMoved;
        return moved;
    }

    void Hold(int position)
    {
        m_holdFrom = position;
        m_holding = true;
    }

    void Release() { m_holding = false; }

    // Whether the bytes since Hold are all still here.
    bool Holding() const { return m_holding; }

    // Moves what was written since Hold aside and returns where writing
    // goes on; setAside tells whether it fit (otherwise it is dropped).
    int SetAside(int position, bool* setAside)
    {
        m_asideLength = position - m_holdFrom;
        *setAside = m_asideLength <= kHoldLimit && m_workspace.MakeAside();
        if (*setAside)
            std::memcpy(m_workspace.aside, m_workspace.window + m_holdFrom, (size_t)m_asideLength);
        else
            m_asideLength = 0;
        return m_holdFrom;
    }

    // Puts back what was set aside in place of what was written since
    // Hold, and passes everything on; nothing is written after.
    void Restore()
    {
        Pass(m_holdFrom);
        if (m_asideLength > 0 && m_ok && !m_sink->Take(m_workspace.aside, m_asideLength))
            m_ok = FALSE;
        m_done = true;
    }

    // Passes on everything written up to position.
    BOOL Flush(int position)
    {
        if (!m_done)
            Pass(position);
        return m_ok;
    }

    BOOL Ok() const { return m_ok; }

private:
    void Pass(int upTo)
    {
        if (upTo > m_flushed && m_ok && !m_sink->Take(m_workspace.window + m_flushed, upTo - m_flushed))
            m_ok = FALSE;
        if (upTo > m_flushed)
            m_flushed = upTo;
    }

    CExpandSink* m_sink;
    ExpandWorkspace& m_workspace;
    int m_flushed = kWindowHead;
    int m_liveFrom = kWindowHead;
    int m_holdFrom = kWindowHead;
    int m_asideLength = 0;
    bool m_holding = false;
    bool m_done = false;
    BOOL m_ok = TRUE;
};

} // namespace

BOOL CStreamSink::Take(const BYTE* data, int count)
{
    return WriteBytes(m_destination, data, count) == count;
}

long long ExpansionLimit(long long packedLength, long long kindLimit)
{
    const long long limit = kMostExpansionRatio * packedLength;
    return kindLimit > 0 && kindLimit < limit ? kindLimit : limit;
}

CBoundedSink::CBoundedSink(CExpandSink* inner, long long limit)
    : m_inner(inner), m_skipping(dynamic_cast<CSkippingSink*>(inner)), m_limit(limit < 0 ? 0 : limit)
{
}

BOOL CBoundedSink::Take(const BYTE* data, int count)
{
    const long long room = m_limit - m_passed;
    const int part = count < room ? count : (int)room;
    m_passed += part;
    if (part < count)
        m_reached = true;
    if (part > 0 && !m_inner->Take(data, part))
        return FALSE;
    return part == count;
}

long long CBoundedSink::Skippable()
{
    const long long wanted = m_skipping ? m_skipping->Skippable() : 0;
    const long long room = m_limit - m_passed;
    return wanted < room ? wanted : room;
}

void CBoundedSink::Skip(long long count)
{
    m_passed += count;
    if (m_skipping)
        m_skipping->Skip(count);
}

void CBoundedSink::Restart()
{
    m_passed = 0;
    m_reached = false;
    if (m_skipping)
        m_skipping->Restart();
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
    CodeReader reader(source, workspace->readBuffer);
    OutputWindow window(sink, *workspace);
    std::uint32_t* const entries = workspace->entries;
    const BYTE* const in = reader.Buffer();
    BitState bits;
    BYTE* out = window.Bytes();
    int position = kWindowHead;
    int limit = window.Limit();
    // The dictionary's state. Right after the width grew (next free one
    // below a power of two) a code is read the slow way: the bits needed
    // for the quick way are then more than there can be.
    const int kNeverEnough = 65;
    int nextFree = kFirstFreeCode;
    int width = kFirstWidth;
    bool justWidened = false;
    int needBits = kFirstWidth;
    int nextChange = (1 << kFirstWidth) - 1; // where the width grows or stops being new
    // The string lengths of the entries, the single bytes' 256 included.
    int storeUsed = 256;
    // The last code's string: where it lies in the window and its length;
    // 0 after a reset.
    int previousAt = 0;
    int previousLength = 0;
    BOOL result = FALSE;
    long long codes = 0;

    // A point where a reset may be narrow: the wide reading is tried first;
    // when it fails within the window the narrow one is tried from where it
    // begins (a reset empties the dictionary, so the position restores it);
    // when that fails too, the reading that got further is kept.
    enum class Trial { None, Wide, Narrow };
    Trial trial = Trial::None;
    const long long kNoTrial = 0x7FFFFFFFFFFFFFFFLL;
    long long trialEnd = kNoTrial; // the last code on trial
    long long checkAfter = kNoTrial; // trialEnd, or -1 when a point has come
    long long narrowPosition = 0;
    long long wideReach = 0;
    bool wideSetAside = false;

    auto resetDictionary = [&]() {
        nextFree = kFirstFreeCode;
        width = kFirstWidth;
        justWidened = false;
        needBits = kFirstWidth;
        nextChange = (1 << kFirstWidth) - 1;
        storeUsed = 256;
        previousLength = 0;
    };

    // Room for count more bytes; false when the expansion stops.
    auto makeRoom = [&](int count) {
        const int moved = window.MakeRoom(position, count, nextFree);
        if (moved < 0)
            return false;
        position -= moved;
        previousAt -= moved;
        out = window.Bytes();
        limit = window.Limit();
        return window.Ok() != FALSE;
    };

    // The previous string and one byte more becomes the next entry.
    auto addEntry = [&](int entryLength) {
        entries[nextFree] = Entry(previousAt, entryLength);
        storeUsed += entryLength;
        if (++nextFree == nextChange) {
            if (justWidened) {
                justWidened = false;
                needBits = width;
                nextChange = (1 << width) - 1;
            } else {
                ++width;
                justWidened = true;
                needBits = kNeverEnough;
                nextChange = nextFree + 1;
            }
        }
    };

    for (;;) {
        // Codes of one reading; a break leaves it failed, unless ended.
        bool ended = false;
        for (;;) {
            if (bits.count <= 32) {
                if (bits.index + 4 <= bits.length)
                    TakeTwoWords(bits, in);
                else
                    bits = reader.Fill(bits);
            }
            int code;
            if (bits.count >= needBits) {
                code = (int)(bits.bits >> (bits.count - width)) & ((1 << width) - 1);
                bits.count -= width;
            } else {
                const SlowCode read = ReadCodeSlowly(reader, bits, width, justWidened);
                bits = read.bits;
                code = read.code;
                if (read.narrowResetToo && reader.CanSeek())
                    checkAfter = -1;
            }
            ++codes;
            if (codes > checkAfter) {
                if (trial != Trial::None && codes > trialEnd) {
                    trial = Trial::None;
                    trialEnd = kNoTrial;
                    window.Release();
                    limit = window.Limit();
                }
                if (checkAfter < 0) {
                    trial = Trial::Wide;
                    trialEnd = codes + kRetryWindow;
                    narrowPosition = reader.Position(bits) - 1;
                    window.Hold(position);
                    limit = window.Limit();
                }
                checkAfter = trialEnd;
            }

            if ((unsigned)code < (unsigned)nextFree) {
                std::uint32_t entry = entries[code];
                const int length = (int)(entry & kLengthMask);
                if (length == 0) {
                    if (code == kResetCode) {
                        resetDictionary();
                        window.StartStrings(position);
                        continue;
                    }
                    // A real end code is followed only by the padding of
                    // its word.
                    bits = reader.Fill(bits);
                    ended = trial == Trial::None || reader.OnlyPaddingAfter(bits, 0);
                    break;
                }
                if (position + length > limit) {
                    if (!makeRoom(length))
                        break;
                    entry = entries[code]; // it has moved with the bytes
                }
                // The string lies wholly before the place it goes to.
                const BYTE* string = out + (entry >> kLengthBits);
                if (previousLength > 0) {
                    // The new entry is the previous string and the first
                    // byte of this one.
                    const int entryLength = previousLength + 1;
                    if (entryLength > kExpandMaxString || storeUsed + entryLength > kExpandStoreSize ||
                        nextFree >= kExpandMaxCodes) {
                        // The dictionary is full: this string is still
                        // written, then the data counts as damaged.
                        std::memmove(out + position, string, (size_t)length);
                        position += length;
                        break;
                    }
                    addEntry(entryLength);
                }
                CopyString(out + position, string, length);
                previousAt = position;
                previousLength = length;
                position += length;
                continue;
            }
            if (code != nextFree || previousLength == 0)
                break; // the input ran out, or a code beyond next free
            // The entry being defined: the previous string and its own
            // first byte.
            const int entryLength = previousLength + 1;
            if (entryLength > kExpandMaxString)
                break; // the dictionary is full, and the string too long to write
            if (position + entryLength > limit && !makeRoom(entryLength))
                break;
            CopyString(out + position, out + previousAt, previousLength);
            out[position + previousLength] = out[previousAt];
            if (storeUsed + entryLength > kExpandStoreSize || nextFree >= kExpandMaxCodes) {
                position += entryLength;
                break; // the dictionary is full
            }
            addEntry(entryLength);
            previousAt = position;
            previousLength = entryLength;
            position += entryLength;
        }
        if (ended) {
            result = TRUE;
            break;
        }
        if (!window.Ok())
            break;
        if (trial == Trial::Wide && window.Holding()) {
            const long long reach = reader.Position(bits);
            bool back = false;
            bits = reader.Seek(narrowPosition, &back);
            if (!back)
                break;
            wideReach = reach;
            position = window.SetAside(position, &wideSetAside);
            trial = Trial::Narrow;
            trialEnd = codes + kRetryWindow;
            checkAfter = trialEnd;
            resetDictionary();
            window.StartStrings(position);
            limit = window.Limit();
            continue;
        }
        if (trial == Trial::Narrow && window.Holding() && wideSetAside && reader.Position(bits) < wideReach)
            window.Restore();
        break;
    }
    if (!window.Flush(position))
        result = FALSE;
    if (codesRead)
        *codesRead = codes;
    GiveBackWorkspace(std::move(workspace));
    return result;
}

// ---------------------------------------------------------------------------
// Skimming: the expansion for a sink that drops most bytes unseen.

namespace {

// An entry as the classic coder keeps it: the code of its string without
// the last byte, that byte, and its length and first byte (so the strings
// that hold no byte the sink looks at are never built).
struct SkimWorkspace {
    std::uint32_t lengthAndFirst[kExpandMaxCodes]; // length below bit 16, first byte above
    std::uint16_t prefix[kExpandMaxCodes];
    BYTE suffix[kExpandMaxCodes];
    BYTE string[kExpandMaxString];
    BYTE input[kBlockSize];
};

thread_local std::unique_ptr<SkimWorkspace> t_skimWorkspace;

} // namespace

BOOL LzwSkim(CStream* source, CSkippingSink* sink)
{
    if (!t_skimWorkspace)
        t_skimWorkspace.reset(new (std::nothrow) SkimWorkspace);
    SkimWorkspace* const work = t_skimWorkspace.get();
    if (!work)
        return FALSE;
    std::uint32_t* const lengthAndFirst = work->lengthAndFirst;
    for (int code = 0; code < 256; ++code)
        lengthAndFirst[code] = 1u | ((std::uint32_t)code << 16);
    lengthAndFirst[kEndCode] = 0;
    lengthAndFirst[kResetCode] = 0;

    CodeReader reader(source, work->input);
    const BYTE* const in = reader.Buffer();
    BitState bits;

    // The dictionary's state, as LzwExpand keeps it.
    int nextFree = kFirstFreeCode;
    int width = kFirstWidth;
    bool justWidened = false;
    int nextChange = (1 << kFirstWidth) - 1;
    int storeUsed = 256;
    // The last code and its entry (0 after a reset).
    int previousCode = 0;
    std::uint32_t previous = 0;
    // The bytes the sink drops from here, and how many of them are left.
    long long skippable = sink->Skippable();
    long long unseenLeft = skippable;
    for (;;) {
        if (bits.count <= 32) {
            if (bits.index + 4 <= bits.length) {
                TakeTwoWords(bits, in);
            } else {
                bits = reader.Fill(bits);
                if (bits.count < width)
                    return FALSE; // the input ended before the end code
            }
        }
        const int code = (int)(bits.bits >> (bits.count - width)) & ((1 << width) - 1);
        // Right after a widening a narrower end or reset may be meant.
        if (justWidened && ((code >> 1) == kEndCode || (code >> 1) == kResetCode))
            return FALSE;
        bits.count -= width;
        std::uint32_t entry;
        if (code < nextFree) {
            entry = lengthAndFirst[code];
            if ((entry & 0xFFFF) == 0) {
                if (code == kResetCode) {
                    nextFree = kFirstFreeCode;
                    width = kFirstWidth;
                    justWidened = false;
                    nextChange = (1 << kFirstWidth) - 1;
                    storeUsed = 256;
                    previous = 0;
                    continue;
                }
                if (skippable > unseenLeft)
                    sink->Skip(skippable - unseenLeft);
                return TRUE; // the end code
            }
        } else if (code == nextFree && previous != 0) {
            entry = previous + 1;
        } else {
            return FALSE;
        }
        if (previous != 0) {
            // The previous string and the first byte of this one.
            const int entryLength = (int)(previous & 0xFFFF) + 1;
            if (entryLength > kExpandMaxString || storeUsed + entryLength > kExpandStoreSize ||
                nextFree >= kExpandMaxCodes)
                return FALSE;
            lengthAndFirst[nextFree] = previous + 1;
            work->prefix[nextFree] = (std::uint16_t)previousCode;
            work->suffix[nextFree] = (BYTE)(entry >> 16);
            storeUsed += entryLength;
            if (++nextFree == nextChange) {
                if (justWidened) {
                    justWidened = false;
                    nextChange = (1 << width) - 1;
                } else {
                    ++width;
                    justWidened = true;
                    nextChange = nextFree + 1;
                }
            }
        }
        const int stringLength = (int)(entry & 0xFFFF);
        previousCode = code;
        previous = entry;
        if (stringLength <= unseenLeft) {
            unseenLeft -= stringLength;
            continue;
        }
        // The string holds bytes the sink looks at: it is built from its
        // last byte back (a code one past the dictionary is now in it).
        BYTE* const string = work->string;
        int at = code;
        for (int i = stringLength - 1; i > 0; --i) {
            string[i] = work->suffix[at];
            at = work->prefix[at];
        }
        string[0] = (BYTE)at;
        const int unseen = (int)unseenLeft;
        if (skippable > 0)
            sink->Skip(skippable);
        if (!sink->Take(string + unseen, stringLength - unseen))
            return TRUE;
        skippable = sink->Skippable();
        unseenLeft = skippable;
    }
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
