#include "stream_test_support.h"
#include "platform/framework/application_runtime.h"
#include "platform/windows/cursors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <numeric>
#include <vector>

TEST(MemAllocTest, ZeroSizeGivesOneClearedByte)
{
    BYTE* block = (BYTE*)MemAlloc(0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block[0], 0);
    MemFree(block);
    MemFree(nullptr);
}

TEST(MemAllocTest, BlocksAreClearedAndReallocKeepsContent)
{
    BYTE* block = (BYTE*)MemAlloc(100);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(std::accumulate(block, block + 100, 0), 0);
    for (int i = 0; i < 100; ++i)
        block[i] = (BYTE)i;
    block = (BYTE*)MemRealloc(block, 10000);
    ASSERT_NE(block, nullptr);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(block[i], i);
    MemFree(block);
}

TEST(MemAllocTest, ImpossibleRequestIsReported)
{
    TakeShownErrors();
    EXPECT_EQ(MemAlloc(-1), nullptr);
    EXPECT_EQ(TakeShownErrors(), std::vector<std::string>{"Insufficient memory remaining"});
}

// Either side of the 2 MB where blocks get mappings of their own: every
// byte is usable, mapped blocks (zeroed or not) start on a 2 MB boundary,
// and zeroed blocks read as zeros even where a block of the same size or
// a larger one was just written and freed (a freed mapping is kept for the
// next uncleared block, never handed out as a zeroed one).
TEST(MemAllocLargeTest, BlocksAreWholeAndZeroedWhenAsked)
{
    const size_t mega2 = (size_t)2 << 20;
    for (size_t size : {(size_t)1, (size_t)4096, mega2 - 16, mega2, mega2 + 1, 2 * mega2 + 4097}) {
        SCOPED_TRACE(size);
        BYTE* dirty = (BYTE*)MemAllocLarge(size, false);
        ASSERT_NE(dirty, nullptr);
        if (size >= mega2) {
            EXPECT_EQ((uintptr_t)dirty % mega2, 0u);
        }
        std::memset(dirty, 0x5A, size);
        EXPECT_EQ(dirty[size - 1], 0x5A);
        MemFreeLarge(dirty);
        BYTE* clean = (BYTE*)MemAllocLarge(size, true);
        ASSERT_NE(clean, nullptr);
        if (size >= mega2)
            EXPECT_EQ((uintptr_t)clean % mega2, 0u);
        EXPECT_EQ(std::count(clean, clean + size, 0), (std::ptrdiff_t)size);
        std::memset(clean, 0x5A, size);
        MemFreeLarge(clean);
    }
    BYTE* large = (BYTE*)MemAllocLarge(3 * mega2, false);
    ASSERT_NE(large, nullptr);
    std::memset(large, 0x5A, 3 * mega2);
    MemFreeLarge(large);
    BYTE* small = (BYTE*)MemAllocLarge(mega2, true);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ((uintptr_t)small % mega2, 0u);
    EXPECT_EQ(std::count(small, small + mega2, 0), (std::ptrdiff_t)mega2);
    MemFreeLarge(small);
    MemFreeLarge(nullptr);
    TakeShownErrors();
    EXPECT_EQ(MemAllocLarge(SIZE_MAX, true), nullptr);
    EXPECT_TRUE(TakeShownErrors().empty());
}

// Resized, a block keeps the bytes both sizes hold, whether it stays on
// the heap, moves to a mapping of its own or back, and is freed as one of
// its kind (the sanitizer checks each free against the allocation).
TEST(MemAllocLargeTest, ResizedBlocksKeepTheirBytes)
{
    const size_t mega2 = (size_t)2 << 20;
    const std::vector<size_t> sizes = {100, 5000, 60, mega2 + 10, 3 * mega2, mega2 - 1, 7};
    size_t size = 0;
    BYTE* block = nullptr;
    for (size_t next : sizes) {
        SCOPED_TRACE(next);
        block = (BYTE*)MemResizeLarge(block, size, next);
        ASSERT_NE(block, nullptr);
        for (size_t i = 0; i < std::min(size, next); i += 997)
            ASSERT_EQ(block[i], (BYTE)(i % 251)) << i;
        for (size_t i = 0; i < next; ++i)
            block[i] = (BYTE)(i % 251);
        size = next;
    }
    MemFreeLarge(block);
}

