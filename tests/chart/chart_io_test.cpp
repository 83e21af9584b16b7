/*
 * Pins down the byte form of a saved chart and how loading treats older, short and damaged data.
 * Some tests save a chart and compare the result with arrays written by hand; others write chunks
 * through Written and pass the bytes to LoadBytes. A chunk is a tag, a length and a body, and each
 * CChunkWriter sits in a scope of its own so that it is finished before the end marker follows.
 * Charts are often given a size or contents before loading, to show what a load replaces and what
 * it leaves alone.
 */
#include "chart/chart_test_helpers.h"
#include "chart/chart.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "lines/line_list.h"

#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Returns the whole stream from its start, wherever the position was, and leaves the position at
// the end. An empty stream skips the read, since data() of an empty vector may be null.
std::vector<BYTE> StreamContent(CStream* stream)
{
    std::vector<BYTE> bytes((size_t)GetStreamLength(stream));
    RewindStream(stream);
    if (!bytes.empty())
        ReadBytes(stream, bytes.data(), (int)bytes.size());
    return bytes;
}

// Opens the stream, lets the caller write to it and copies the bytes out before closing, so no
// test has to hold on to a stream.
std::vector<BYTE> Written(const std::function<void(CStream*)>& write)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    write(stream);
    std::vector<BYTE> bytes = StreamContent(stream);
    CloseStream(stream);
    return bytes;
}

std::vector<BYTE> SavedBytes(CChart& chart)
{
    return Written([&](CStream* s) { chart.Save(s); });
}

// Writing leaves the position at the end, so the stream is rewound before the load. The result of
// Load is not passed on; tests judge by what the chart holds afterwards.
void LoadBytes(CChart& chart, const std::vector<BYTE>& bytes)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    chart.Load(stream);
    CloseStream(stream);
}

// A line list of `count` lines in the given colour.
void WriteLineList(CStream* s, int colour, int count = 1)
{
    CLineList list;
    for (int i = 0; i < count; i++) {
        CLineSegment line;
        // Each line starts one column further on, so no two lines of a list coincide.
        line.SetStartCell(CShortPoint(i, 0));
        line.SetEndCell(CShortPoint(i + 1, 1));
        line.SetColour(colour);
        list.Add(line);
    }
    list.Save(s);
}

