#include "document/older_design_files.h"

#include "chart/cell.h"
#include "chart/design_info.h"
#include "document/active_document.h"
#include "document/design_file.h"
#include "document/document_parts.h"
#include "document/open_any_file.h"
#include "document/partly_read_design.h"
#include "document/tavel_doc.h"
#include "lines/line_list.h"
#include "lines/line_object.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "printsettings/print_accessors.h"
#include "tools/area_selection.h"
#include "platform/windows/message_box.h"
#include "support/memory_stream.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Little-endian bytes of an older design file, written field by field.
struct FileBytes {
    std::vector<BYTE> bytes;
    FileBytes& Word(int value)
    {
        bytes.push_back((BYTE)(value & 0xFF));
        bytes.push_back((BYTE)((value >> 8) & 0xFF));
        return *this;
    }
    FileBytes& Long(unsigned value)
    {
        Word((int)(value & 0xFFFF));
        return Word((int)(value >> 16));
    }
    FileBytes& Raw(std::initializer_list<int> values)
    {
        for (int v : values)
            bytes.push_back((BYTE)v);
        return *this;
    }
    FileBytes& Repeat(int count, int value)
    {
        bytes.insert(bytes.end(), (size_t)count, (BYTE)value);
        return *this;
    }
    FileBytes& Text(const std::string& text, int field)
    {
        for (int i = 0; i < field; ++i)
            bytes.push_back(i < (int)text.size() ? (BYTE)text[(size_t)i] : 0);
        return *this;
    }
};


class OlderDesignFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.AllocateGrid(3, 3);
        SetActiveDocument(&m_document);
    }
    void TearDown() override { SetActiveDocument(nullptr); }

    BOOL Load(const FileBytes& file)
    {
        MemoryStream stream(file.bytes);
        return LoadDesignStream(stream.stream, 0);
    }
    CCell Cell(int x, int y) { return *m_document.GetCellAt(x, y); }
    CString Title() { return GetDocumentInfo(&m_document)->GetTitle(); }

    CTavelDoc m_document;
};

TEST_F(OlderDesignFilesTest, NibbleCellsOfVersionsOneAndTwo)
{
    // Version 1: one byte per cell, the first row in the file at the bottom.
    EXPECT_TRUE(Load(FileBytes().Word(1).Word(2).Word(2).Raw({5, 0, 0, 7})));
    EXPECT_EQ(m_document.GetWidth(), 2);
    EXPECT_EQ(Cell(0, 1), CCell(5));
    EXPECT_EQ(Cell(1, 0), CCell(7));
    EXPECT_EQ(Cell(0, 0), CCell());

    // Version 2: the word 0x1234 is the older quarters 3, 4, 2, 1, which
    // become top-left 4, top-right 3, bottom-right 2, bottom-left 1.
    EXPECT_TRUE(Load(FileBytes().Word(2).Word(1).Word(1).Word(0x1234)));
    EXPECT_EQ(Cell(0, 0), CCell(4, 3, 1, 2));
}

TEST_F(OlderDesignFilesTest, OlderQuarterLayoutConversion)
{
    struct Case {
        std::vector<int> old;
        CCell cell;
    };
    // o0..o3 in; expected TL, TR, BL, BR.
    const Case cases[] = {
        {{3, 4, 2, 1}, CCell(4, 3, 1, 2)},
        {{5, 5, 5, 5}, CCell(5)},
        {{0, 6, 0, 0}, CCell(6, 0, 6, 0)},  // o1 alone: left half
        {{7, 7, 0, 0}, CCell(7, 7, 7, 0)},  // o1 = o0: bottom-left takes o1
        {{2, 0, 8, 8}, CCell(2, 8, 8, 8)},  // o2 = o3: top-right takes o2
    };
    for (const Case& c : cases) {
        BYTE old[4] = {(BYTE)c.old[0], (BYTE)c.old[1], (BYTE)c.old[2], (BYTE)c.old[3]};
        EXPECT_EQ(OldQuartersToCell(old), c.cell) << c.old[0] << c.old[1] << c.old[2] << c.old[3];
    }
}

TEST_F(OlderDesignFilesTest, ColourMapOfTheFirstVersionsUsesTheSixtyFourColourTable)
{
    // Colour code 22 is red 2, green 1, blue 1: row 5 of the table; code
    // 63 is white, row 3.
    FileBytes file;
    file.Word(1).Word(2).Word(1).Raw({5, 6});
    file.Repeat(10, 0).Word(22).Word(63).Repeat(20, 0);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(Cell(0, 0), CCell(5));
    EXPECT_EQ(Cell(1, 0), CCell(3));
    EXPECT_EQ(m_document.GetLastColourIndex(), 63);
    // Colours 1 to 63 come from the table, then each moves down one slot.
    int r, g, b;
    GetPaletteColourRgb(4, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{166, 83, 83}));
    EXPECT_EQ(FindOldDesignColour(22), 5);
    EXPECT_EQ(FindOldDesignColour(63), 3);
}

