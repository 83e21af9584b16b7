/*
 * Checks the chunked stream format that chart entries and chart columns are saved in, using
 * in-memory streams. Some tests save an object and inspect its chunk tags or raw bytes, some load
 * it back and compare, and others write chunks by hand to imitate older layouts or damaged counts.
 * An entry is a run of tagged chunks closed by an end marker, and a column nests whole entries
 * inside its chunk 1203. Reading starts at the current position, so each test rewinds between
 * writing and reading, and again before a second pass.
 */
#include "threads/chart_column.h"
#include "threads/chart_entry.h"
#include "threads_fixture.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

using ChartEntryChunks = ThreadsTest;

// Values differ from field to field so that a swapped pair shows up in a comparison. Equivalent 0
// is left unset below a filled slot 1, which makes the list start with a gap that saving has to
// keep.
CChartEntry FullEntry()
{
    CChartEntry e;
    e.SetRed(10);
    e.SetGreen(20);
    e.SetBlue(30);
    e.SetNumber("3865");
    e.SetChartName("DMC");
    e.SetName("Winter White");
    e.SetFrenchName("Blanc d'hiver");
    e.SetDutchName("Winterwit");
    e.SetEquivalent(1, "2");
    e.SetBackground(TRUE);
    e.SetFabricCount(14.0);
    e.SetFabricType("Aida");
    e.SetBlendCount(2);
    e.SetBlendColour(0, RGB(1, 2, 3));
    e.SetBlendColour(1, RGB(4, 5, 6));
    e.SetVariegated(TRUE);
    e.SetCrossStitchSymbolId(7);
    e.SetFrenchKnotSymbolId(8);
    e.SetBackstitchSymbolId(9);
    return e;
}

// Chunk 1304 is absent because a new entry has no equivalents. The first chunk, 1305, opens with
// the red, green and blue bytes, which default to mid grey.
TEST_F(ChartEntryChunks, NewEntrySavesItsFixedChunks)
{
    MemoryStream stream;
    CChartEntry().Save(stream);
    RewindStream(stream);
    EXPECT_EQ(ChunkTags(stream), (std::vector<int>{1305, 1306, 1307, 1308, 1309, 1310}));

    RewindStream(stream);
    CStream* body = nullptr;
    int tag = 0;
    ASSERT_TRUE(ReadNextChunk(stream, &body, &tag));
    BYTE r = 0, g = 0, b = 0;
    ReadByte(body, &r);
    ReadByte(body, &g);
    ReadByte(body, &b);
    EXPECT_EQ(r, 128);
    EXPECT_EQ(g, 128);
    EXPECT_EQ(b, 128);
    CloseStream(body);
}

// The list is cut after its last non-empty slot. Here slots 0 to 3 hold "", "403", "", "", so the
// saved count is 2: the empty slot 0 stays, since dropping it would move "403" to another
// position.
TEST_F(ChartEntryChunks, TrailingEmptyEquivalentsAreNotSaved)
{
    CChartEntry e;
    e.SetEquivalent(0, "");
    e.SetEquivalent(1, "403");
    e.SetEquivalent(3, "");
    MemoryStream stream;
    e.Save(stream);
    RewindStream(stream);
    CStream* body = nullptr;
    int tag = 0;
    int counts = 0;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == 1304) {
            int n = 0;
            ReadInt(body, &n);
            EXPECT_EQ(n, 2);
            ++counts;
        }
        CloseStream(body);
    }
    // Without this check the test would pass even if chunk 1304 were never written, as the loop
    // would compare nothing.
    EXPECT_EQ(counts, 1);

    CChartEntry allEmpty;
    allEmpty.SetEquivalent(2, "");
    MemoryStream other;
    allEmpty.Save(other);
    RewindStream(other);
    const std::vector<int> tags = ChunkTags(other);
    // A count of zero for 1304 means something only if other chunks were saved.
    ASSERT_FALSE(tags.empty());
    EXPECT_EQ(std::count(tags.begin(), tags.end(), 1304), 0);
}