// A large array asked clear reads as zeros though a block of other bytes
// of its size was freed just before; moved, it keeps its elements and
// leaves the old one empty. A vector on large blocks grown past 2 MB one
// element at a time keeps every element (the values are the indexes).
TEST(MemAllocLargeTest, LargeArraysAndVectorsOnLargeBlocks)
{
    const size_t count = ((size_t)3 << 20) / sizeof(std::uint32_t);
    {
        CLargeArray<std::uint32_t> dirty(count, false);
        std::fill(dirty.data(), dirty.data() + count, 0xA5A5A5A5u);
    }
    CLargeArray<std::uint32_t> clean(count, true);
    ASSERT_EQ(clean.size(), count);
    EXPECT_EQ(std::count(clean.data(), clean.data() + count, 0u), (std::ptrdiff_t)count);
    clean[count - 1] = 7;
    CLargeArray<std::uint32_t> moved(std::move(clean));
    EXPECT_TRUE(clean.empty());
    EXPECT_EQ(moved[count - 1], 7u);
    EXPECT_TRUE(CLargeArray<std::uint32_t>(0, true).empty());
    EXPECT_THROW(CLargeArray<std::uint32_t>(SIZE_MAX / 2, false), std::bad_alloc);

    std::vector<std::uint32_t, CLargeBlockAllocator<std::uint32_t>> grown;
    for (std::uint32_t i = 0; i < (std::uint32_t)count; ++i)
        grown.push_back(i);
    std::uint32_t wrong = 0;
    for (std::uint32_t i = 0; i < (std::uint32_t)count; ++i)
        wrong += grown[i] != i;
    EXPECT_EQ(wrong, 0u);
}

// Records of three bytes appended past 2 MB, where the storage moves to a
// large block: every byte stays as written, in the array and in a copy,
// and the pages still follow doubling, then 1024 at a time.
TEST(RecordArrayTest, RecordsKeepTheirBytesWhenTheStorageGrowsLarge)
{
    CRecordArray array(3);
    Bytes piece(3 * 40000);
    int written = 0;
    for (int round = 0; round < 50; ++round) {
        for (size_t i = 0; i < piece.size(); ++i)
            piece[i] = (BYTE)((written * 3 + i) % 251);
        ASSERT_TRUE(array.AppendRange(piece.data(), 40000));
        written += 40000;
    }
    ASSERT_EQ(array.GetCount(), 2000000);
    // The last growth was for 1,240,000 records: 909 pages, doubled.
    EXPECT_EQ(array.GetPageCount(), 1818);
    CRecordArray copy(3);
    copy.Copy(array);
    for (const CRecordArray* a : {&array, &copy}) {
        const BYTE* data = a->GetData();
        size_t wrong = 0;
        for (size_t i = 0; i < 6000000; ++i)
            wrong += data[i] != (BYTE)(i % 251);
        EXPECT_EQ(wrong, 0u);
    }
    array.RemoveAll();
    EXPECT_EQ(array.GetData(), nullptr);
    BYTE one[3] = {1, 2, 3};
    EXPECT_TRUE(array.Add(one));
    EXPECT_EQ(array.GetPageCount(), 1);
}

TEST(RecordArrayTest, PagesGrowByDoublingThenByFourMegabytes)
{
    CRecordArray array(1);
    Bytes page(4096, 7);
    ASSERT_TRUE(array.AppendRange(page.data(), 4096));
    EXPECT_EQ(array.GetPageCount(), 1);
    BYTE one = 1;
    EXPECT_TRUE(array.Add(&one));
    EXPECT_EQ(array.GetPageCount(), 4); // 2 needed, doubled

    CRecordArray large(4096);
    ASSERT_TRUE(large.Grow(1025));
    EXPECT_EQ(large.GetPageCount(), 2049);
    EXPECT_EQ(large.GetCount(), 0);
}