TEST_F(OlderDesignFilesTest, VersionSixColourMapShiftsAndEmptiesSlots)
{
    // Two cells: all quarters 3, and all quarters 9. The map gives slot 3
    // the value 5 (read as 6), and with 8 colours in use slot 9 empties.
    FileBytes file;
    file.Word(6).Word(2).Word(1).Raw({4, 3, 4, 9});
    file.Word(8);
    for (int i = 0; i < 64; ++i)
        file.Word(i == 3 ? 5 : i);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(Cell(0, 0), CCell(6));
    EXPECT_EQ(Cell(1, 0), CCell());
    EXPECT_EQ(m_document.GetLastColourIndex(), 64);
}

// A design read into holds a line object of colour 3 before the file
// comes (its lines go with the old grid; its line objects stay). The
// version 6 map gives slot 3 the value 5 (read as 6) and slot 6 the value
// 9 (read as 10): the object takes colour 6, once through the map; twice
// through it, it would come out as 10.
TEST_F(OlderDesignFilesTest, TheColourMapRenumbersTheDesignsLineObjectsOnce)
{
    CLineObject object;
    object.SetColour(3);
    m_document.AddLineObject(object);
    FileBytes file;
    file.Word(6).Word(2).Word(1).Raw({4, 3, 4, 6});
    file.Word(12);
    for (int i = 0; i < 64; ++i)
        file.Word(i == 3 ? 5 : i == 6 ? 9 : i);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(Cell(0, 0), CCell(6));
    EXPECT_EQ(Cell(1, 0), CCell(10));
    ASSERT_EQ(m_document.GetLineObjectCount(), 1);
    EXPECT_EQ(m_document.GetLineObject(&object, 0)->GetColour(), 6);
}

TEST_F(OlderDesignFilesTest, ScreenColourRecordHoldsLastColourPlusSeventeenTriples)
{
    // Version 8 with 20 colours: record -10 holds 37 triples, for -16 to 20;
    // the title record after it is read in step.
    FileBytes file;
    file.Word(8).Word(1).Word(1).Raw({4, 1}).Word(20);
    file.Word(-10);
    for (int i = 0; i < 37; ++i)
        file.Word(i).Word(i + 1).Word(i + 2);
    file.Word(-6).Word(6).Word(5).Text("Roses", 5);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(m_document.GetLastColourIndex(), 20);
    EXPECT_EQ(Cell(0, 0), CCell(1));
    int r, g, b;
    GetPaletteColourRgb(20, &r, &g, &b);
    EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{36, 37, 38}));
    EXPECT_EQ(Title(), "Roses");
}

TEST_F(OlderDesignFilesTest, VersionNineSkipsFourBytesAndKeepsTheCellOrder)
{
    // Bytes TL, BL, TR, BR of the cell itself.
    FileBytes file;
    file.Word(9).Long(0xDEADBEEF).Word(1).Word(1).Raw({1, 1, 1, 2, 1, 3, 1, 4}).Word(10);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(Cell(0, 0), CCell(1, 3, 2, 4));
    EXPECT_EQ(m_document.GetLastColourIndex(), 10);
}

TEST_F(OlderDesignFilesTest, RecordsSetTextsThreadsSymbolsAndLines)
{
    FileBytes file;
    file.Word(8).Word(4).Word(4);
    for (int row = 0; row < 4; ++row)
        file.Raw({16, 0});
    file.Word(5);
    // A text of kind 7 is skipped; notes join parts 1 and 3 with CR LF.
    file.Word(-6).Word(7).Word(3).Text("xyz", 3);
    file.Word(-6).Word(1).Word(2).Text("ab", 2);
    file.Word(-6).Word(3).Word(2).Text("cd", 2);
    file.Word(-6).Word(4).Word(3).Text("Ann", 3);
    // Thread 2 * 256 + 3: colour 3, Anchor number "403".
    file.Word(-2).Word(2 * 256 + 3).Text("403", 40);
    // Cross-stitch symbols of the first colours.
    file.Word(-3);
    for (int i = 0; i < 16; ++i)
        file.Word(100 + i);
    // One segment, half cells (0,0)-(4,4), colour 2.
    file.Word(-5).Long(1).Word(2).Word(0).Word(0).Word(4).Word(4);
    // An unknown code is skipped without a body.
    file.Word(-99);
    EXPECT_TRUE(Load(file));
    CDesignInfo* info = GetDocumentInfo(&m_document);
    EXPECT_EQ(info->GetNotes(), "ab\r\ncd");
    EXPECT_EQ(info->GetDesigner(), "Ann");
    CString number;
    EXPECT_EQ(*GetPaletteColourThreadNumber(&number, 3, "Anchor"), "403");
    EXPECT_EQ(m_document.GetColourRef(CString(), 4).GetCrossStitchSymbol().GetId(), 104);
    EXPECT_EQ(m_document.GetLineCount(), 1);
}

