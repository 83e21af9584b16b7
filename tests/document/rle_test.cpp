/*
 * Checks packing of byte runs and splitting of colour pixels into planes against bytes worked out
 * by hand. Packed data is a row of pairs, a count and then the value it repeats. Pack cuts its
 * buffer to the length RleEncode returns, so comparisons cover the whole output, while the
 * decoding tests read their pairs from a memory stream.
 */
#include <cstddef>

#include "document/colour_planes.h"
#include "document/rle.h"

#include "support/memory_stream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<BYTE> Pack(const std::vector<BYTE>& input)
{
    // Without repeats each byte becomes a pair, so twice the input is needed.
    std::vector<BYTE> target(input.size() * 2 + 2, 0xEE);
    int length = RleEncode(input.data(), target.data(), (unsigned)input.size());
    target.resize((size_t)length);
    return target;
}

TEST(RleTest, PackedForms)
{
    const BYTE v = 0x41;
    // A count stops at 254, so 300 equal bytes become runs of 254 and 46.
    EXPECT_EQ(Pack(std::vector<BYTE>(300, v)), (std::vector<BYTE>{254, v, 46, v}));
    EXPECT_EQ(Pack({1, 2, 1}), (std::vector<BYTE>{1, 1, 1, 2, 1, 1}));
    EXPECT_EQ(Pack({7}), (std::vector<BYTE>{1, 7}));
}

TEST(RleTest, AnEmptyInputWritesNothing)
{
    BYTE source = 9;
    BYTE target[2] = {0xEE, 0xEE};
    EXPECT_EQ(RleEncode(&source, target, 0), 0);
    EXPECT_EQ(target[0], 0xEE);
    EXPECT_EQ(target[1], 0xEE);
}

TEST(RleTest, UnpackingDropsTheRestOfTheLastRunAndChecksThePackedLength)
{
    MemoryStream stream(std::vector<BYTE>{3, 9, 0, 5, 1, 8});
    BYTE out[2] = {};
    EXPECT_TRUE(RleDecodeChecked(stream.stream, out, 2, 2));
    EXPECT_EQ(out[0], 9);
    EXPECT_EQ(out[1], 9);
    // A count of 0 yields nothing; the next pair supplies the byte.
    BYTE one = 0;
    // The pairs 0,5 and 1,8 take four packed bytes, not the stated 2, hence FALSE although the
    // byte arrives.
    EXPECT_FALSE(RleDecodeChecked(stream.stream, &one, 1, 2));
    EXPECT_EQ(one, 8);
    // The data ends before the length is reached.
    MemoryStream shortStream(std::vector<BYTE>{2, 1, 4});
    BYTE four[4] = {};
    EXPECT_FALSE(RleDecode(shortStream.stream, four, 4));
}

TEST(ColourPlanesTest, SplitAndJoin)
{
    std::vector<BYTE> pixels{1, 2, 3, 4, 5, 6};
    // Two pixels: byte c of pixel i moves to c * 2 + i.
    SplitRgbPlanes(pixels.data(), 2);
    EXPECT_EQ(pixels, (std::vector<BYTE>{1, 4, 2, 5, 3, 6}));
    JoinRgbPlanes(pixels.data(), 2);
    EXPECT_EQ(pixels, (std::vector<BYTE>{1, 2, 3, 4, 5, 6}));
}

} // namespace