TEST(RecordArrayTest, RemovingEverythingFreesTheStorage)
{
    CRecordArray array(4);
    int values[3] = {1, 2, 3};
    ASSERT_TRUE(array.AppendRange(values, 3));
    EXPECT_TRUE(array.RemoveRange(0, 3));
    EXPECT_EQ(array.GetData(), nullptr);
    EXPECT_EQ(array.GetPageCount(), 0);
    EXPECT_TRUE(array.RemoveRange(0, 0)); // also when already empty
    EXPECT_TRUE(array.Add(&values[1]));
    EXPECT_EQ(array.GetPageCount(), 1);
    int read = 0;
    EXPECT_TRUE(array.GetAt(0, &read));
    EXPECT_EQ(read, 2);
}

TEST(RecordArrayTest, RangesMoveAndOverwriteRecords)
{
    CRecordArray array(sizeof(int));
    int values[6] = {0, 1, 2, 3, 4, 5};
    ASSERT_TRUE(array.AppendRange(values, 6));
    EXPECT_TRUE(array.RemoveRange(1, 2));
    int out[4] = {};
    ASSERT_TRUE(array.GetRange(0, out, 4));
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{0, 3, 4, 5}));
    int nine[2] = {9, 9};
    EXPECT_TRUE(array.SetRange(2, nine, 2));
    int last = 0;
    EXPECT_TRUE(array.GetAt(3, &last));
    EXPECT_EQ(last, 9);
    EXPECT_EQ(array.GetPageCount(), 1); // never shrinks on partial removal

    CRecordArray copy(sizeof(int));
    copy.Copy(array);
    ASSERT_EQ(copy.GetCount(), 4);
    ASSERT_TRUE(copy.GetRange(0, out, 4));
    EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{0, 3, 9, 9}));
}

TEST(RecordArrayTest, OutOfRangeRequestsChangeNothing)
{
    CRecordArray array(sizeof(int));
    int values[3] = {1, 2, 3};
    ASSERT_TRUE(array.AppendRange(values, 3));
    int out[4] = {};
    struct Case {
        int index;
        int n;
    };
    for (Case c : {Case{-1, 1}, Case{0, 0}, Case{2, 2}, Case{3, 1}, Case{0, -1}, Case{1, 0x7fffffff}}) {
        SCOPED_TRACE(testing::Message() << c.index << "," << c.n);
        EXPECT_FALSE(array.GetRange(c.index, out, c.n));
        EXPECT_FALSE(array.SetRange(c.index, out, c.n));
        EXPECT_FALSE(array.RemoveRange(c.index, c.n));
    }
    EXPECT_FALSE(array.GetAt(3, out));
    EXPECT_FALSE(array.SetAt(-1, out));
    EXPECT_FALSE(array.AppendRange(values, 0));
    EXPECT_EQ(array.GetCount(), 3);
}

TEST(NestedWaitCursorTest, NestedCursorsCountOnce)
{
    EXPECT_EQ(GetNestedWaitCursorCount(), 0);
    {
        CNestedWaitCursor outer;
        {
            CNestedWaitCursor inner;
            EXPECT_EQ(GetNestedWaitCursorCount(), 2);
        }
        EXPECT_EQ(GetNestedWaitCursorCount(), 1);
    }
    EXPECT_EQ(GetNestedWaitCursorCount(), 0);
}

// With the platform running, the application shows its wait cursor while
// the outermost object lives, and not after.
TEST(NestedWaitCursorTest, TheApplicationShowsTheWaitCursorWhileOneLives)
{
    EnsurePlatformStarted();
    ASSERT_FALSE(PlatformIsWaitCursorShown());
    {
        CNestedWaitCursor outer;
        EXPECT_TRUE(PlatformIsWaitCursorShown());
        {
            CNestedWaitCursor inner;
            EXPECT_TRUE(PlatformIsWaitCursorShown());
        }
        EXPECT_TRUE(PlatformIsWaitCursorShown());
    }
    EXPECT_FALSE(PlatformIsWaitCursorShown());
}
