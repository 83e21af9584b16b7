#include "foundation/compression.h"

#include <vector>

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<BYTE>;
}

// A literal ends only where three equal bytes begin, and it keeps the first
// of them; a pair inside a literal stays in it.
TEST(PackBitsLiteralTest, LiteralEndsAtARunOfThreeNotTwo)
{
    struct Case {
        const char* name;
        Bytes input;
        Bytes packed;
    };
    const Case cases[] = {
        {"pair inside", {1, 2, 3, 3, 4}, {4, 1, 2, 3, 3, 4}},
        {"triple inside", {1, 2, 3, 3, 3, 4}, {2, 1, 2, 3, 0xFF, 3, 0, 4}},
        {"pair at the end", {1, 2, 2}, {2, 1, 2, 2}},
        {"two pairs", {7, 8, 8, 9, 9, 5}, {5, 7, 8, 8, 9, 9, 5}},
        {"run first", {6, 6, 6, 1, 2}, {0xFE, 6, 1, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes packed(2 * c.input.size());
        int length = PackBitsEncode(c.input.data(), packed.data(), (int)c.input.size());
        packed.resize((size_t)length);
        EXPECT_EQ(packed, c.packed);
    }
}
