// The thread stock file and its filters: the bytes of "threaddb.dat", what
// a damaged file gives, and the match operations the dialogs combine.
#include "support/file_bytes.h"
#include "support/memory_stream.h"
#include "support/test_environment.h"
#include "threadusage/thread_stock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Save and Load take no path, so this has to name the same file they use in the program folder.
std::string StockFile()
{
    return TestProgramFolder() + "/threaddb.dat";
}

class ThreadStockFileTest : public ::testing::Test {
protected:
    // A file left by an aborted run would break the missing-file test, so it is removed before as
    // well as after. The result of remove is ignored because there is often nothing to delete.
    void SetUp() override { std::remove(StockFile().c_str()); }
    void TearDown() override { std::remove(StockFile().c_str()); }
};

// One item ("DMC", "Red", "321", 16 m, 8 m): chunk 7912 of 47 bytes
// (count 1, then chunk 8263 of 31 bytes and the item's end marker).
const std::vector<BYTE> kOneItemFile = {
    0xE8, 0x1E, 0, 0, 47, 0, 0, 0, 1, 0, 0, 0,                     // chunk 7912, count 1
    0x47, 0x20, 0, 0, 31, 0, 0, 0,                                 // chunk 8263
    3, 0, 'D', 'M', 'C', 3, 0, 'R', 'e', 'd', 3, 0, '3', '2', '1', // chart, description, number
    0, 0, 0, 0, 0, 0, 0x30, 0x40,                                  // 16.0
    0, 0, 0, 0, 0, 0, 0x20, 0x40,                                  // 8.0
    0xFF, 0xFF, 0xFF, 0xFF,                                        // end of the item
    0xFF, 0xFF, 0xFF, 0xFF,                                        // end of the file
};

// The iterator range keeps zero bytes, which a C string conversion would stop at.
std::string AsString(const std::vector<BYTE>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ThreadStockFileTest, WritesTheFileByteForByte)
{
    CThreadStock empty;
    ASSERT_TRUE(empty.Save());
    // The chunk length counts neither its own 8-byte header nor the closing marker, so an empty
    // stock has length 4, for the count alone.
    EXPECT_EQ(ReadFileBytes(StockFile()), AsString({0xE8, 0x1E, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}));

    CThreadStock stock;
    // The constructor takes chart, number, description, while the file stores chart, description,
    // number.
    stock.AddOrUpdate(CThreadStockItem("DMC", "321", "Red", 16.0, 8.0));
    ASSERT_TRUE(stock.Save());
    EXPECT_EQ(ReadFileBytes(StockFile()), AsString(kOneItemFile));
}

TEST_F(ThreadStockFileTest, ReadsItemsInFileOrderAndKeepsTheUnrecordedMark)
{
    WriteFileBytes(StockFile(), AsString(kOneItemFile));
    CThreadStock stock;
    ASSERT_TRUE(stock.Load());
    ASSERT_EQ(stock.GetCount(), 1);
    EXPECT_EQ(stock.GetAt(0)->GetChart(), "DMC");
    EXPECT_EQ(stock.GetAt(0)->GetDescription(), "Red");
    EXPECT_EQ(stock.GetAt(0)->GetNumber(), "321");
    EXPECT_EQ(stock.GetAt(0)->GetQuantity(), 16.0);
    EXPECT_EQ(stock.GetAt(0)->GetReorderLevel(), 8.0);

    // Differing in case only: the same thread, changed in place.
    stock.AddOrUpdate(CThreadStockItem("dmc", "321", "Red", 4.0, 1.0));
    // The unrecorded mark is an ordinary quantity in the file and must come back as -99.0 after
    // the reload below.
    stock.AddOrUpdate(CThreadStockItem("Anchor", "403", "Black", kNoStockRecorded, 0.0));
    stock.AddOrUpdate(CThreadStockItem("DMC", "310", "Black", 2.5, 0.0));
    ASSERT_EQ(stock.GetCount(), 3);
    EXPECT_EQ(stock.Find("Dmc", "321"), 0);
    EXPECT_EQ(stock.GetAt(0)->GetQuantity(), 4.0);
    ASSERT_TRUE(stock.Save());

    CThreadStock again;
    ASSERT_TRUE(again.Load());
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(again.GetAt(1)->GetChart(), "Anchor");
    EXPECT_EQ(again.GetAt(1)->GetQuantity(), -99.0);
    EXPECT_EQ(again.GetAt(2)->GetNumber(), "310");
    // Chart and number, compared without case, pick the item to remove; the empty description and
    // zero amounts do not have to agree with it.
    again.Remove(CThreadStockItem("ANCHOR", "403", "", 0, 0));
    EXPECT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.Find("Anchor", "403"), -1);
}

