// Other programs' chart files opened through File Open's road, each built
// here byte by byte from the layouts those programs write.
#include "document/chart_importers.h"

#include "chart/cell.h"
#include "document/open_any_file.h"
#include "lines/line_segment.h"
#include "palette/palette_access.h"
#include "palette/palette_colour.h"
#include "shell/program_files.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include "design_windows.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

void Put16(Bytes& bytes, size_t at, unsigned value)
{
    if (bytes.size() < at + 2)
        bytes.resize(at + 2, '\0');
    bytes[at] = (char)(value & 0xFF);
    bytes[at + 1] = (char)(value >> 8);
}

void Put32(Bytes& bytes, size_t at, unsigned value)
{
    Put16(bytes, at, value & 0xFFFF);
    Put16(bytes, at + 2, value >> 16);
}

void Append16(Bytes& bytes, unsigned value)
{
    Put16(bytes, bytes.size(), value);
}

void Append32(Bytes& bytes, unsigned value)
{
    Put32(bytes, bytes.size(), value);
}

// A packed row: a literal run of the given bytes, then repeats of 0 (at
// most 129 to a control byte 1 - n).
void PackRow(Bytes& out, const Bytes& literal, size_t rowBytes)
{
    if (!literal.empty()) {
        out += (char)(literal.size() - 1);
        out += literal;
    }
    for (size_t left = rowBytes - literal.size(); left > 0;) {
        size_t run = std::min<size_t>(left, 129);
        out += (char)(1 - (int)run);
        out += '\0';
        left -= run;
    }
}

Bytes Field(const char* text, size_t size)
{
    Bytes field(text);
    field.resize(size, '\0');
    return field;
}

class ChartImportTest : public DesignWindowsTest {
protected:
    // Each test is a run of its own: a message shown once in a run shows
    // again.
    void SetUp() override
    {
        DesignWindowsTest::SetUp();
        ForgetUnknownHalfStitchShown();
    }
    CString Write(const char* name, const Bytes& bytes)
    {
        std::ofstream(TestProgramFolder() + "/" + name, std::ios::binary) << bytes;
        CString path;
        GetProgramFilePath(&path, name);
        return path;
    }
    // Opens the file as the user's File Open does; the new design.
    CTavelDoc* Open(const char* name, const Bytes& bytes, BOOL expected = TRUE)
    {
        CString path = Write(name, bytes);
        EXPECT_EQ(OpenDesignFile(path, 0), expected) << name;
        CTavelDoc* document = GetActiveDocument();
        EXPECT_TRUE(document);
        if (document && expected) {
            EXPECT_FALSE(DidOpenYieldNothing()) << name;
            EXPECT_EQ(document->GetPathName(), path);
            EXPECT_TRUE(document->NeedsSaveAs());
        }
        return document;
    }
    static CCell Cell(CTavelDoc* document, int x, int y) { return *document->GetCellAt(x, y); }
    static COLORREF Rgb(int colour) { return GetPaletteColourRef(colour); }
};

// PT5 cells (c, d) = (0x85, 0x03) and (0x85, 0x83), colour 3 and 5 with
// their names, and a line record of colour 64 + (121 & 7).
Bytes Pt5File(bool gold)
{
    Bytes bytes;
    if (gold) {
        bytes = Field("", 4) + "X-Stitch Designer Gold";
        bytes.resize(286, '\0');
    }
    for (int y = 0; y < 300; ++y)
        PackRow(bytes, y == 0 ? Bytes("\x85\x03\x85\x83", 4) : Bytes(), 600);
    const int scale = gold ? 1 : 4;
    for (int i = 0; i < 64; ++i) {
        int v = i == 3 ? 40 : i == 5 ? 60 : 0;
        bytes += Bytes{(char)(v / scale), (char)(v / scale / 2), (char)(1)};
    }
    const size_t name = gold ? 50 : 20;
    for (int i = 0; i < 64; ++i)
        bytes += Field(i == 3 ? "dmc : 310" : i == 5 ? "  Sky blue" : "", name);
    bytes += Bytes(8 * 3, '\0') + Bytes(8 * name, '\0');
    bytes += Bytes("\x04\x00\x06\x00\x08\x00\x06\x00\x79\x00", 10);
    bytes += Bytes(10, '\0');
    bytes += Bytes("\x00\x00\x02\x00\x08\x00\x06\x00\x79\x00", 10);
    return bytes;
}