// Saved forms written out by hand. Tags, lengths and counts are
// little-endian 32-bit integers; 0xFFFFFFFF ends a list of chunks.
std::vector<BYTE> Join(std::initializer_list<std::vector<BYTE>> parts)
{
    std::vector<BYTE> bytes;
    for (const std::vector<BYTE>& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

// The two empty line lists closing a size or grid chunk: chunk 333, count 0.
const std::vector<BYTE> kTwoEmptyLineLists = {
    0x4D, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
    0x4D, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF,
};

// The chunks after the grid when nothing else is held: no specialty stitches
// (322), line objects (326), curves (327, holding chunk 380 with count 0),
// tallies (329), and the annotation set (330, chunks 1765 to 1769), then the
// end of the chart.
const std::vector<BYTE> kEmptyListsAndEnd = {
    0x42, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0x46, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0x47, 0x01, 0, 0, 16, 0, 0, 0, //
    0x7C, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
    0x49, 0x01, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0x4A, 0x01, 0, 0, 64, 0, 0, 0, //
    0xE5, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0xE6, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0xE7, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0xE8, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, //
    0xE9, 0x06, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, //
    0xFF, 0xFF, 0xFF, 0xFF,
};

// One cell of a record: chunk 3831 with the quarters TL, TR, BL, BR.
std::vector<BYTE> CellBytes(BYTE colour)
{
    // The first two bytes are 0x0EF7, which is 3831. All four quarters get the same colour, so
    // their order does not matter here.
    return {0xF7, 0x0E, 0, 0, 4, 0, 0, 0, colour, colour, colour, colour, 0xFF, 0xFF, 0xFF, 0xFF};
}

} // namespace

TEST(ChartIoTest, ChartWithoutCellDataSavesOnlyItsSize)
{
    CChart chart;
    // Allocating sets the size but colours no cell, which is what makes Save write the size chunk
    // instead of a grid.
    chart.AllocateGrid(5, 4);
    std::vector<BYTE> bytes = SavedBytes(chart);
    // The size chunk 325 of 40 bytes: width, height and the line lists.
    const std::vector<BYTE> size = {0x45, 0x01, 0, 0, 40, 0, 0, 0, 5, 0, 0, 0, 4, 0, 0, 0};
    EXPECT_EQ(bytes, Join({size, kTwoEmptyLineLists, kEmptyListsAndEnd}));

    CChart loaded;
    // A colour set beforehand must not survive: the size chunk carries no cells, so every cell has
    // to read as empty after the load.
    loaded.SetCellAt(0, 0, CCell(3));
    LoadBytes(loaded, bytes);
    EXPECT_EQ(loaded.GetWidth(), 5);
    EXPECT_EQ(loaded.GetHeight(), 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 5; x++)
            EXPECT_TRUE(loaded.GetCellAt(x, y)->IsAll(0));
}

TEST(ChartIoTest, RowsArePackedAndRecordsListedByIndex)
{
    CChart chart;
    chart.AllocateGrid(70, 2);
    // A row has 70 * 4 = 280 quarters, too many for one pair, so a row of one colour splits into
    // runs of 254 and 26.
    for (int x = 0; x < 70; x++)
        chart.SetCellAt(x, 1, CCell(9));
    // Records are numbered row by row from the top left, so with 70 columns index 5 is the sixth
    // cell of the first row.
    chart.SetStitchCell(5, RecordWithPart(CStitchCell::PART_TR, 4));
    std::vector<BYTE> bytes = SavedBytes(chart);

    // The grid chunk 324 of 48 bytes: width 70, height 2, each row packed as
    // (count, colour) pairs of at most 254 quarters, then the line lists.
    const std::vector<BYTE> grid = {
        0x44, 0x01, 0, 0, 48, 0, 0, 0, 70, 0, 0, 0, 2, 0, 0, 0, //
        254, 0, 26, 0, 254, 9, 26, 9,
    };
    // The record chunk 328 of 148 bytes: index 5, the record (chunk 2831 of
    // its eight parts, the top-right quarter in colour 4), index -1.
    const std::vector<BYTE> records = {0x48, 0x01, 0, 0, 148, 0, 0, 0, 5, 0, 0, 0, 0x0F, 0x0B, 0, 0, 128, 0, 0, 0};
    // Two markers in a row: the first closes the record's own chunks, the second is the index -1
    // that ends the list of records.
    const std::vector<BYTE> endOfRecord = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(bytes, Join({grid, kTwoEmptyLineLists, records, CellBytes(0), CellBytes(4), CellBytes(0), CellBytes(0),
                           CellBytes(0), CellBytes(0), CellBytes(0), CellBytes(0), endOfRecord, kEmptyListsAndEnd}));
}

TEST(ChartIoTest, ShortRowOfEmptyCellsPacksIntoOnePair)
{
    CChart chart;
    chart.AllocateGrid(10, 2);
    chart.SetCellAt(0, 1, CCell(1));
    std::vector<BYTE> bytes = SavedBytes(chart);
    // Tag, length, width, height, then row 0.
    EXPECT_EQ(bytes[16], 40);
    EXPECT_EQ(bytes[17], 0);
    // Row 1 opens a pair of its own, as runs do not cross rows. It begins 4, 1 because the four
    // quarters of a cell are packed together before the next cell.
    EXPECT_EQ(bytes[18], 4);
    EXPECT_EQ(bytes[19], 1);
}

TEST(ChartIoTest, OlderTagsLoadWithoutParkedLines)
{
    for (int tag : {CHART_TAG_OLD_GRID, CHART_TAG_OLD_SIZE}) {
        std::vector<BYTE> file = Written([tag](CStream* s) {
            {
                CChunkWriter c(s, tag);
                WriteInt(s, 2);
                WriteInt(s, 1);
                if (tag == CHART_TAG_OLD_GRID) {
                    // Four quarters of colour 3 fill the first cell, and four of 0 leave the
                    // second empty.
                    const BYTE row[] = {4, 3, 4, 0};
                    WriteBytes(s, row, sizeof row);
                }
                // These tags are followed by a single line list, where the current form has two,
                // so nothing is there for the parked lines.
                WriteLineList(s, 3, 2);
            }
            WriteEndOfChunks(s);
        });
        CChart chart;
        // The size differs from the 2 by 1 in the data, so the load has to change it.
        chart.AllocateGrid(4, 4);
        LoadBytes(chart, file);
        EXPECT_EQ(chart.GetWidth(), 2) << tag;
        EXPECT_EQ(chart.GetHeight(), 1) << tag;
        EXPECT_EQ(*chart.GetCellAt(0, 0), tag == CHART_TAG_OLD_GRID ? CCell(3) : CCell()) << tag;
        EXPECT_EQ(chart.GetLineCount(), 2) << tag;
        EXPECT_EQ(chart.GetParkedLineCount(), 0) << tag;

        // Written back in the current form, the lines are kept.
        CChart again;
        LoadBytes(again, SavedBytes(chart));
        EXPECT_EQ(again.GetLineCount(), 2) << tag;
        // Saving what was loaded from a save must give the same bytes, so a chart does not drift
        // when it is opened and saved repeatedly.
        EXPECT_EQ(SavedBytes(again), SavedBytes(chart)) << tag;
    }
}

TEST(ChartIoTest, KnittingDesignFillsCellsFromTheirTopLeft)
{
    CTavelDoc knitting;
    knitting.SetDesignType(2);
    std::vector<BYTE> file = Written([](CStream* s) {
        {
            CChunkWriter c(s, CHART_TAG_GRID);
            WriteInt(s, 1);
            WriteInt(s, 1);
            // This packs the cell 6, 1, 0, 0. In a knitting design only the top-left byte counts
            // as colour, so the load has to spread the 6 over all four quarters and drop the 1.
            const BYTE row[] = {1, 6, 1, 1, 2, 0};
            WriteBytes(s, row, sizeof row);
        }
        WriteEndOfChunks(s);
    });
    // Loading takes the design type from the active document, so the document must be active
    // during the load. It is taken away again before it goes out of scope, or later tests would
    // find a dangling pointer.
    SetActiveDocument(&knitting);
    CChart chart;
    LoadBytes(chart, file);
    SetActiveDocument(nullptr);
    EXPECT_EQ(*chart.GetCellAt(0, 0), CCell(6));
}

// Packed rows in file order (top left, top right, bottom left, bottom
// right), a pair of count 0, a run that overshoots its row, and the line
// lists that follow the rows in the same chunk.
TEST(ChartIoTest, PackedRowsReadQuarterByQuarterAndLeaveTheLinesAfterThem)
{
    std::vector<BYTE> file = Written([](CStream* s) {
        {
            CChunkWriter c(s, CHART_TAG_GRID);
            WriteInt(s, 2);
            WriteInt(s, 2);
            // Row 0 needs eight quarters: 1, 2, 3 and 4 fill the first cell, the pair 0, 9 adds
            // nothing, and of the six 5s only four fit. The other two are dropped, and row 1
            // starts afresh with the pair 8, 7.
            const BYTE rows[] = {1, 1, 1, 2, 0, 9, 1, 3, 1, 4, 6, 5, 8, 7};
            WriteBytes(s, rows, sizeof rows);
            CLineList lines;
            lines.Add(CLineSegment(CShortPoint(0, 0), CShortPoint(2, 2), 3, FALSE));
            lines.Save(s);
            CLineList().Save(s);
        }
        WriteEndOfChunks(s);
    });
    CChart chart;
    LoadBytes(chart, file);
    ASSERT_EQ(chart.GetWidth(), 2);
    ASSERT_EQ(chart.GetHeight(), 2);
    EXPECT_EQ(*chart.GetCellAt(0, 0), CCell(1, 2, 3, 4));
    EXPECT_EQ(chart.GetCellAt(0, 0)->GetTopRight(), 2);
    EXPECT_EQ(chart.GetCellAt(0, 0)->GetBottomLeft(), 3);
    EXPECT_EQ(*chart.GetCellAt(1, 0), CCell(5));
    // A 7 here shows that the surplus 5s did not spill into the next row.
    EXPECT_EQ(*chart.GetCellAt(0, 1), CCell(7));
    EXPECT_EQ(*chart.GetCellAt(1, 1), CCell(7));
    // The line is found only if the reading of the rows stopped exactly behind their last pair.
    EXPECT_EQ(chart.GetLineCount(), 1);
}

TEST(ChartIoTest, GridWhosePackedDataEndsEarlyReadsEmptyCells)
{
    std::vector<BYTE> file = Written([](CStream* s) {
        {
            CChunkWriter c(s, CHART_TAG_GRID);
            // Four columns make 16 quarters a row: the first pair fills row 0, the second two
            // cells of row 1, and row 2 gets nothing. The size is still accepted.
            WriteInt(s, 4);
            WriteInt(s, 3);
            // Row 0 whole, row 1 half, then nothing.
            const BYTE rows[] = {16, 8, 8, 9};
            WriteBytes(s, rows, sizeof rows);
        }
        WriteEndOfChunks(s);
    });
    CChart chart;
    LoadBytes(chart, file);
    ASSERT_EQ(chart.GetWidth(), 4);
    ASSERT_EQ(chart.GetHeight(), 3);
    for (int x = 0; x < 4; x++) {
        EXPECT_EQ(*chart.GetCellAt(x, 0), CCell(8));
        EXPECT_EQ(*chart.GetCellAt(x, 1), x < 2 ? CCell(9) : CCell()) << x;
        EXPECT_EQ(*chart.GetCellAt(x, 2), CCell()) << x;
    }
}

TEST(ChartIoTest, DamagedSizesCountsAndIndicesAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(CStream*)> write;
    };
    const Case cases[] = {
        {"grid larger than its data could fill",
         [](CStream* s) {
             CChunkWriter c(s, CHART_TAG_GRID);
             // One row of 16000 cells has 64000 quarters and takes at least 252 pairs, but a
             // single pair follows for the whole grid. Data that merely ends early is accepted; a
             // size this far beyond its data is not.
             WriteInt(s, 16000);
             WriteInt(s, 16000);
             const BYTE row[] = {254, 1};
             WriteBytes(s, row, sizeof row);
         }},
        {"negative size",
         [](CStream* s) {
             CChunkWriter c(s, CHART_TAG_SIZE);
             WriteInt(s, -3);
             WriteInt(s, 2);
         }},
        {"size beyond the limit",
         [](CStream* s) {
             CChunkWriter c(s, CHART_TAG_OLD_SIZE);
             WriteInt(s, 100000);
             WriteInt(s, 100000);
         }},
        {"record index outside the grid",
         [](CStream* s) {
             CChunkWriter c(s, CHART_TAG_STITCH_CELLS);
             // The 3 by 2 grid has indices 0 to 5, so 6 is the first one outside.
             WriteInt(s, 6);
             RecordWithPart(0, 1).Save(s);
             WriteInt(s, 2000000000);
             RecordWithPart(0, 1).Save(s);
             // The record after this negative index has the valid index 0 and must still not be
             // taken: GetStitchCell(0) has to stay null.
             WriteInt(s, -7);
             WriteInt(s, 0);
             RecordWithPart(0, 1).Save(s);
         }},
        {"line object count beyond the grid",
         [](CStream* s) {
             CChunkWriter c(s, CHART_TAG_LINE_OBJECTS);
             // Six cells allow at most six line objects, so a count of 7 refuses the whole list,
             // including the one object that is present.
             WriteInt(s, 7);
             CLineObject(1, 1, 2, 0).Save(s);
         }},
        {"chunk length beyond the data",
         [](CStream* s) {
             // Written without CChunkWriter so that the length can be false: it claims 1000 bytes
             // where only a width and the end marker follow.
             WriteInt(s, CHART_TAG_GRID);
             WriteInt(s, 1000);
             WriteInt(s, 2);
         }},
    };
    for (const Case& c : cases) {
        CChart chart;
        chart.AllocateGrid(3, 2);
        chart.SetCellAt(1, 1, CCell(4));
        LoadBytes(chart, Written([&](CStream* s) {
                      // The chunk is closed when this call returns, so the end marker lands behind
                      // it.
                      c.write(s);
                      WriteEndOfChunks(s);
                  }));
        // Whatever the damage, the chart has to keep the size and the cell it had before and gain
        // nothing.
        EXPECT_EQ(chart.GetWidth(), 3) << c.name;
        EXPECT_EQ(chart.GetHeight(), 2) << c.name;
        EXPECT_EQ(*chart.GetCellAt(1, 1), CCell(4)) << c.name;
        EXPECT_EQ(chart.GetTallyCount(), 0) << c.name;
        EXPECT_EQ(chart.GetLineObjectCount(), 0) << c.name;
        EXPECT_EQ(chart.GetStitchCell(0), nullptr) << c.name;
    }
}