TEST_F(OlderDesignFilesTest, PrintItemsAndAnAreaSelectionAreReadAndTheRecordsAfterThemToo)
{
    // Choices left from another design are reset: option 3 comes back as
    // 4, the black and white symbols.
    SetPrintOption(3, 0);
    SetPrintInfoItem(5, 1);
    FileBytes file;
    file.Word(8).Word(4).Word(4);
    for (int row = 0; row < 4; ++row)
        file.Raw({16, 0});
    file.Word(5);
    // Print information item 2 on; index 10 is out of range and skipped.
    file.Word(-9).Word(2).Word(1);
    file.Word(-9).Word(10).Word(1);
    // An area selection, version 6: active, not inverted, cells (1, 1) to
    // (3, 3), an outline chunk (3921) without points and the restorable
    // chunk (3922), then the end of its chunks.
    file.Word(-16).Word(6).Word(1).Word(0).Word(1).Word(1).Word(3).Word(3);
    file.Long(3921).Long(8).Long(0).Long(0);
    file.Long(3922).Long(4).Long(1);
    file.Long(0xFFFFFFFF);
    // A record after the selection is still found.
    file.Word(-6).Word(4).Word(3).Text("Ann", 3);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(GetDocumentInfo(&m_document)->GetDesigner(), "Ann");
    EXPECT_EQ(GetPrintInfoItem(2, FALSE), 1);
    EXPECT_EQ(GetPrintInfoItem(5, FALSE), 0);
    EXPECT_EQ(GetPrintOption(3), 4);
    CAreaSelection& selection = GetActiveAreaSelection();
    EXPECT_TRUE(selection.ContainsCell(2, 2));
    EXPECT_FALSE(selection.ContainsCell(0, 3));
    selection.Clear();
}

TEST_F(OlderDesignFilesTest, LongTextsAreCutToTheirBufferAndReadingGoesOn)
{
    std::string longTitle(200, 'T');
    FileBytes file;
    file.Word(8).Word(1).Word(1).Raw({4, 0}).Word(1);
    file.Word(-6).Word(6).Word((int)longTitle.size()).Text(longTitle, (int)longTitle.size());
    file.Word(-6).Word(4).Word(2).Text("Jo", 2);
    EXPECT_TRUE(Load(file));
    EXPECT_EQ(Title(), CString(std::string(79, 'T').c_str()));
    EXPECT_EQ(GetDocumentInfo(&m_document)->GetDesigner(), "Jo");
}

// A packed grid that ends early keeps the cells whose bytes came whole and
// says what a partly read design holds; a whole file read next forgets it.
TEST_F(OlderDesignFilesTest, APackedGridCutShortKeepsTheCellsReadWhole)
{
    struct Case {
        const char* what;
        FileBytes file;
        std::vector<std::pair<CCell, CCell>> rows; // expected (0, y), (1, y) for y = 0, 1
    };
    std::vector<Case> cases;
    // Version 3, 2 x 2: one block of four words, bottom row first; 7 bytes
    // of 0x55 give three whole words (cell word 0x5555 is colour 5 in all
    // quarters) and half of the fourth, which is dropped.
    cases.push_back({"version 3", FileBytes().Word(3).Word(2).Word(2).Raw({7, 0x55}),
                     {{CCell(5), CCell()}, {CCell(5), CCell(5)}}});
    // Version 6, 2 x 2: a block per row, top row first, four older-layout
    // bytes a cell; the second row gives five bytes, one whole cell.
    cases.push_back({"version 6", FileBytes().Word(6).Word(2).Word(2).Raw({8, 3, 5, 4}),
                     {{CCell(3), CCell(3)}, {CCell(4), CCell()}}});
    // Version 9: its four extra bytes, then the cell's own quarter order
    // top-left 2, bottom-left 7, top-right 6, bottom-right 0; the first row
    // ends after its first cell.
    cases.push_back({"version 9", FileBytes().Word(9).Long(0).Word(2).Word(2).Raw({1, 2, 1, 7, 1, 6, 1, 0}),
                     {{CCell(2, 6, 7, 0), CCell()}, {CCell(), CCell()}}});
    for (Case& c : cases) {
        m_document.AllocateGrid(3, 3);
        EXPECT_FALSE(Load(c.file)) << c.what;
        ASSERT_EQ(m_document.GetWidth(), 2) << c.what;
        for (int y = 0; y < 2; ++y) {
            EXPECT_EQ(Cell(0, y), c.rows[(size_t)y].first) << c.what << " row " << y;
            EXPECT_EQ(Cell(1, y), c.rows[(size_t)y].second) << c.what << " row " << y;
        }
        EXPECT_EQ(m_document.GetChunksReadBeforeDamage(), std::vector<int>{kOlderGridBeforeDamage}) << c.what;
    }
    EXPECT_TRUE(Load(FileBytes().Word(1).Word(1).Word(1).Raw({5})));
    EXPECT_TRUE(m_document.GetChunksReadBeforeDamage().empty());
}