TEST_F(ThreadStockFileTest, MissingFileLeavesTheStockEmpty)
{
    CThreadStock stock;
    // Load returns FALSE for a missing file and for a damaged one alike; only IsDamaged tells them
    // apart.
    EXPECT_FALSE(stock.Load());
    EXPECT_FALSE(stock.IsDamaged());
    EXPECT_EQ(stock.GetCount(), 0);
}

// A count of 3 over two item records: the third item is a default one.
TEST_F(ThreadStockFileTest, ShortCountAddsDefaultItems)
{
    std::vector<BYTE> bytes = {0xE8, 0x1E, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0};
    // Skipping the 8-byte header and 4-byte count, and dropping the closing marker, leaves one
    // whole item record of 8 + 31 + 4 = 43 bytes.
    std::vector<BYTE> item(kOneItemFile.begin() + 12, kOneItemFile.end() - 4);
    bytes.insert(bytes.end(), item.begin(), item.end());
    bytes.insert(bytes.end(), item.begin(), item.end());
    // The length is 4 + 2 * 43 = 90, which still fits the single low byte written here.
    bytes[4] = (BYTE)(4 + 2 * item.size());
    bytes.insert(bytes.end(), {0xFF, 0xFF, 0xFF, 0xFF});
    MemoryStream file(bytes);
    CThreadStock stock;
    stock.Read(file.stream);
    EXPECT_FALSE(stock.IsDamaged());
    ASSERT_EQ(stock.GetCount(), 3);
    EXPECT_EQ(stock.GetAt(1)->GetNumber(), "321");
    EXPECT_EQ(stock.GetAt(2)->GetChart(), "");
    EXPECT_EQ(stock.GetAt(2)->GetQuantity(), 0.0);
    EXPECT_EQ(stock.GetAt(2)->GetReorderLevel(), 1.0);
}

// A damaged file gives what was sound and is never written over with it.
TEST_F(ThreadStockFileTest, DamagedFilesAreRefusedAndKept)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        int items;
    };
    std::vector<BYTE> hugeCount = kOneItemFile;
    // The count becomes 0x7FFFFFFF. Unlike the count of 3 over two records above, this is damage,
    // yet the one sound item is kept.
    hugeCount[8] = 0xFF, hugeCount[9] = 0xFF, hugeCount[10] = 0xFF, hugeCount[11] = 0x7F;
    std::vector<BYTE> negativeCount = kOneItemFile;
    // Setting the top byte makes the count 0x80000001, negative as a signed 32-bit value.
    negativeCount[11] = 0x80;
    // Twelve bytes of header and count plus the 8-byte item header leave 10 bytes of item data, so
    // the cut falls just after "Red" and the number is missing.
    std::vector<BYTE> cutInItem(kOneItemFile.begin(), kOneItemFile.begin() + 30);
    std::vector<BYTE> badItemLength = kOneItemFile;
    // This is the low byte of the item chunk's length, so 31 becomes 240, far more than the outer
    // chunk holds.
    badItemLength[16] = 0xF0;
    std::vector<BYTE> twoThenGarbage = kOneItemFile;
    // Count and outer length both agree with the six added bytes, so only the content of the
    // second record is wrong. The expected 2 items include one for that record.
    twoThenGarbage[8] = 2;
    twoThenGarbage[4] = 47 + 6;
    twoThenGarbage.insert(twoThenGarbage.end() - 4, {1, 2, 3, 4, 5, 6});
    const Case cases[] = {
        {"count beyond what the chunk holds", hugeCount, 1},
        {"negative count", negativeCount, 0},
        {"file cut inside an item", cutInItem, 0},
        {"item chunk running past its item", badItemLength, 1},
        {"bytes that are no item", twoThenGarbage, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(StockFile(), AsString(c.bytes));
        CThreadStock stock;
        EXPECT_FALSE(stock.Load());
        EXPECT_TRUE(stock.IsDamaged());
        EXPECT_EQ(stock.GetCount(), c.items);
        // Refusing to save is what keeps the damaged file on disk; the byte comparison after it
        // proves nothing was written.
        EXPECT_FALSE(stock.Save());
        EXPECT_EQ(ReadFileBytes(StockFile()), AsString(c.bytes));
    }
}

class ThreadStockFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of these calls fixes the indexes 0 to 4 that the filter tests expect.
        stock.AddOrUpdate(CThreadStockItem("DMC", "310", "Black", 16.0, 8.0));
        stock.AddOrUpdate(CThreadStockItem("DMC", "321", "Red", kNoStockRecorded, 0.0));
        stock.AddOrUpdate(CThreadStockItem("Anchor", "403", "Black", -98.0, 0.0));
        stock.AddOrUpdate(CThreadStockItem("Anchor", "46", "Red", 1000000000.0, 2.0));
        stock.AddOrUpdate(CThreadStockItem("Madeira", "2400", "White", 0.0, 1.0));
    }
    // FindNextMatch looks past the index it is given, so -1 starts at the first item, and -1 is
    // also its answer when nothing is left. Index 0 is a valid match, hence the >= 0 test.
    std::vector<int> Matches() const
    {
        std::vector<int> found;
        for (int i = stock.FindNextMatch(-1); i >= 0; i = stock.FindNextMatch(i))
            found.push_back(i);
        return found;
    }
    CThreadStock stock;
};

TEST_F(ThreadStockFilterTest, FiltersNarrowTheMatchesTogether)
{
    EXPECT_EQ(stock.MatchAll(), 5);
    // The 5 returned here is not the number of matches left, which CountMatches reports as 0.
    EXPECT_EQ(stock.MatchChart("nothing"), 5);
    EXPECT_EQ(stock.FindNextMatch(-1), -1);
    EXPECT_EQ(stock.CountMatches(), 0);

    // The closed range keeps -98 and the top; -99 is below it.
    stock.MatchAll();
    stock.MatchQuantity(-98.0, 1000000000.0);
    EXPECT_EQ(Matches(), (std::vector<int>{0, 2, 3, 4}));

    // Each filter only narrows the current matches, so a new combination has to start from
    // MatchAll.
    stock.MatchAll();
    stock.MatchDescription("black");
    // "black" leaves items 0 and 2, and "anc*" would take 2 and 3, so only 2 passes both.
    stock.MatchChart("anc*");
    EXPECT_EQ(Matches(), (std::vector<int>{2}));

    stock.MatchAll();
    stock.MatchNumber("3??");
    stock.MatchReorderLevel(0.0, 0.0);
    EXPECT_EQ(Matches(), (std::vector<int>{1}));
}

TEST(ThreadStockItemTest, CopiesStartSelectedAndAssignmentKeepsTheSelection)
{
    CThreadStockItem first("DMC", "310", "Black", 1.0, 2.0);
    first.SetMatch(FALSE);
    const CThreadStockItem copy(first);
    EXPECT_TRUE(copy.IsMatch());
    CThreadStockItem target;
    EXPECT_EQ(target.GetReorderLevel(), 1.0);
    target.SetMatch(FALSE);
    // Assignment brings over the data but leaves the target's own match flag, whereas a copy
    // starts matched whatever its source had.
    target = CThreadStockItem("DMC", "321", "Red", 3.0, 4.0);
    EXPECT_FALSE(target.IsMatch());
    EXPECT_EQ(target.GetNumber(), "321");
}

} // namespace