TEST(ChartIoTest, RecordsBeforeTheEndOfTheirListAreRead)
{
    std::vector<BYTE> file = Written([](CStream* s) {
        {
            CChunkWriter c(s, CHART_TAG_STITCH_CELLS);
            WriteInt(s, 1);
            RecordWithPart(CStitchCell::PART_LEFT, 2).Save(s);
            // The same index comes twice. The later record replaces the earlier one and is not
            // merged with it, so the left half is gone after loading.
            WriteInt(s, 1);
            RecordWithPart(CStitchCell::PART_RIGHT, 3).Save(s);
            WriteInt(s, 0);
            // Loading does not weed out empty records, so index 0 must give a record and not null,
            // also after another save and load.
            CStitchCell().Save(s);
            WriteInt(s, -1);
        }
        WriteEndOfChunks(s);
    });
    CChart chart;
    chart.AllocateGrid(2, 1);
    LoadBytes(chart, file);
    ASSERT_NE(chart.GetStitchCell(1), nullptr);
    EXPECT_EQ(*chart.GetStitchCell(1), RecordWithPart(CStitchCell::PART_RIGHT, 3));
    // A record that loads empty is kept as read, and saved again.
    ASSERT_NE(chart.GetStitchCell(0), nullptr);
    EXPECT_TRUE(chart.GetStitchCell(0)->IsEmpty());
    CChart again;
    LoadBytes(again, SavedBytes(chart));
    ASSERT_NE(again.GetStitchCell(0), nullptr);
    EXPECT_TRUE(again.GetStitchCell(0)->IsEmpty());
}

