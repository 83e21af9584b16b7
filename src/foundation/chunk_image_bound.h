// The expansion of a compressed chunked image (a 16-bit version word, then
// one list of tagged chunks closed by the end marker -1: the form of a
// design file), held to what its chunks can need. A file made to expand
// far beyond any design of its declared chunks is stopped where that shows,
// not at the most bytes any design may hold.
#pragma once

#include "foundation/compression.h"

struct CStream;

// The program's compressor never packs better than about 81 to 1 (its
// dictionary starts again whenever its strings fill 16 KB, compression.h),
// whatever the data. Taken with room to spare: what is left of a file
// expands to at most this many times its bytes, plus kUnpackedSlack for
// what the expander has read ahead or holds back.
constexpr long long kPackedBestRatio = 96;
constexpr long long kUnpackedSlack = 4LL << 20;

// No image of the form holds more chunks in its top-level list than this;
// a design writes some thirty.
constexpr int kMostTopLevelChunks = 4096;

// Passes the expanded bytes on to another sink and stops the expansion
//  - after the list's end marker, since no reader reads past it;
//  - at a chunk (its tag and length passed on) whose length is negative,
//    or more than the rest of the packed file can expand to: the chunk
//    cannot be whole, so the reader stops there in any case;
//  - after kMostTopLevelChunks chunks.
// An image of another version word passes whole.
class CChunkImageBound : public CExpandSink {
public:
    // packed is the compressed file being expanded, read from its position
    // to its length.
    CChunkImageBound(CExpandSink* inner, short chunkedVersion, CStream* packed);
    BOOL Take(const BYTE* data, int count) override;
    // Whether the expansion was stopped before the end of the image's
    // data for one of the reasons above (the end marker aside).
    bool Refused() const { return m_refused; }

private:
    enum class Step { Version, Tag, Length, Body, Whole, Done };
    // A field (version word, tag or length) is complete; alreadyExpanded
    // bytes after it have come already.
    void TakeField(int alreadyExpanded);
    // The most bytes the rest of the packed file can still expand to.
    long long MostStillToCome() const;

    CExpandSink* m_inner;
    short m_chunkedVersion;
    CStream* m_packed;
    Step m_step = Step::Version;
    BYTE m_field[4] = {};
    int m_fieldLength = 0;
    long long m_bodyLeft = 0;
    int m_chunks = 0;
    bool m_refused = false;
};
