// The expansion of a chunked image held to what its chunks can need: the
// bytes passed on for images laid out by hand (a 16-bit version word, then
// chunks of a 4-byte tag, a 4-byte length and the body, closed by -1; an
// older design's version word, size and grid; a bare chunk list).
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
Walked Walk(const std::vector<BYTE>& image, int packedBytes, size_t piece,
            ExpandedForm form = ExpandedForm::DesignImage)
{
    CStream* packed = OpenStream(nullptr, 65, FALSE);
    const std::vector<BYTE> codes((size_t)packedBytes, 0);
    if (packedBytes > 0)
        WriteBytes(packed, codes.data(), packedBytes);
    RewindStream(packed);
    CountingSink counted;
    CChunkImageBound bound(&counted, form, packed);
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
    ImageBytes noVersion, newerVersion, olderSized, olderNinthSized;
    noVersion.Word(0).Fill(50, 0);
    newerVersion.Word(11).Fill(50, 0);
    // Version 7 of 20 x 16 cells: 6 header bytes, then far less than its
    // grid and records may take.
    olderSized.Word(7).Word(20).Word(16).Fill(5000, 0);
    // Version 9 keeps four bytes between its word and its size.
    olderNinthSized.Word(9).Int(0).Word(20).Word(16).Fill(5000, 0);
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
        // 2 + 12 for the chunk + 4 for the end marker, and 4 of the 100
        // after it: enough to tell that something follows the end.
        {"bytes after the end marker", sound.bytes, {22, true, false}},
        // An older design's word and a size no design has (0 x 0): the
        // reader stops at its header, 2 + 4 bytes.
        {"an older version word of no size", other.bytes, {6, true, false}},
        // No reader reads past a version word it does not know.
        {"version word 0", noVersion.bytes, {2, true, false}},
        {"version word 11", newerVersion.bytes, {2, true, false}},
        {"an older design of a size", olderSized.bytes, {6 + 5000, false, false}},
        {"a version 9 design of a size", olderNinthSized.bytes, {10 + 5000, false, false}},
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

// A bare chunk list (a library, a motif's blob) has no version word: its
// first bytes are a chunk's tag and length.
TEST(ChunkImageBound, AChunkListIsBoundFromItsFirstByte)
{
    const int most = 96 * 1000 + 4194304; // as above
    ImageBytes sound, beyond;
    sound.Int(3912).Int(4).Int(2).Int(-1).Fill(100, 0);
    beyond.Int(3912).Int(most + 1).Fill(64, 0);
    // 12 bytes of chunk, 4 of end marker, 4 after it.
    const Walked whole = Walk(sound.bytes, 1000, 7, ExpandedForm::ChunkList);
    EXPECT_EQ(whole.passed, 20);
    EXPECT_TRUE(whole.stopped);
    EXPECT_FALSE(whole.refused);
    // A byte at a time: nothing already expanded counts towards what may come.
    const Walked cut = Walk(beyond.bytes, 1000, 1, ExpandedForm::ChunkList);
    EXPECT_EQ(cut.passed, 8);
    EXPECT_TRUE(cut.refused);
}

// The most an older design may hold, worked by hand: the header (6 bytes,
// 10 for version 9), the grid as its writer packs it at worst, and 256 MB
// (268,435,456) for its records.
TEST(ChunkImageBound, AnOlderDesignHoldsItsGridAtWorstAndItsRecords)
{
    const long long records = 268435456;
    EXPECT_EQ(MostOlderDesignBytes(1, 20, 16), 6 + 320 + records);      // a byte a cell
    EXPECT_EQ(MostOlderDesignBytes(2, 20, 16), 6 + 640 + records);      // a word a cell
    EXPECT_EQ(MostOlderDesignBytes(5, 20, 16), 6 + 1280 + records);     // words, each byte a run
    EXPECT_EQ(MostOlderDesignBytes(8, 20, 16), 6 + 2560 + records);     // 4 bytes a cell, each a run
    EXPECT_EQ(MostOlderDesignBytes(9, 20, 16), 10 + 2560 + records);
    // Sizes no design has: none, a side beyond 16,383, more than 2^24 cells.
    EXPECT_EQ(MostOlderDesignBytes(6, 0, 16), 0);
    EXPECT_EQ(MostOlderDesignBytes(6, 16384, 1), 0);
    EXPECT_EQ(MostOlderDesignBytes(6, 16383, 1025), 0);
    EXPECT_EQ(MostOlderDesignBytes(10, 20, 16), 0);
}