TEST_F(ChartImportTest, Pt5BothVariants)
{
    for (bool gold : {false, true}) {
        SCOPED_TRACE(gold ? "long names" : "short names");
        CTavelDoc* document = Open(gold ? "gold.pt5" : "short.pt5", Pt5File(gold));
        // Top-left, top-right, bottom-left, bottom-right.
        EXPECT_EQ(Cell(document, 0, 0), CCell(3, 3, 3, 5));
        EXPECT_EQ(Cell(document, 1, 0), CCell(3, 3, 5, 3));
        EXPECT_EQ(Rgb(3), gold ? RGB(40, 20, 1) : RGB(40, 20, 4));
        CString text;
        EXPECT_EQ(*GetPaletteColourThreadNumber(&text, 3, "DMC"), "310");
        EXPECT_EQ(*GetPaletteColourName(&text, 5), "  Sky blue");
        // One line: the record after it does not qualify.
        ASSERT_EQ(document->GetLineCount(), 1);
        CLineSegment line;
        document->GetLine(&line, 0);
        EXPECT_EQ(line.GetColour(), 65);
        // Cropped to the stitching with a margin of 10.
        EXPECT_LT(document->GetWidth(), 300);
        EXPECT_LT(document->GetHeight(), 300);
    }
}

TEST_F(ChartImportTest, Pt6RuleBAndLineColour105)
{
    Bytes bytes(286, '\0');
    for (int y = 0; y < 500; ++y)
        PackRow(bytes, y == 0 ? Bytes("\x03\x85\x02\x00", 4) : Bytes(), 1000);
    for (int i = 0; i < 150; ++i)
        bytes += i == 2 ? Bytes("\x0A\x14\x1E\x00", 4) : Bytes(4, '\0');
    for (int i = 0; i < 125; ++i)
        bytes += Field(i == 2 ? "Anchor : 403" : "", 50);
    bytes += Bytes("\x01\x00\x02\x00\x02\x00\x06\x00\x02\x00\x25\x00\x00\x00", 14);
    CTavelDoc* document = Open("chart.pt6", bytes);
    EXPECT_EQ(Cell(document, 0, 0), CCell(5, 5, 3, 5));
    EXPECT_EQ(Cell(document, 1, 0), CCell(2));
    EXPECT_EQ(Rgb(2), RGB(10, 20, 30));
    CString text;
    EXPECT_EQ(*GetPaletteColourThreadNumber(&text, 2, "Anchor"), "403");
    ASSERT_EQ(document->GetLineCount(), 1);
    CLineSegment line;
    EXPECT_EQ(document->GetLine(&line, 0)->GetColour(), 105);
}

// A chart of the thousand-cell grid (PT7, CHT) whose cell (0, 0) is a
// full cell of colour 1, followed by the given colour tables.
Bytes ThousandGridWith(const Bytes& tables)
{
    Bytes bytes(286, '\0');
    for (int y = 0; y < 1000; ++y)
        PackRow(bytes, y == 0 ? Bytes("\x01\x00", 2) : Bytes(), 4000);
    return bytes + tables;
}

Bytes Record(int red, int green, int blue)
{
    return Bytes{(char)red, (char)green, (char)blue, (char)0x77};
}

