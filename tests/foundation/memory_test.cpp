#include "stream_test_support.h"

#include <gtest/gtest.h>

#include <numeric>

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