TEST_F(ChartEntryChunks, RoundTrip)
{
    CChartEntry original = FullEntry();
    MemoryStream stream;
    original.Save(stream);
    RewindStream(stream);
    CChartEntry loaded;
    EXPECT_TRUE(loaded.Load(stream));
    EXPECT_FALSE(loaded.Differs(original));
    // Filling the fields from a stream must not leave the entry marked as changed.
    EXPECT_FALSE(loaded.IsModified());
    EXPECT_EQ(loaded.GetFrenchName(), CString("Blanc d'hiver"));
    EXPECT_EQ(loaded.GetDutchName(), CString("Winterwit"));
    EXPECT_EQ(loaded.GetEquivalent(0), CString());
    EXPECT_EQ(loaded.GetEquivalent(1), CString("2"));
    EXPECT_TRUE(loaded.IsBackground());
    EXPECT_DOUBLE_EQ(loaded.GetFabricCount(), 14.0);
    EXPECT_EQ(loaded.GetBlendCount(), 2);
    EXPECT_EQ(loaded.GetBlendColour(1), RGB(4, 5, 6));
    EXPECT_TRUE(loaded.IsVariegated("Coats"));
    EXPECT_EQ(loaded.GetBackstitchSymbolId(), 9);
}

// Each colour component takes one byte in the stream, so 300 comes back as 300 - 256 = 44.
TEST_F(ChartEntryChunks, OnlyTheLowByteOfAColourIsSaved)
{
    CChartEntry e;
    e.SetBlue(300);
    MemoryStream stream;
    e.Save(stream);
    RewindStream(stream);
    CChartEntry loaded;
    loaded.Load(stream);
    EXPECT_EQ(loaded.GetBlue(), 300 & 0xFF);
}

