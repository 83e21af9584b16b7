/*
 * Tests two lists that are saved as chunks: the user's order of charts and a list of chart names.
 * An order list stores only the places set so far and answers for the rest from the current chart
 * list. Both are written to memory streams and read back, also from streams that lack their chunk,
 * where the order list is emptied but the name list keeps its names.
 */
#include "threads/chart_order_list.h"
#include "threads/name_list.h"
#include "threads_fixture.h"

#include <gtest/gtest.h>

namespace {

using ChartOrder = ThreadsTest;

class HiddenCharts : public CNameList {
public:
    // With no owner document the list can be tested on its own.
    CTavelDoc* GetOwnerDocument() const override { return nullptr; }
};

TEST_F(ChartOrder, AnEmptyOrderFollowsTheCurrentList)
{
    CChartOrderList order;
    // Nothing is stored yet; 128 is the length of the current chart list.
    EXPECT_EQ(order.GetCount(), 128);
    EXPECT_EQ(order.GetAt(0), CString("DMC"));
    EXPECT_EQ(order.GetAt(127), CString("DMC Frosted Mist & Crayon Bead"));

    // A negative index is ignored and stores nothing.
    order.SetAt(-1, "X");
    EXPECT_EQ(order.GetSize(), 0);
    // Setting place 2 also fills places 0 and 1 from the current list, so the count becomes 3.
    // Place 3 is still answered from the current list.
    order.SetAt(2, "X");
    EXPECT_EQ(order.GetCount(), 3);
    EXPECT_EQ(order.GetAt(0), CString("DMC"));
    EXPECT_EQ(order.GetAt(1), CString("DMC Pearl Cotton No 3"));
    EXPECT_EQ(order.GetAt(2), CString("X"));
    EXPECT_EQ(order.GetAt(3), CString("DMC Pearl Cotton No 5 balls"));
    order.SetAt(0, "Anchor");
    EXPECT_EQ(order.GetAt(0), CString("Anchor"));

    CChartOrderList copy;
    copy.Assign(order);
    EXPECT_EQ(copy.GetCount(), 3);
    EXPECT_EQ(copy.GetAt(2), CString("X"));
}

TEST_F(ChartOrder, OrderRoundTrip)
{
    CChartOrderList order;
    order.SetAt(1, "Coats");
    MemoryStream stream;
    EXPECT_TRUE(order.Save(stream));
    RewindStream(stream);
    EXPECT_EQ(ChunkTags(stream), std::vector<int>{5827});

    RewindStream(stream);
    CChartOrderList loaded;
    // Loading must replace what is there: without that, the count would be 6 and not 2.
    loaded.SetAt(5, "stale");
    EXPECT_TRUE(loaded.Load(stream));
    EXPECT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetAt(0), CString("DMC"));
    EXPECT_EQ(loaded.GetAt(1), CString("Coats"));

    // Without its chunk the list is empty and follows the current list.
    MemoryStream other;
    {
        CChunkWriter chunk(other, 1);
        WriteInt(other, 7);
    }
    WriteEndOfChunks(other);
    RewindStream(other);
    loaded.Load(other);
    EXPECT_EQ(loaded.GetSize(), 0);
    EXPECT_EQ(loaded.GetCount(), 128);
}

TEST_F(ChartOrder, NameListRoundTrip)
{
    HiddenCharts hidden;
    // An empty name is a valid member and must survive the round trip.
    hidden.Add("");
    MemoryStream stream;
    EXPECT_TRUE(hidden.Save(stream));
    RewindStream(stream);
    CStream* body = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream, &body, &tag));
    EXPECT_EQ(tag, 239);
    int n = 0;
    ReadInt(body, &n);
    EXPECT_EQ(n, 1);
    // Starts at 99 so that a read that does nothing cannot pass for the expected length 0.
    WORD length = 99;
    ReadWord(body, &length);
    EXPECT_EQ(length, 0);
    CloseStream(body);

    RewindStream(stream);
    HiddenCharts loaded;
    loaded.Add("Anchor");
    loaded.Load(stream);
    EXPECT_TRUE(loaded.Contains(""));
    EXPECT_FALSE(loaded.Contains("Anchor"));

    // A stream without the chunk leaves the names as they were.
    MemoryStream empty;
    WriteEndOfChunks(empty);
    RewindStream(empty);
    loaded.Load(empty);
    EXPECT_TRUE(loaded.Contains(""));

    // A damaged count reads what is there.
    MemoryStream damaged;
    {
        CChunkWriter chunk(damaged, 239);
        // The count promises far more names than the single one that follows. Reading ends with
        // the chunk, and the names held before are replaced.
        WriteInt(damaged, 0x40000000);
        WriteString(damaged, "DMC");
    }
    WriteEndOfChunks(damaged);
    RewindStream(damaged);
    loaded.Load(damaged);
    EXPECT_TRUE(loaded.Contains("DMC"));
    EXPECT_FALSE(loaded.Contains(""));
}

} // namespace