TEST(ChartIoTest, CountsBeyondTheDataReadWhatIsThere)
{
    std::vector<BYTE> file = Written([](CStream* s) {
        {
            CChunkWriter c(s, CHART_TAG_SIZE);
            // The size comes first because the line object count is measured against the grid: 4
            // by 4 makes 16 the highest count that is still accepted.
            WriteInt(s, 4);
            WriteInt(s, 4);
            CLineList().Save(s);
            CLineList().Save(s);
        }
        {
            CChunkWriter c(s, CHART_TAG_TALLIES);
            // The count is the largest int, but the chunk holds one tally. Reading has to end with
            // the chunk and must not reserve room by the count.
            WriteInt(s, 0x7FFFFFFF);
            CRotatedRectItem().Save(s);
        }
        {
            CChunkWriter c(s, CHART_TAG_LINE_OBJECTS);
            WriteInt(s, 16);
            CLineObject(1, 1, 2, 0).Save(s);
        }
        WriteEndOfChunks(s);
    });
    CChart chart;
    LoadBytes(chart, file);
    EXPECT_EQ(chart.GetTallyCount(), 1);
    EXPECT_EQ(chart.GetLineObjectCount(), 1);

    // Huge counts over a few bytes: at most the one element those bytes
    // start, and the reading ends.
    for (int tag : {CHART_TAG_TALLIES, CHART_TAG_SPECIALTY, CHART_TAG_LINE_OBJECTS}) {
        CChart damaged;
        // With 100 by 100 cells the count of 10000 is within the limit for line objects, so it is
        // the lack of data that has to stop the reading.
        damaged.AllocateGrid(100, 100);
        LoadBytes(damaged, Written([tag](CStream* s) {
                      {
                          CChunkWriter c(s, tag);
                          WriteInt(s, tag == CHART_TAG_LINE_OBJECTS ? 10000 : 0x7FFFFFFF);
                          WriteShort(s, 7);
                      }
                      WriteEndOfChunks(s);
                  }));
        // Only one of the three lists is in play for each tag, so the sum is that list's count. It
        // may be 1 because the two bytes can begin an element.
        EXPECT_LE(damaged.GetTallyCount() + damaged.GetSpecialtyStitchCount() + damaged.GetLineObjectCount(), 1)
            << tag;
    }
}

TEST(ChartIoTest, OldestFormReadsRawLines)
{
    std::vector<BYTE> file = Written([](CStream* s) {
        // This form has no tags or lengths, just width, height and the raw lines, which is why the
        // test calls LoadSizeAndLines instead of going through LoadBytes.
        WriteInt(s, 6);
        WriteInt(s, 3);
        CLineList list;
        CLineSegment line;
        line.SetEndCell(CShortPoint(2, 2));
        list.Add(line);
        list.SaveRaw(s);
    });
    CChart chart;
    // The data has no parked lines, so one added beforehand shows that the load clears the old
    // ones.
    chart.AddParkedLine(CLineSegment());
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, file.data(), (int)file.size());
    RewindStream(stream);
    chart.LoadSizeAndLines(stream);
    CloseStream(stream);
    EXPECT_EQ(chart.GetWidth(), 6);
    EXPECT_EQ(chart.GetHeight(), 3);
    EXPECT_EQ(chart.GetLineCount(), 1);
    EXPECT_EQ(chart.GetParkedLineCount(), 0);
}