TEST_F(ChartEntryChunks, OlderAndLaterNameChunks)
{
    MemoryStream stream;
    {
        // Chunk 1303 has a single name and no background byte. The inner block ends the writer's
        // life before the end marker is written.
        CChunkWriter chunk(stream, 1303);
        WriteByte(stream, 1);
        WriteByte(stream, 2);
        WriteByte(stream, 3);
        WriteString(stream, "Red");
        WriteString(stream, "321");
        WriteString(stream, "DMC");
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CChartEntry e;
    // Set beforehand to show that loading a chunk without the flag resets it to false rather than
    // keeping the old value.
    e.SetBackground(TRUE);
    e.Load(stream);
    EXPECT_EQ(e.GetRgb(), RGB(1, 2, 3));
    EXPECT_EQ(e.GetFrenchName(), CString("Red"));
    EXPECT_EQ(e.GetDutchName(), CString("Red"));
    EXPECT_EQ(e.GetNumber(), CString("321"));
    EXPECT_FALSE(e.IsBackground());

    MemoryStream later;
    {
        // Chunk 1305 adds a trailing background byte to the 1303 layout. Its one name, "Red", is
        // then replaced by the separate French and Dutch names in chunk 1309.
        CChunkWriter chunk(later, 1305);
        WriteByte(later, 1);
        WriteByte(later, 2);
        WriteByte(later, 3);
        WriteString(later, "Red");
        WriteString(later, "321");
        WriteString(later, "DMC");
        WriteByte(later, 1);
    }
    {
        CChunkWriter chunk(later, 1309);
        WriteString(later, "Rouge");
        WriteString(later, "Rood");
    }
    WriteEndOfChunks(later);
    RewindStream(later);
    CChartEntry f;
    f.Load(later);
    EXPECT_EQ(f.GetFrenchName(), CString("Rouge"));
    EXPECT_EQ(f.GetDutchName(), CString("Rood"));
    EXPECT_TRUE(f.IsBackground());
}

// The blend chunk as a chart file stores it, worked by hand from the
// format: a 4-byte little-endian count, then eight red bytes, eight green
// and eight blue, whatever the count.
TEST_F(ChartEntryChunks, BlendChunkHoldsTheCountThenThreePlanes)
{
    MemoryStream stream;
    FullEntry().Save(stream);
    RewindStream(stream);
    CStream* body = nullptr;
    int tag = 0;
    std::vector<BYTE> bytes;
    while (ReadNextChunk(stream, &body, &tag)) {
        if (tag == 1307) {
            // Sized from the body itself, so a missing or surplus byte fails the comparison; the
            // expected length is 4 + 3 * 8 = 28.
            bytes.resize((size_t)GetStreamLength(body));
            ReadBytes(body, bytes.data(), (int)bytes.size());
        }
        CloseStream(body);
    }
    const std::vector<BYTE> expected = {2, 0, 0, 0,                // count
                                        1, 4, 0, 0, 0, 0, 0, 0,    // red
                                        2, 5, 0, 0, 0, 0, 0, 0,    // green
                                        3, 6, 0, 0, 0, 0, 0, 0};   // blue
    EXPECT_EQ(bytes, expected);
}

TEST_F(ChartEntryChunks, DamagedCountsAreBounded)
{
    MemoryStream stream;
    {
        CChunkWriter chunk(stream, 1304);
        // The count claims a billion strings but the body holds one, so loading must stop at the
        // end of the body and report 1.
        WriteInt(stream, 1000000000);
        WriteString(stream, "1");
    }
    {
        CChunkWriter chunk(stream, 1307);
        // There are eight colour slots, so 99 is cut to 8 and index 7 is the last valid one.
        WriteInt(stream, 99);
        BYTE bytes[24] = {};
        WriteBytes(stream, bytes, 24);
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CChartEntry e;
    e.Load(stream);
    EXPECT_EQ(e.GetEquivalentCount(), 1);
    EXPECT_EQ(e.GetBlendCount(), 8);
    EXPECT_EQ(e.GetBlendColour(7), RGB(0, 0, 0));

    // A short body keeps what it holds.
    MemoryStream shortBody;
    {
        CChunkWriter chunk(shortBody, 1310);
        // Only the first of the symbol ids is present. It is kept, and the French knot id stays at
        // -1, its unset value.
        WriteInt(shortBody, 5);
    }
    WriteEndOfChunks(shortBody);
    RewindStream(shortBody);
    CChartEntry g;
    g.Load(shortBody);
    EXPECT_EQ(g.GetCrossStitchSymbolId(), 5);
    EXPECT_EQ(g.GetFrenchKnotSymbolId(), -1);
}

TEST_F(ChartEntryChunks, ColumnRoundTrip)
{
    CChartColumn column;
    column.SetTitle("Blues");
    column.AddCopy(FullEntry());
    CChartEntry second;
    second.SetNumber("799");
    column.AddCopy(second);
    MemoryStream stream;
    column.Save(stream);
    RewindStream(stream);
    EXPECT_EQ(ChunkTags(stream), (std::vector<int>{1203, 1204}));

    RewindStream(stream);
    CChartColumn loaded;
    loaded.Load(stream);
    EXPECT_EQ(loaded.GetTitle(), CString("Blues"));
    // Stops the test here if entries are missing, because the lines below index into the column.
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_FALSE(loaded.GetEntry(0)->Differs(*column.GetEntry(0)));
    EXPECT_EQ(loaded.GetEntry(1)->GetNumber(), CString("799"));
    EXPECT_FALSE(loaded.IsModified());
}

TEST_F(ChartEntryChunks, ColumnEntryCountIsBoundedByTheBody)
{
    MemoryStream stream;
    {
        CChunkWriter chunk(stream, 1203);
        // The same bound applies to entries: two billion are claimed, one is stored, and one is
        // loaded.
        WriteInt(stream, 2000000000);
        CChartEntry one;
        one.SetNumber("1");
        one.Save(stream);
    }
    WriteEndOfChunks(stream);
    RewindStream(stream);
    CChartColumn column;
    column.Load(stream);
    ASSERT_EQ(column.GetCount(), 1);
    EXPECT_EQ(column.GetEntry(0)->GetNumber(), CString("1"));

    MemoryStream fits;
    {
        CChunkWriter chunk(fits, 1203);
        // An entry without chunks is just an end marker, the smallest an entry can be. Three of
        // them fill the body exactly, so a bound that assumed larger entries would wrongly reject
        // this valid count.
        WriteInt(fits, 3);
        WriteEndOfChunks(fits);
        WriteEndOfChunks(fits);
        WriteEndOfChunks(fits);
    }
    // This fourth marker ends the column's own chunks; the three above belong to the entries.
    WriteEndOfChunks(fits);
    RewindStream(fits);
    CChartColumn three;
    three.Load(fits);
    EXPECT_EQ(three.GetCount(), 3);
}

} // namespace