TEST_F(OlderDesignFilesTest, DamagedFilesAreRefusedBeforeAnythingIsAllocated)
{
    struct Case {
        const char* what;
        FileBytes file;
    };
    std::vector<Case> cases;
    // A grid of 60000 x 60000 cells in a file of a few bytes.
    cases.push_back({"huge grid", FileBytes().Word(1).Word(60000).Word(60000).Raw({1, 2, 3})});
    // An unpacked grid of 4096 x 4096 cells (the most a design holds, 2
    // bytes a cell) in a file of four bytes.
    cases.push_back({"unpacked grid beyond the data", FileBytes().Word(2).Word(4096).Word(4096).Raw({1, 2, 3, 4})});
    // 16384 cells of one packed block cannot come from two pairs.
    cases.push_back({"grid beyond the data", FileBytes().Word(3).Word(128).Word(128).Raw({255, 1, 255, 1})});
    // Rows end after the first.
    cases.push_back({"short packed rows", FileBytes().Word(6).Word(1).Word(3).Raw({4, 1, 4, 1})});
    // A version word of 0 would index a 16-colour map with byte colours.
    cases.push_back({"version 0", FileBytes().Word(0).Word(1).Word(1).Raw({4, 200}).Repeat(32, 0)});
    cases.push_back({"version 11", FileBytes().Word(11).Word(1).Word(1).Raw({4, 1})});
    // A colour of 70 has no slot in the 64-entry map.
    cases.push_back({"colour outside the map", FileBytes().Word(7).Word(1).Word(1).Raw({4, 70}).Word(64).Repeat(128, 0)});
    cases.push_back({"negative colour count", FileBytes().Word(6).Word(1).Word(1).Raw({4, 1}).Word(-1).Repeat(128, 0)});
    // The reader says nothing itself: whoever opens the file reports it.
    for (Case& c : cases) {
        m_document.AllocateGrid(3, 3);
        EXPECT_FALSE(Load(c.file)) << c.what;
    }
    // The huge grids were refused before the design was resized.
    for (size_t i : {0, 1}) {
        m_document.AllocateGrid(3, 3);
        EXPECT_FALSE(Load(cases[i].file));
        EXPECT_EQ(m_document.GetWidth(), 3) << cases[i].what;
    }
}

} // namespace

TEST_F(OlderDesignFilesTest, TheFirstLoadBitKeepsTheScreenGreysOfAnOlderFile)
{
    // Version 2, one cell, an empty colour map, then record -8 with mode 1:
    // the greys -6 to -3 run from white down by 85 a step, unless the
    // caller passed bit 1 (the user's open passes 2, which does not keep
    // them).
    FileBytes file;
    file.Word(2).Word(1).Word(1).Word(0).Repeat(32, 0).Word(-8).Word(1);
    struct Case {
        int loadOption;
        std::vector<int> first, last;
    };
    const Case cases[] = {{0, {255, 255, 255}, {0, 0, 0}},
                          {2, {255, 255, 255}, {0, 0, 0}},
                          {1, {1, 2, 3}, {4, 5, 6}},
                          {3, {1, 2, 3}, {4, 5, 6}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadOption);
        SetPaletteColourRgb(-6, 1, 2, 3);
        SetPaletteColourRgb(-3, 4, 5, 6);
        MemoryStream stream(file.bytes);
        EXPECT_TRUE(ReadDesignFileImage(&m_document, stream.stream, c.loadOption));
        int r, g, b;
        GetPaletteColourRgb(-6, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), c.first);
        GetPaletteColourRgb(-3, &r, &g, &b);
        EXPECT_EQ((std::vector<int>{r, g, b}), c.last);
    }
}
