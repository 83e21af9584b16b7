// Blocks mapped on 2 MB pages, with and without room for a header in front
// of them (the design's large blocks have one, a page's picture none), and
// the one freed mapping each user keeps.
#include "platform/base/large_pages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include <sys/mman.h>

namespace {

constexpr size_t kTwoMegabytes = (size_t)2 << 20;

// Whether the page holding the address is mapped (mincore refuses an
// address outside every mapping with ENOMEM).
bool IsPageMapped(const void* address)
{
    unsigned char resident = 0;
    void* page = reinterpret_cast<void*>((uintptr_t)address & ~(uintptr_t)4095);
    errno = 0;
    return mincore(page, 4096, &resident) == 0 || errno != ENOMEM;
}

} // namespace

// The block starts on a 2 MB boundary and reads as zeros; it and its lead
// can be written whole, what follows it is no longer mapped, and unmapping
// hands all of it back.
TEST(LargePagesTest, BlocksStartOnTwoMegabytesWithTheirLeadInFront)
{
    struct Case {
        size_t length;
        size_t lead;
    };
    const Case cases[] = {{kTwoMegabytes, 0}, {2 * kTwoMegabytes, 0}, {kTwoMegabytes + 4096, 4096},
                          {3 * kTwoMegabytes, 4096}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        SCOPED_TRACE(c.lead);
        auto* block = static_cast<unsigned char*>(MapLargePages(c.length, c.lead));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ((uintptr_t)block % kTwoMegabytes, 0u);
        // The spare room after the block (there is always some: the block
        // starts at most 2 MB - 1 bytes after the lead) is handed back.
        EXPECT_FALSE(IsPageMapped(block + c.length));
        EXPECT_EQ(std::count(block, block + c.length, 0), (std::ptrdiff_t)c.length);
        std::memset(block - c.lead, 0x5A, c.lead + c.length);
        EXPECT_EQ(block[c.length - 1], 0x5A);
        UnmapLargePages(block, c.length, c.lead);
        EXPECT_FALSE(IsPageMapped(block));
        EXPECT_FALSE(IsPageMapped(block + c.length - 1));
        if (c.lead)
            EXPECT_FALSE(IsPageMapped(block - c.lead));
    }
}

// A kept block is taken only when the caller's test of its length passes,
// once; keeping another hands the one kept before back to the system.
TEST(LargePagesTest, OneFreedMappingIsKeptForTheNextBlockItFits)
{
    CSpareLargeMapping spare(4096);
    std::vector<size_t> asked;
    auto record = [&](bool answer) {
        return [&asked, answer](size_t kept) {
            asked.push_back(kept);
            return answer;
        };
    };
    EXPECT_EQ(spare.Take(record(true)), nullptr);
    EXPECT_TRUE(asked.empty());

    const size_t firstLength = kTwoMegabytes, secondLength = 2 * kTwoMegabytes;
    void* first = MapLargePages(firstLength, 4096);
    void* second = MapLargePages(secondLength, 4096);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    spare.Keep(first, firstLength);
    EXPECT_EQ(spare.Take(record(false)), nullptr);
    EXPECT_EQ(spare.Take(record(true)), first);
    EXPECT_EQ(spare.Take(record(true)), nullptr);
    EXPECT_EQ(asked, (std::vector<size_t>{firstLength, firstLength}));

    spare.Keep(first, firstLength);
    spare.Keep(second, secondLength);
    EXPECT_FALSE(IsPageMapped(first));
    EXPECT_FALSE(IsPageMapped(static_cast<unsigned char*>(first) - 4096));
    asked.clear();
    EXPECT_EQ(spare.Take(record(true)), second);
    EXPECT_EQ(asked, (std::vector<size_t>{secondLength}));
    UnmapLargePages(second, secondLength, 4096);
}
