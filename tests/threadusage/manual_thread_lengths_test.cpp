// Manual thread lengths: their chunk bytes, damaged lists, and the design
// file that carries them.
#include "key_table_fixture.h"

#include "support/memory_stream.h"
#include "threadusage/manual_thread_lengths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Writes four bytes, lowest first: 536 (0x218) becomes 18 02 00 00. The cast to unsigned keeps the
// shift well defined for negatives, so -1 becomes four FF bytes.
void Int(std::vector<BYTE>& out, int value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back((BYTE)((unsigned)value >> (8 * i)));
}

// A two-byte length, low byte first, then the characters without a terminating zero: "310" becomes
// 03 00 33 31 30.
void Text(std::vector<BYTE>& out, const char* text)
{
    const size_t n = std::strlen(text);
    out.push_back((BYTE)n);
    out.push_back((BYTE)(n >> 8));
    out.insert(out.end(), text, text + n);
}

// Copies the value's bytes as they lie in memory, so no digit is lost to rounding or text
// conversion.
void Double(std::vector<BYTE>& out, double value)
{
    BYTE bytes[8];
    std::memcpy(bytes, &value, 8);
    out.insert(out.end(), bytes, bytes + 8);
}

// Element record: chunk 536 of chart, number and length, then -1.
std::vector<BYTE> Element(const char* chart, const char* number, double length)
{
    // The body is built first because its size is written ahead of it. For "DMC" and "310" it is 5
    // + 5 + 8 = 18 bytes; the end marker is not counted in that size.
    std::vector<BYTE> body;
    Text(body, chart);
    Text(body, number);
    Double(body, length);
    std::vector<BYTE> out;
    Int(out, 536);
    Int(out, (int)body.size());
    out.insert(out.end(), body.begin(), body.end());
    Int(out, -1);
    return out;
}

// The outer chunk has the same number, 536, as the elements nested in it. The count is written as
// given and not checked against the elements, which lets the damaged cases below state a wrong one
// while the chunk size stays right.
std::vector<BYTE> List(int count, const std::vector<std::vector<BYTE>>& elements)
{
    std::vector<BYTE> body;
    Int(body, count);
    for (const auto& e : elements)
        body.insert(body.end(), e.begin(), e.end());
    std::vector<BYTE> out;
    Int(out, 536);
    Int(out, (int)body.size());
    out.insert(out.end(), body.begin(), body.end());
    Int(out, -1);
    return out;
}

// One item is changed and added twice, so the expected bytes also show that Add stores a copy: the
// first entry must still read DMC after the item has become Anchor.
TEST(ManualThreadLengths, TwoEntriesSaveAsNestedChunks)
{
    CManualThreadLengthList list;
    CManualThreadLength item;
    item.SetChart("DMC");
    item.SetNumber("310");
    item.SetLength(12.5);
    list.Add(item);
    item.SetChart("Anchor");
    item.SetNumber("47");
    item.SetLength(0.75);
    list.Add(item);
    MemoryStream stream;
    list.Save(stream.stream);
    const std::vector<BYTE> expected = List(2, {Element("DMC", "310", 12.5), Element("Anchor", "47", 0.75)});
    // 8 + 4 + 2 x (8 + 5 + 4 + 8 + 4 ...) bytes, spelled out by hand above.
    EXPECT_EQ(expected.size(), 8u + 4u + (8 + 2 + 3 + 2 + 3 + 8 + 4) + (8 + 2 + 6 + 2 + 2 + 8 + 4) + 4u);
    EXPECT_EQ(stream.Bytes(), expected);
}

struct DamagedCase {
    const char* what;
    std::vector<BYTE> bytes;
    int count;
};

TEST(ManualThreadLengths, DamagedListsReadAsFarAsTheyStand)
{
    // An element whose record holds another chunk before its own.
    std::vector<BYTE> foreign;
    Int(foreign, 99);
    Int(foreign, 3);
    // Three bytes, matching the size just written, so that skipping by size lands exactly on the
    // element's own chunk.
    foreign.insert(foreign.end(), {1, 2, 3});
    const std::vector<BYTE> element = Element("DMC", "321", 2.0);
    foreign.insert(foreign.end(), element.begin(), element.end());
    // The stated count is honoured at 3 with one element present, but 0x7FFFFFFF with nothing
    // behind it must give an empty list.
    const DamagedCase cases[] = {
        {"a foreign chunk is skipped", List(1, {foreign}), 1},
        {"a short count leaves empty elements", List(3, {Element("DMC", "321", 2.0)}), 3},
        {"a huge count finds no bytes", List(0x7FFFFFFF, {}), 0},
        {"a negative count reads nothing", List(-5, {Element("DMC", "321", 2.0)}), 0},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryStream stream(c.bytes);
        CManualThreadLengthList list;
        list.Load(stream.stream);
        // An assertion that stops the test, because the GetAt calls below need the count to be
        // right.
        ASSERT_EQ(list.GetCount(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(list.GetAt(0).GetNumber(), "321");
            // Exact comparison works because 2.0 has an exact binary form and its bytes are copied
            // unchanged.
            EXPECT_EQ(list.GetAt(0).GetLength(), 2.0);
        }
        // Only the case with count 3 gets here; index 2 is its last element, for which the bytes
        // held no record.
        if (c.count > 1) {
            EXPECT_EQ(list.GetAt(2).GetChart(), "");
        }
    }
}

TEST_F(ThreadUsageTest, DesignFileCarriesTheLengths)
{
    CManualThreadLength item;
    item.SetChart("DMC");
    item.SetNumber("310");
    item.SetLength(4.25);
    Doc().GetManualThreadLengths().Add(item);
    MemoryStream file;
    ASSERT_TRUE(Doc().WriteDesign(file.stream));
    // The document chunk 256 holds the list and its end marker.
    const std::vector<BYTE> bytes = file.Bytes();
    // The list's own end marker is part of the chunk's content, so the size written for 256 is 8 +
    // 4 + 30 + 4 = 46.
    const std::vector<BYTE> list = List(1, {Element("DMC", "310", 4.25)});
    std::vector<BYTE> chunk;
    Int(chunk, 256);
    Int(chunk, (int)list.size());
    chunk.insert(chunk.end(), list.begin(), list.end());
    // Searching for the whole run of bytes checks this chunk without fixing its position or the
    // rest of the design file.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), chunk.begin(), chunk.end()), bytes.end());

    ThreadUsageDoc other;
    // Writing leaves the stream at its end, so it has to go back to the start before each read.
    RewindStream(file.stream);
    ASSERT_TRUE(other.ReadDesign(file.stream, 0));
    ASSERT_EQ(other.GetManualThreadLengths().GetCount(), 1);
    EXPECT_EQ(other.GetManualThreadLengths().GetAt(0).GetLength(), 4.25);
    // The chunk was read into the list, so it must not turn up among the kept chunks as well.
    EXPECT_FALSE(other.GetKeptChunks().Has(256));
    // Reading again replaces the list instead of adding to it.
    RewindStream(file.stream);
    ASSERT_TRUE(other.ReadDesign(file.stream, 0));
    // A count of 2 here would mean that the second read had appended to the first.
    EXPECT_EQ(other.GetManualThreadLengths().GetCount(), 1);
}

} // namespace