// The colour tables as the format lays them out: PT7 has 125 records for
// colours 1 to 125, 700 bytes not read, their 125 names, then 114 records
// and 114 names for colours 126 to 239; CHT has 300 records of which
// records 1 to 235 (counting the first as 0) are colours 1 to 235, and 250
// names of which names 1 to 235 are theirs. The first and last colour of
// each table are given; record and name 0 of a CHT and the records and
// names after 235 hold values that must not be taken.
TEST_F(ChartImportTest, Pt7AndChtColourTablesFillTheirColours)
{
    Bytes pt7;
    for (int colour = 1; colour <= 125; ++colour)
        pt7 += colour == 1 ? Record(1, 2, 3) : colour == 125 ? Record(125, 126, 127) : Record(0, 0, 0);
    pt7 += Bytes(700, '\x55');
    for (int colour = 1; colour <= 125; ++colour)
        pt7 += Field(colour == 1 ? "DMC : 321" : colour == 125 ? "Rose" : "", 50);
    for (int colour = 126; colour <= 239; ++colour)
        pt7 += colour == 126 ? Record(10, 20, 30) : colour == 239 ? Record(40, 50, 60) : Record(0, 0, 0);
    for (int colour = 126; colour <= 239; ++colour)
        pt7 += Field(colour == 126 ? "Anchor : 403" : colour == 239 ? "Moss" : "", 50);
    pt7 += Bytes(94, '\0');

    Bytes cht = Record(0xEE, 0xEE, 0xEE);
    for (int colour = 1; colour <= 235; ++colour)
        cht += colour == 1 ? Record(1, 2, 3) : colour == 235 ? Record(235, 234, 233) : Record(0, 0, 0);
    for (int record = 236; record < 300; ++record)
        cht += Record(0xDD, 0xDD, 0xDD);
    cht += Field("Wrong", 50);
    for (int colour = 1; colour <= 235; ++colour)
        cht += Field(colour == 1 ? "Madeira : 0007" : colour == 235 ? "Last" : "", 50);
    for (int field = 236; field < 250; ++field)
        cht += Field("Extra", 50);

    struct Named {
        int colour;
        COLORREF rgb;
        const char* chart; // a thread chart, or null for the colour's own name
        const char* text;
    };
    struct Case {
        const char* name;
        Bytes tables;
        std::vector<Named> colours;
    } cases[] = {
        {"chart.pt7",
         pt7,
         {{1, RGB(1, 2, 3), "DMC", "321"},
          {125, RGB(125, 126, 127), nullptr, "Rose"},
          {126, RGB(10, 20, 30), "Anchor", "403"},
          {239, RGB(40, 50, 60), nullptr, "Moss"}}},
        {"chart.cht", cht, {{1, RGB(1, 2, 3), "Madeira", "0007"}, {235, RGB(235, 234, 233), nullptr, "Last"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavelDoc* document = Open(c.name, ThousandGridWith(c.tables));
        ASSERT_TRUE(document);
        EXPECT_EQ(Cell(document, 0, 0), CCell(1));
        for (const Named& n : c.colours) {
            SCOPED_TRACE(n.colour);
            EXPECT_EQ(Rgb(n.colour), n.rgb);
            CString text;
            if (n.chart)
                EXPECT_EQ(std::string(*GetPaletteColourThreadNumber(&text, n.colour, n.chart)), n.text);
            else
                EXPECT_EQ(std::string(*GetPaletteColourName(&text, n.colour)), n.text);
        }
        document->OnCloseDocument();
    }
}

// A PT6 chart whose one stitched cell (colour 3) is at (x, y): the rows
// before it and the columns left of it are runs of zero bytes.
Bytes Pt6WithCellAt(int x, int y)
{
    Bytes bytes(286, '\0');
    for (int row = 0; row < 500; ++row) {
        if (row != y) {
            PackRow(bytes, Bytes(), 1000);
            continue;
        }
        for (size_t left = 2 * (size_t)x; left > 0;) {
            size_t run = std::min<size_t>(left, 129);
            bytes += (char)(1 - (int)run);
            bytes += '\0';
            left -= run;
        }
        PackRow(bytes, Bytes("\x03\x00", 2), 1000 - 2 * (size_t)x);
    }
    bytes += Bytes(150 * 4 + 125 * 50, '\0');
    return bytes;
}

// The chart is cropped to its stitching with a margin of 10 cells, held
// to the 500 x 500 grid the format declares, wherever the stitching lies;
// data that ends on a stitched byte repeats it to the end of the grid.
TEST_F(ChartImportTest, Pt6CropsToTheStitchingWithinTheDeclaredGrid)
{
    struct Case {
        const char* name;
        Bytes file;
        int width, height, cellX, cellY;
    };
    const Case cases[] = {
        {"inside", Pt6WithCellAt(30, 40), 20, 20, 10, 10},
        {"at the right edge", Pt6WithCellAt(495, 2), 15, 12, 10, 2},
        {"at the bottom-right corner", Pt6WithCellAt(499, 499), 11, 11, 10, 10},
        {"filled to the end", Bytes(286, '\0') + Bytes("\x00\x03", 2), 500, 500, 499, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTavelDoc* document = Open("chart.pt6", c.file);
        EXPECT_EQ(document->GetWidth(), c.width);
        EXPECT_EQ(document->GetHeight(), c.height);
        EXPECT_EQ(Cell(document, c.cellX, c.cellY), CCell(3));
    }
}

TEST_F(ChartImportTest, Pt3RunsEndWithTheirColumn)
{
    Bytes bytes;
    // Plane 1: column 0 empty to row 100, then a repeat of 129 cells of
    // value 0x41 (colour 1 and a diagonal) that fills rows 100 to 119
    // only; column 1 starts afresh with value 0x02.
    bytes += Bytes("\x9D\x00", 2);
    bytes += Bytes("\x80\x41", 2);
    PackRow(bytes, Bytes("\x02", 1), 120);
    for (int x = 2; x < 200; ++x)
        PackRow(bytes, Bytes(), 120);
    // Plane 2: cell (1, 0) kind 0x10 colour 4; cell (1, 1) an unknown kind.
    PackRow(bytes, Bytes(), 120);
    PackRow(bytes, Bytes("\x14\x45", 2), 120);
    for (int x = 2; x < 200; ++x)
        PackRow(bytes, Bytes(), 120);
    CTavelDoc* document = nullptr;
    {
        ExpectMessageBox box(PT3_UNKNOWN_HALF_STITCH_MESSAGE, IDOK);
        document = Open("chart.pt3", bytes);
    }
    EXPECT_EQ(Cell(document, 0, 99), CCell());
    EXPECT_EQ(Cell(document, 0, 100), CCell(1));
    EXPECT_EQ(Cell(document, 0, 119), CCell(1));
    EXPECT_EQ(Cell(document, 1, 0), CCell(4, 4, 4, 2));
    EXPECT_EQ(Cell(document, 1, 1), CCell());
    EXPECT_EQ(document->GetLineCount(), 20);
    // The message comes once in a run.
    Open("again.pt3", bytes);
}

TEST_F(ChartImportTest, PrjColoursWrapAtThePaletteSize)
{
    Bytes bytes(26, '\0');
    Put16(bytes, 0, 2);
    Put16(bytes, 2, 3);
    bytes += Bytes{40, 1, 0, 33, 32, 64};
    CTavelDoc* document = Open("chart.prj", bytes);
    ASSERT_EQ(document->GetWidth(), 3);
    ASSERT_EQ(document->GetHeight(), 2);
    EXPECT_EQ(Cell(document, 0, 0), CCell(8));
    EXPECT_EQ(Cell(document, 1, 0), CCell(1));
    EXPECT_EQ(Cell(document, 0, 1), CCell(1));
    EXPECT_EQ(Cell(document, 2, 1), CCell());
    EXPECT_TRUE(document->IsChanged());
}

TEST_F(ChartImportTest, SccGridPartStitchesLinesAndColours)
{
    Bytes bytes(192, '\0');
    Put16(bytes, 52, 3);
    Put16(bytes, 54, 2);
    Put16(bytes, 56, 3);
    Put16(bytes, 80, 100);
    Put16(bytes, 134, 4);
    Put32(bytes, 172, 192);
    Put32(bytes, 180, 204);
    Put32(bytes, 188, 268);
    Put32(bytes, 176, 316);
    for (unsigned value : {1u, 64u, 2u, 0u, 63u, 9u})
        Append16(bytes, value);
    auto part = [](int a, int b, int c, int d, int x, int y) {
        Bytes record;
        for (int value : {a, b, c, d, x, y})
            Append16(record, (unsigned)value);
        return record + Bytes(4, '\0');
    };
    // Both quarters of one diagonal set: the other two take the first.
    bytes += part(5, 0, 0, 7, 1, 1) + part(0, 0, 0, 0x47, 2, 1) + part(5, 0, 7, 0, 0, 1) + part(0, 6, 0, 7, 2, 0);
    for (int colour : {0, 64, 3}) {
        Bytes line;
        for (int value : {colour, 0, 0, 4, 2})
            Append16(line, (unsigned)value);
        bytes += line + Bytes(6, '\0');
    }
    for (int i = 1; i <= 64; ++i)
        bytes += Bytes(10, '\0') + Bytes{(char)i, (char)(2 * i), (char)(3 * i)} + Bytes(19, '\0');
    CTavelDoc* document = Open("chart.scc", bytes);
    EXPECT_EQ(Cell(document, 0, 0), CCell(1));
    EXPECT_EQ(Cell(document, 0, 1), CCell(5, 5, 5, 7));
    EXPECT_EQ(Cell(document, 1, 0), CCell(2));
    EXPECT_EQ(Cell(document, 2, 0), CCell(6, 6, 7, 6));
    EXPECT_EQ(Cell(document, 1, 1), CCell(5, 5, 5, 0));
    EXPECT_EQ(Cell(document, 2, 1), CCell(7, 0, 7, 7));
    ASSERT_EQ(document->GetLineCount(), 1);
    CLineSegment line;
    EXPECT_EQ(document->GetLine(&line, 0)->GetColour(), 3);
    EXPECT_EQ(Rgb(63), RGB(63, 126, 189));
    EXPECT_EQ(document->GetLastColourIndex(), 63);
}

// A P5 file of 2 x 2 cells up to its grid: seven colours, the last with
// DMC number 310, colour i red i x 10.
Bytes P5HeaderOfSevenColours()
{
    Bytes p5(272, '\0');
    p5[0] = 'P';
    p5[9] = '5';
    Put16(p5, 264, 2);
    Put16(p5, 266, 2);
    for (int i = 0; i < 5; ++i) {
        Append16(p5, 3);
        p5 += "abc";
    }
    Bytes block(57, '\0');
    block[25] = 7;
    p5 += block;
    Append16(p5, 0);
    Append32(p5, 0);
    for (int i = 0; i < 7; ++i)
        p5 += Bytes{(char)(i * 10), 0, 0, 0} + Field(i == 6 ? "310" : "", 10) + Field("", 20) + Field("Red", 45) +
              Bytes(10, '\0');
    return p5;
}

TEST_F(ChartImportTest, PatPlainAndP5Layouts)
{
    Bytes plain(264, '\0');
    Put16(plain, 1, 2);
    Put16(plain, 3, 3);
    Put16(plain, 7, 2);
    for (int i = 0; i < 100; ++i)
        plain += Bytes{(char)(i == 4 ? 50 : 0), 0, 0} + Bytes(7, '\0') + Field(i == 4 ? " Rose " : "", 27);
    // Stitches: (3, 4) fills a row with colour 5; the second row has two
    // cells of colour 0 + 1 and one of 255 + 1, which is no colour.
    plain += Bytes{3, 4, 2, 0, 1, (char)0xFF};
    // Part stitches: kind 6 empties top-left and bottom-right of (0, 0).
    plain += Bytes{1, 6, 2, 0, 3, 0};
    Bytes line;
    for (int value : {0, 0, 3, 2, 4})
        Append16(line, (unsigned)value);
    plain += line;
    Bytes outside;
    for (int value : {0, 0, 4, 2, 4})
        Append16(outside, (unsigned)value);
    plain += outside;
    Append16(plain, 0);
    Append16(plain, 0);
    CTavelDoc* document = Open("plain.pat", plain);
    EXPECT_EQ(Cell(document, 0, 0), CCell(0, 5, 5, 0));
    EXPECT_EQ(Cell(document, 2, 0), CCell(5));
    EXPECT_EQ(Cell(document, 1, 1), CCell(1));
    EXPECT_EQ(Rgb(5), RGB(50, 0, 0));
    EXPECT_EQ(document->GetLastColourIndex(), 5);
    ASSERT_EQ(document->GetLineCount(), 1);

    Bytes p5 = P5HeaderOfSevenColours();
    for (unsigned value : {2u, 0x0207u, 2u, 0x00FFu})
        Append16(p5, value);
    Append32(p5, 1);
    // A quarter record: cell (1, 0) counted from 1, colour 3, kind 2 (the
    // top-left quarter).
    p5 += Bytes{2, 0, 1, 0, 3, 2} + Bytes(6, '\0');
    Append32(p5, 0);
    Append32(p5, 1);
    for (int value : {1, 1, 1, 1, 1, 9})
        Append16(p5, (unsigned)value);
    p5 += '\x02';
    document = Open("p5.pat", p5);
    EXPECT_EQ(Cell(document, 0, 0), CCell(7, 7, 7, 0));
    EXPECT_EQ(Cell(document, 0, 1), CCell(7, 7, 7, 0));
    EXPECT_EQ(Cell(document, 1, 0), CCell(3, 0, 0, 0));
    EXPECT_EQ(Cell(document, 1, 1), CCell());
    EXPECT_EQ(Rgb(7), RGB(60, 0, 0));
    CString text;
    EXPECT_EQ(*GetPaletteColourThreadNumber(&text, 7, "DMC"), "310");
    ASSERT_EQ(document->GetLineCount(), 1);
    CLineSegment segment;
    document->GetLine(&segment, 0);
    EXPECT_EQ(segment.GetStartHalf(), CShortPoint(0, 0));
    EXPECT_EQ(segment.GetEndHalf(), CShortPoint(2, 2));
    EXPECT_EQ(segment.GetColour(), 2);
}

// A grid whose runs end before its cells do: the cells they cover are
// read, the rest stay empty instead of taking the last run again (which
// made a few hundred bytes declaring a large grid fill all of it).
TEST_F(ChartImportTest, PatGridDataEndingEarlyLeavesTheCellsAfterThemEmpty)
{
    Bytes p5 = P5HeaderOfSevenColours();
    Append16(p5, 2);
    Append16(p5, 0x0207);
    CTavelDoc* document = Open("short.pat", p5);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(Cell(document, 0, 0), CCell(7, 7, 7, 0));
    EXPECT_EQ(Cell(document, 0, 1), CCell(7, 7, 7, 0));
    EXPECT_EQ(Cell(document, 1, 0), CCell());
    EXPECT_EQ(Cell(document, 1, 1), CCell());
}

TEST_F(ChartImportTest, PatLongStringRunsEndAtAColourOutOfThePalette)
{
    Bytes bytes(65, '\0');
    bytes[0] = 'P';
    bytes[9] = '9';
    Put32(bytes, 49, 2);
    Put32(bytes, 53, 2);
    for (int i = 0; i < 9; ++i)
        Append32(bytes, 0);
    bytes += Bytes(56, '\0');
    Append32(bytes, 3);
    bytes += Bytes(3 + 6, '\0');
    Bytes block(61, '\0');
    block[53] = 2;
    bytes += block;
    for (int i = 0; i < 2; ++i) {
        auto string = [&](const char* text) {
            Append32(bytes, (unsigned)std::strlen(text));
            bytes += text;
        };
        string("");
        string(i ? "Blue" : "Red");
        bytes += Bytes(6, '\0');
        string("DMC");
        string(i ? "820" : "321");
        string("");
        string("");
        string("");
        bytes += Bytes{(char)(i ? 0 : 200), 0, 0, 0, (char)(i ? 200 : 0), 0};
        bytes += Bytes(36, '\0');
        string("");
        bytes += Bytes(454, '\0');
    }
    bytes += Bytes(38, '\0');
    // Run of 3 from cell 0 in colour 1 + 1 with code A 1 (no bottom-right).
    auto run = [](unsigned length, unsigned x, unsigned y, unsigned codeA, unsigned colour) {
        Bytes record;
        for (unsigned value : {length, 0u, 0u, 0u, x, y, codeA, colour, 0u, 0u, 0u})
            Append16(record, value);
        return record;
    };
    bytes += run(3, 0, 0, 1, 1);
    // Colour 2 is not below the count: the runs end, and the backstitches
    // begin 8 bytes into this record (a count of 1 at its bytes 8 to 11).
    bytes += run(1, 1, 0, 0, 2);
    Bytes line(24, '\0');
    line[12] = 0;
    Put16(line, 6, 1);
    Put16(line, 8, 1);
    bytes += line;
    CTavelDoc* document = Open("long.pat", bytes);
    EXPECT_EQ(Cell(document, 0, 0), CCell(2, 2, 2, 0));
    EXPECT_EQ(Cell(document, 1, 0), CCell(2, 2, 2, 0));
    EXPECT_EQ(Cell(document, 1, 1), CCell());
    EXPECT_EQ(Rgb(2), RGB(0, 0, 200));
    CString text;
    EXPECT_EQ(*GetPaletteColourThreadNumber(&text, 1, "DMC"), "321");
    EXPECT_EQ(document->GetLineCount(), 1);
}

// Palette records of colours n = 1 to count: RGB (n, 2n, 3n), DMC n.
Bytes CltPalette(int count)
{
    Bytes bytes;
    for (int n = 1; n <= count; ++n) {
        Bytes record(14, '\0');
        record[2] = (char)n;
        record[3] = (char)(2 * n);
        record[4] = (char)(3 * n);
        Put16(record, 6, (unsigned)n);
        Put16(record, 10, 7);
        bytes += record;
    }
    return bytes;
}

Bytes CltChart(int kind, const Bytes& cells, int width, const Bytes& lines, const Bytes& objects, int lineCount,
               int objectCount)
{
    Bytes bytes(220, '\0');
    Put32(bytes, 136, (unsigned)width);
    Put32(bytes, 140, 1);
    Put32(bytes, 160, lineCount || objectCount ? 1 : 0);
    Put32(bytes, 164, (unsigned)lineCount);
    Put32(bytes, 180, (unsigned)objectCount);
    Put32(bytes, 196, (unsigned)kind);
    return bytes + cells + lines + objects;
}

TEST_F(ChartImportTest, CltCellsColoursAndKnots)
{
    Write("chart.pal", CltPalette(255));
    // Kind 8 with s = 2, p = 5: colours 3 and 6; kind 1 with 254: colour
    // 255; kind 7 with 255: colour 1 in the top-right and bottom-left.
    Bytes cells{8, 2, 5, 1, (char)254, 0, 7, (char)255, 0};
    Bytes object(34, '\0');
    object[4] = 15;
    object[8] = 9;
    Put32(object, 12, 1);
    Put32(object, 16, 2);
    object[20] = 0x04;
    object[25] = 0x50;
    CTavelDoc* document = Open("chart.clt", CltChart(0, cells, 3, Bytes(), object, 0, 1));
    // The unused colours are removed: colours are compared by their RGB.
    auto quarterRgb = [&](int x, int q) { return Rgb(Cell(document, x, 0).GetQuarter(q)); };
    EXPECT_EQ(quarterRgb(0, CCell::TOP_LEFT), RGB(3, 6, 9));
    EXPECT_EQ(quarterRgb(0, CCell::BOTTOM_LEFT), RGB(3, 6, 9));
    EXPECT_EQ(quarterRgb(0, CCell::BOTTOM_RIGHT), RGB(6, 12, 18));
    EXPECT_EQ(quarterRgb(1, CCell::TOP_LEFT), RGB(255, 254, 253));
    EXPECT_EQ(Cell(document, 2, 0).GetQuarter(CCell::TOP_LEFT), 0);
    EXPECT_EQ(quarterRgb(2, CCell::TOP_RIGHT), RGB(1, 2, 3));
    EXPECT_EQ(Cell(document, 2, 0).GetQuarter(CCell::BOTTOM_RIGHT), 0);
    CString text;
    int colour = Cell(document, 0, 0).GetTopLeft();
    EXPECT_EQ(*GetPaletteColourThreadNumber(&text, colour, "Madeira"), "0007");
    // The French knot at (1 + f, 2) cells, f = asin(336 / 1104) / 1.5708.
    ASSERT_EQ(document->GetLineCount(), 1);
    CLineSegment knot;
    document->GetLine(&knot, 0);
    EXPECT_NEAR(knot.GetStart().x, 1 + std::asin(336 / 1104.0) / 1.5708, 1.0 / 128);
    EXPECT_NEAR(knot.GetStart().y, 2, 1.0 / 128);
}

// A bead of stored colour 4 (palette colour 5 of a 20-record palette:
// RGB (5, 10, 15), DMC "5", Madeira "0007") beside a cell of colour 3.
// The bead colour is made at 255, far above the palette's 20 colours; the
// closing removal of unused colours must carry it to the bead's new number.
TEST_F(ChartImportTest, CltBeadKeepsItsBeadColour)
{
    Write("bead.pal", CltPalette(20));
    Bytes object(34, '\0');
    object[4] = 16;
    object[8] = 4;
    Put32(object, 12, 1);
    Put32(object, 16, 0);
    CTavelDoc* document = Open("bead.clt", CltChart(0, Bytes{1, 2, 0, 0, 0, 0}, 2, Bytes(), object, 0, 1));
    ASSERT_EQ(document->GetLineCount(), 1);
    CLineSegment bead;
    document->GetLine(&bead, 0);
    EXPECT_TRUE(bead.IsBead());
    const int colour = bead.GetColour();
    ASSERT_GE(colour, 1);
    ASSERT_LE(colour, document->GetLastColourIndex());
    const CPaletteColour* entry = GetActivePaletteColour(colour);
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->GetIsBead());
    EXPECT_EQ(Rgb(colour), RGB(5, 10, 15));
    CString text;
    EXPECT_EQ(*GetPaletteColourThreadNumber(&text, colour, "DMC"), "5");
    EXPECT_EQ(*GetPaletteColourThreadNumber(&text, colour, "Madeira"), "0007");
    EXPECT_EQ(Rgb(Cell(document, 0, 0).GetTopLeft()), RGB(3, 6, 9));
}

TEST_F(ChartImportTest, CltHardangerCutsAndMissingPalette)
{
    Write("cut.pal", CltPalette(10));
    Bytes cells{1, 7, 0, 1, 1, 0};
    CTavelDoc* document = Open("cut.clt", CltChart(2, cells, 2, Bytes(), Bytes(), 0, 0));
    EXPECT_EQ(document->GetDesignType(), 128);
    EXPECT_EQ(Cell(document, 0, 0), CCell());
    EXPECT_FALSE(document->IsNormal(0, 0));
    EXPECT_NE(Cell(document, 1, 0), CCell());

    // The palette file's name: the chart's path in upper case with ".PAL".
    CString palette;
    GetProgramFilePath(&palette, "lost.clt");
    palette.MakeUpper();
    palette = palette.Left(palette.GetLength() - 4) + ".PAL";
    CString text;
    text.Format(CLT_NO_PALETTE_MESSAGE, (const char*)palette);
    ExpectMessageBox box((const char*)text, IDOK);
    document = Open("lost.clt", CltChart(0, Bytes{1, 3, 0}, 1, Bytes(), Bytes(), 0, 0));
    EXPECT_NE(Cell(document, 0, 0), CCell());
}

TEST_F(ChartImportTest, DamagedFilesAreRefusedAndTheNewDesignStays)
{
    // A PRJ declaring more cells than it holds, an SCC whose grid lies
    // past its end, a PAT too short for its colour table.
    Bytes prj(30, '\0');
    Put16(prj, 0, 1000);
    Put16(prj, 2, 1000);
    Bytes scc(192, '\0');
    Put16(scc, 52, 4);
    Put16(scc, 54, 4);
    Put32(scc, 172, 5000);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    const Case cases[] = {{"big.prj", prj}, {"far.scc", scc}, {"short.pat", Bytes("BM....")}, {"empty.pt5", Bytes()}};
    // Each open succeeds as an import does, leaving the new empty design,
    // and says that nothing came of the file.
    for (const Case& c : cases) {
        size_t before = Documents().size();
        EXPECT_TRUE(OpenDesignFile(Write(c.name, c.bytes), 0)) << c.name;
        EXPECT_TRUE(DidOpenYieldNothing()) << c.name;
        CTavelDoc* document = GetActiveDocument();
        EXPECT_EQ(Documents().size(), before + 1) << c.name;
        ASSERT_TRUE(document);
        EXPECT_TRUE(document->GetPathName().IsEmpty()) << c.name;
        EXPECT_LE((long long)document->GetWidth() * document->GetHeight(), 100000) << c.name;
    }
}

TEST_F(ChartImportTest, TruncatedFilesReadAsFarAsTheyAreSound)
{
    // Every layout cut short at many points: read or refused, never out of
    // bounds (the sanitizers watch).
    const Bytes files[] = {Pt5File(false), Pt5File(true)};
    // Whatever a damaged file makes an importer say is answered.
    ModalRecorder answers;
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    for (const Bytes& file : files)
        for (size_t cut = 0; cut < file.size(); cut += 97)
            ImportPt5Data((const BYTE*)file.data(), cut);
    Bytes prj(26, '\0');
    Put16(prj, 0, 2);
    Put16(prj, 2, 3);
    prj += Bytes{40, 1, 0, 33, 32, 64};
    for (size_t cut = 0; cut <= prj.size(); ++cut) {
        ImportPrjData((const BYTE*)prj.data(), cut);
        ImportSccData((const BYTE*)prj.data(), cut);
        ImportPatData((const BYTE*)prj.data(), cut, TRUE);
        ImportPt3Data((const BYTE*)prj.data(), cut);
    }
}

} // namespace
