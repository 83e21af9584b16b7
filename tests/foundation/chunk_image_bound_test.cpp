// The expansion of a chunked image held to what its chunks can need: the
// bytes passed on for images laid out by hand (a 16-bit version word, then
// chunks of a 4-byte tag, a 4-byte length and the body, closed by -1).
#include "foundation/chunk_image_bound.h"

#include "foundation/streams.h"
#include "support/counting_sink.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct ImageBytes {
    std::vector<BYTE> bytes;
    ImageBytes& Word(short value) { return Raw(&value, 2); }
    ImageBytes& Int(int value) { return Raw(&value, 4); }
    ImageBytes& Fill(size_t count, BYTE value)
    {
        bytes.insert(bytes.end(), count, value);
        return *this;
    }
    ImageBytes& Raw(const void* data, size_t count)
    {
        const BYTE* at = (const BYTE*)data;
        bytes.insert(bytes.end(), at, at + count);
        return *this;
    }
};

struct Walked {
    long long passed;
    bool stopped;
    bool refused;
};

// The image given to the bound in pieces of piece bytes (the expander hands
// over blocks of any size), as if packedBytes of a compressed file were
// still to be read.
Walked Walk(const std::vector<BYTE>& image, int packedBytes, size_t piece)
{
    CStream* packed = OpenStream(nullptr, 65, FALSE);
    const std::vector<BYTE> codes((size_t)packedBytes, 0);
    if (packedBytes > 0)
        WriteBytes(packed, codes.data(), packedBytes);
    RewindStream(packed);
    CountingSink counted;
    CChunkImageBound bound(&counted, 10, packed);
    bool stopped = false;
    for (size_t at = 0; at < image.size() && !stopped; at += piece)
        stopped = !bound.Take(image.data() + at, (int)std::min(piece, image.size() - at));
    CloseStream(packed);
    return {counted.taken, stopped, bound.Refused()};
}

} // namespace

TEST(ChunkImageBound, PassesWhatTheChunksNeedAndStopsWhereTheyCannotBe)
{
    // 1,000 packed bytes still to come expand to at most 96 x 1,000 bytes
    // plus 4 MB (4,194,304) held back: 4,290,304.
    const int packed = 1000;
    const int most = 96 * 1000 + 4194304;
    ImageBytes sound;
    sound.Word(10).Int(5).Int(4).Int(77).Int(-1).Fill(100, 0xAB);
    ImageBytes other;
    other.Word(7).Fill(50, 0);
    ImageBytes negative;
    negative.Word(10).Int(5).Int(-8).Fill(40, 0);
    ImageBytes atMost, beyond;
    atMost.Word(10).Int(9999).Int(most).Fill(64, 0);
    beyond.Word(10).Int(9999).Int(most + 1).Fill(64, 0);
    ImageBytes manyChunks;
    manyChunks.Word(10);
    for (int i = 0; i < 4097; ++i)
        manyChunks.Int(i).Int(0);
    manyChunks.Int(-1);
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
        Walked walked;
    };
    const Case cases[] = {
        // 2 + 12 for the chunk + 4 for the end marker; the 100 after it
        // are never needed.
        {"bytes after the end marker", sound.bytes, {18, true, false}},
        {"another version word", other.bytes, {52, false, false}},
        {"a negative length", negative.bytes, {10, true, true}},
        {"a chunk the rest can hold", atMost.bytes, {74, false, false}},
        {"a chunk longer than the rest can hold", beyond.bytes, {10, true, true}},
        // 4,096 chunks of 8 bytes pass; the tag of the next ends it.
        {"more chunks than any design", manyChunks.bytes, {2 + 4096 * 8 + 4, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The header and length in one piece, so that nothing already
        // expanded counts towards what may come; and a byte at a time.
        for (size_t piece : {(size_t)10, (size_t)1}) {
            SCOPED_TRACE(piece);
            const Walked walked = Walk(c.bytes, packed, piece);
            EXPECT_EQ(walked.passed, c.walked.passed);
            EXPECT_EQ(walked.stopped, c.walked.stopped);
            EXPECT_EQ(walked.refused, c.walked.refused);
        }
    }
}
