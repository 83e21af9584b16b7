// The two coders under the streams: a variable-width dictionary coder for
// whole design files (after a 16-byte signature, codes packed from the top
// bit of 16-bit little-endian words) and the packed-bits run-length coder
// for byte arrays inside chunks and PostScript image data.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;

// The first 16 bytes of a compressed file.
extern const BYTE kCompressedFileSignature[16];

// Compresses the whole source (rewound first) into the destination from its
// position. Level 2 allows 2048 codes, level 1 1024, any other 514. FALSE
// when a write of the destination failed.
BOOL LzwCompress(CStream* source, CStream* destination, int level);

// Expands a code stream from the source's position into the destination.
// TRUE only when the end code was read; what was expanded before a damaged
// place is written in either case. Where a reset may have been written one
// bit narrow, as older writers did, the other reading is taken when the
// first fails soon after. codesRead, when given, receives the number of
// codes read, those of readings given up included.
BOOL LzwExpand(CStream* source, CStream* destination, long long* codesRead = nullptr);

// Where an expansion puts its bytes: they arrive in order, in blocks, and
// only once they are final (a reading given up is never passed on).
class CExpandSink {
public:
    virtual ~CExpandSink() = default;
    // Takes the next count bytes; FALSE stops the expansion there, which
    // then returns FALSE.
    virtual BOOL Take(const BYTE* data, int count) = 0;
};

// A sink that writes what it takes into a stream; it stops the expansion
// when a write fails.
class CStreamSink : public CExpandSink {
public:
    explicit CStreamSink(CStream* destination) : m_destination(destination) {}
    BOOL Take(const BYTE* data, int count) override;

private:
    CStream* m_destination;
};

// The same expansion into a sink, for readers that need only part of the
// bytes and would rather not keep them all.
BOOL LzwExpand(CStream* source, CExpandSink* sink, long long* codesRead = nullptr);

// A sink that drops some runs of the bytes unseen (the bodies of chunks it
// does not read, say) and says so ahead, so that an expansion may pass over
// them without building them.
class CSkippingSink : public CExpandSink {
public:
    // How many of the bytes that come next the sink would drop unseen.
    virtual long long Skippable() = 0;
    // Passes over count of those bytes (at most Skippable()).
    virtual void Skip(long long count) = 0;
    // Forgets every byte it had: the bytes come again from the first.
    virtual void Restart() = 0;
};

// No file the program's compressor writes expands to more than about 80
// times its size: a run of one byte gives its best ratio, 80.4 to 1, since
// its dictionary starts again whenever its strings fill 16 KB. An
// expansion of a file is stopped at this many times the file's size, which
// only a file made to expand without end reaches.
constexpr long long kMostExpansionRatio = 128;

// The most bytes an expansion of packedLength bytes of codes may give:
// kMostExpansionRatio times them, and at most kindLimit when that is above
// 0 (the most a plain file of the kind may hold).
long long ExpansionLimit(long long packedLength, long long kindLimit);

// A sink that passes at most limit bytes on to another and then stops the
// expansion. Over a skipping sink it passes the skips on within the limit,
// so that a skimming expansion stops at the same byte.
class CBoundedSink : public CSkippingSink {
public:
    CBoundedSink(CExpandSink* inner, long long limit);
    BOOL Take(const BYTE* data, int count) override;
    long long Skippable() override;
    void Skip(long long count) override;
    void Restart() override;
    // Whether the expansion came to the limit.
    bool Reached() const { return m_reached; }

private:
    CExpandSink* m_inner;
    CSkippingSink* m_skipping;
    long long m_limit;
    long long m_passed = 0;
    bool m_reached = false;
};

// The expansion into a skipping sink, building only the strings that hold
// bytes the sink looks at; the bytes passed over are only counted. It goes
// no further than a plain stream: at the first place where LzwExpand would
// weigh two readings, stop as damaged, or find its dictionary full, or when
// the input ends before the end code, it gives up and returns FALSE, and
// the sink must be restarted and given the whole expansion from the same
// source position. TRUE when the end code came or the sink stopped: the
// sink then had the bytes LzwExpand would have given it.
BOOL LzwSkim(CStream* source, CSkippingSink* sink);

// Packs count bytes; packed must hold 2 * count bytes. Returns the packed
// length.
int PackBitsEncode(const BYTE* source, BYTE* packed, int count);

// Unpacks up to count bytes from at most packedSize packed bytes; a damaged
// block ends the output early. Returns the packed bytes consumed (the rest of
// a packet that would pass count included); produced, when given, receives
// the number of bytes unpacked.
int PackBitsDecode(const BYTE* packed, BYTE* out, int count, int packedSize, int* produced = nullptr);
