// The machine file writers: the records of the worked examples as literal
// bytes, and whole files of a design read back by the tests' own decoders
// and compared with the moves the writer was given.
#include "chart/chart.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/dst_writer.h"
#include "embroidery/exp_writer.h"
#include "embroidery/machine_file_saving.h"
#include "embroidery/pcs_writer.h"
#include "embroidery/pes_writer.h"
#include "embroidery/stitch_list_writer.h"
#include "lines/line_segment.h"
#include "machine_file_decoders.h"
#include "machine_recording.h"
#include "support/file_bytes.h"
#include "platform/base/paths.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

namespace {

std::string TempPath(const std::string& name)
{
    return TestRootFolder() + "/" + name;
}

std::string Hex(const std::string& bytes)
{
    std::string text;
    char two[4];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02X ", c);
        text += two;
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

// A small document: crosses of colours 1 and 2 apart from each other, and a
// backstitch line of colour 3 longer than a DST stitch.
struct SampleDocument {
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    SampleDocument()
    {
        document.AllocateGrid(40, 30);
        document.GetPrintOptions().SetFabricCountAcross(14);
        for (int x = 2; x < 6; ++x)
            document.SetCellAt(x, 3, CCell(1));
        document.SetCellAt(30, 20, CCell(2));
        document.SetCellAt(31, 21, CCell(0, 0, 0, 2));
        document.CChart::AddLine(CLineSegment(CShortPoint(4, 40), CShortPoint(60, 40), 3, FALSE));
    }
};

struct Counts {
    int stitches = 0, jumps = 0, changes = 0;
};

// What the primitives of a writer with the same rules receive.
Counts Expected(CTavelDoc& document, int maxStitch, int maxJump, double divisor, bool centre = true)
{
    struct Recorder : RecordingWriter {
        Recorder(int s, int j, double d, bool c) : RecordingWriter(s, j, d, false), centre(c) {}
        BOOL IsOriginAtCentre() override { return centre; }
        bool centre;
    } writer(maxStitch, maxJump, divisor, centre);
    writer.GenerateFromDesign(document);
    Counts counts;
    for (const MachineEvent& e : writer.events) {
        counts.stitches += e.kind == 'S';
        counts.jumps += e.kind == 'J';
        counts.changes += e.kind == 'C';
    }
    return counts;
}

template <typename Writer>
std::string WriteDesign(CTavelDoc& document, const std::string& path)
{
    Writer writer(path.c_str());
    writer.GenerateFromDesign(document);
    EXPECT_TRUE(writer.Close()) << path;
    return ReadFileBytes(path);
}

} // namespace

TEST(MachineFileFormats, DstRecordsOfTheWorkedExamples)
{
    const struct {
        const char* name;
        int dx, dy;
        char kind;
        std::string bytes;
    } cases[] = {
        {"stitch (121, -121)", 121, -121, 'S', "\x55\x55\x17"},
        {"jump (121, -121)", 121, -121, 'J', "\x55\x55\x97"},
        {"stitch (1, 0)", 1, 0, 'S', std::string("\x01\x00\x03", 3)},
        {"colour change", 0, 0, 'C', std::string("\x00\x00\xC3", 3)},
        // -40 = -27 - 9 - 3 - 1, 13 = 9 + 3 + 1.
        {"stitch (-40, 13)", -40, 13, 'S', std::string("\xAA\x8A\x03", 3)},
    };
    for (const auto& c : cases) {
        const std::string path = TempPath("record.dst");
        {
            CDstWriter writer(path.c_str());
            if (c.kind == 'C')
                writer.WriteStitch(0, 0);
            writer.UpdatePosition(c.dx, c.dy);
            if (c.kind == 'S')
                writer.WriteStitch(c.dx, c.dy);
            else if (c.kind == 'J')
                writer.WriteJump(c.dx, c.dy);
            else
                writer.WriteColourChange(2);
            ASSERT_TRUE(writer.Close());
        }
        std::string bytes = ReadFileBytes(path);
        if (c.kind == 'C')
            bytes.erase(0, 3);
        EXPECT_EQ(Hex(bytes), Hex(c.bytes)) << c.name;
    }
}

TEST(MachineFileFormats, DstFileOfAnEmptyDesign)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(10, 10);
    const std::string bytes = WriteDesign<CDstWriter>(document, TempPath("empty.dst"));
    const DecodedMachineFile file = DecodeDst(bytes);
    ASSERT_TRUE(file.valid);
    EXPECT_TRUE(file.endRecord);
    EXPECT_EQ(file.headerStitchCount, (int)(bytes.size() - 512) / 3);
    EXPECT_EQ(file.headerColourChanges, 0);
    // The header's fields sit at their offsets, each ended by a carriage
    // return, and 0x1A follows them.
    EXPECT_EQ(bytes.substr(0, 9), "LA:OUTPUT");
    EXPECT_EQ(bytes.substr(20, 3), "ST:");
    EXPECT_EQ(bytes[30], '\r');
    EXPECT_EQ(bytes.substr(31, 3), "CO:");
    EXPECT_EQ(bytes.substr(38, 3), "+X:");
    EXPECT_EQ(bytes.substr(74, 10), "AX:+    0\r");
    EXPECT_EQ(bytes.substr(114, 9), "PD:******");
    EXPECT_EQ((unsigned char)bytes[124], 0x1A);
    EXPECT_EQ(bytes.substr(125, 387), std::string(387, ' '));
}

TEST(MachineFileFormats, DstEmptyHeaderFieldDigitsAreRightAligned)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(10, 10);
    const std::string bytes = WriteDesign<CDstWriter>(document, TempPath("fields.dst"));
    // Six records and the end record: "ST:" then the digits before the CR.
    EXPECT_EQ(bytes.substr(20, 11), "ST:      7\r");
    EXPECT_EQ(bytes.substr(31, 7), "CO:  0\r");
}

// The writer streams its bytes through a buffer of 64 KB: a file of 30,000
// stitches (90 KB of records) has its header, written again at the end,
// and every record in place.
TEST(MachineFileFormats, DstHeaderCountsAFileLongerThanTheWritersBuffer)
{
    const std::string path = TempPath("long.dst");
    {
        CDstWriter writer(path.c_str());
        writer.BeginFile();
        // Without UpdatePosition every stitch is a move of (1, 0) from the
        // origin: records 01 00 03, as in the worked examples.
        for (int i = 0; i < 30000; ++i)
            writer.WriteStitch(1, 0);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    // 512 header bytes, 30,000 records and the end record, all counted.
    ASSERT_EQ(bytes.size(), 512u + 3u * 30001u);
    EXPECT_EQ(bytes.substr(0, 9), "LA:OUTPUT");
    EXPECT_EQ(bytes.substr(20, 11), "ST:  30001\r");
    EXPECT_EQ((unsigned char)bytes[124], 0x1A);
    EXPECT_EQ(bytes.substr(125, 387), std::string(387, ' '));
    std::string records;
    for (int i = 0; i < 30000; ++i)
        records += std::string("\x01\x00\x03", 3);
    EXPECT_TRUE(bytes.compare(512, records.size(), records) == 0);
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - 3)), "00 00 F3");
}

TEST(MachineFileFormats, FilesOfADesignReadBackAsTheirMoves)
{
    SampleDocument sample;
    CTavelDoc& document = sample.document;
    {
        const Counts expected = Expected(document, 121, 121, 10.0);
        const DecodedMachineFile file = DecodeDst(WriteDesign<CDstWriter>(document, TempPath("sample.dst")));
        ASSERT_TRUE(file.valid);
        EXPECT_TRUE(file.endRecord);
        EXPECT_EQ(file.stitches, expected.stitches);
        EXPECT_EQ(file.jumps, expected.jumps);
        // The first colour comes before any stitch and is dropped.
        EXPECT_EQ(file.colourChanges, expected.changes - 1);
        EXPECT_EQ(file.headerColourChanges, expected.changes - 1);
        EXPECT_EQ(file.stitches + file.jumps + file.colourChanges + 1, file.headerStitchCount);
    }
    {
        const Counts expected = Expected(document, 127, 127, 10.0);
        const DecodedMachineFile file = DecodeExp(WriteDesign<CExpWriter>(document, TempPath("sample.exp")));
        ASSERT_TRUE(file.valid);
        EXPECT_EQ(file.stitches, expected.stitches);
        EXPECT_EQ(file.jumps, expected.jumps);
        EXPECT_EQ(file.colourChanges, expected.changes - 1);
    }
    {
        const Counts expected = Expected(document, 999999, 999999, 120.0 / 7.0, false);
        const DecodedMachineFile file = DecodePcs(WriteDesign<CPcsWriter>(document, TempPath("sample.pcs")));
        ASSERT_TRUE(file.valid);
        EXPECT_TRUE(file.endRecord);
        EXPECT_EQ(file.stitches, expected.stitches);
        EXPECT_EQ(file.headerStitchCount, expected.stitches);
        EXPECT_EQ(file.colourChanges, expected.changes);
        // Every stitch lies right of and above the origin two cells out.
        EXPECT_GT(file.minX, 0);
        EXPECT_GT(file.minY, 0);
    }
}

TEST(MachineFileFormats, ExpPcsAndTextRecordsOfTheWorkedExamples)
{
    {
        const std::string path = TempPath("record.exp");
        CExpWriter writer(path.c_str());
        writer.UpdatePosition(-5, 3);
        writer.WriteStitch(-5, 3);
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(Hex(ReadFileBytes(path)), "FB 03");
    }
    {
        const std::string path = TempPath("record.pcs");
        CPcsWriter writer(path.c_str());
        writer.BeginFile();
        writer.UpdatePosition(10, 300);
        writer.WriteStitch(10, 300);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
        const std::string bytes = ReadFileBytes(path);
        ASSERT_EQ(bytes.size(), 70u + 9u + 14u);
        EXPECT_EQ(Hex(bytes.substr(70, 9)), "00 0A 00 00 00 2C 01 00 00");
        EXPECT_EQ(Hex(bytes.substr(0, 4)), "32 03 10 00");
        EXPECT_EQ(Hex(bytes.substr(68, 2)), "01 00");
    }
    {
        const std::string path = TempPath("record.txt");
        CStitchListWriter writer(path.c_str());
        writer.WriteStitch(-12, 5);
        writer.WriteJump(3, 1234);
        writer.WriteColourChange(7);
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(ReadFileBytes(path), "Stitch:  -12    5\r\nJump:    3 1234\r\nColour Change to 7\r\n");
    }
}

// One cross at column 30 of a chart 40 wide on 14 count (a cell is
// 2540 / 14 + 0.5 -> 181 units): the PCS origin is two cells left of the
// cross, 28 x 181 = 5068, and the start point is the chart's centre,
// 40 x 181 / 2 = 3620. The needle starts and ends at (3620 - 5068) / (120 / 7)
// = -84.47, + 0.5 truncated toward zero: -83, 0xFFFFAD in 24 bits. Down,
// the origin is two cells below the cross, (7 + 1 + 2) x 181 = 1810, the
// start 10 x 181 / 2 = 905: (1810 - 905) / (120 / 7) = 52.79, + 0.5
// truncated: 53 = 0x35. The move there is the first position record.
TEST(MachineFileFormats, PcsWritesAStartLeftOfTheOriginAsANegativePosition)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(40, 10);
    document.GetPrintOptions().SetFabricCountAcross(14);
    document.SetCellAt(30, 7, CCell(1));
    const std::string bytes = WriteDesign<CPcsWriter>(document, TempPath("offcentre.pcs"));
    ASSERT_GT(bytes.size(), 70u + 14u);
    std::vector<std::string> startAndEnd;
    for (size_t at = 70; at + 9 + 14 <= bytes.size(); at += 9)
        if ((uint8_t)bytes[at + 8] != 3 && Hex(bytes.substr(at + 1, 3)) == "AD FF FF")
            startAndEnd.push_back(Hex(bytes.substr(at, 9)));
    // The jump there, the stitch there, and the last stitch back there.
    ASSERT_GE(startAndEnd.size(), 3u);
    EXPECT_EQ(startAndEnd.front(), "00 AD FF FF 00 35 00 00 04");
    EXPECT_EQ(Hex(bytes.substr(bytes.size() - 14 - 9 + 1, 3)), "AD FF FF");
}

TEST(MachineFileFormats, PcsKeepsSixteenColours)
{
    const std::string path = TempPath("colours.pcs");
    CPcsWriter writer(path.c_str());
    writer.BeginFile();
    for (int colour = 1; colour <= 20; ++colour)
        writer.WriteColourChange(colour);
    writer.EndFile();
    ASSERT_TRUE(writer.Close());
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 70u + 20u * 9u + 14u);
    for (int change = 0; change < 20; ++change) {
        const std::string record = bytes.substr(70 + 9 * (size_t)change, 9);
        EXPECT_EQ((int)(unsigned char)record[0], std::min(change, 15)) << change;
        EXPECT_EQ((int)(unsigned char)record[8], 3);
    }
}

TEST(MachineFileFormats, PesHeaderAndPecLayout)
{
    SampleDocument sample;
    const std::string path = TempPath("roses.pes");
    const std::string bytes = WriteDesign<CPesWriter>(sample.document, path);
    const DecodedMachineFile file = DecodePes(bytes);
    ASSERT_TRUE(file.valid);
    EXPECT_EQ(file.label, "roses");
    auto u16 = [&](size_t at) { return (int)(unsigned char)bytes[at] | ((int)(unsigned char)bytes[at + 1] << 8); };
    EXPECT_EQ(bytes.substr(24, 7), "CEmbOne");
    EXPECT_EQ(u16(22), 7);
    EXPECT_EQ(u16(95), 7);
    EXPECT_EQ(bytes.substr(97, 7), "CSewSeg");
    EXPECT_EQ(u16(12), 0); // not large
    // Header extents: 1000 + min/max, twice; W and H at 77 and 79.
    EXPECT_EQ(u16(31), u16(39));
    EXPECT_EQ(u16(35) - u16(31), u16(77));
    EXPECT_EQ(u16(37) - u16(33), u16(79));
    // The PEC stitches reach exactly the width and height of the design.
    EXPECT_EQ(file.maxX - file.minX, u16(77));
    EXPECT_EQ(file.maxY - file.minY, u16(79));
    // A block per colour (the first colour is chosen before the first
    // move, so the start joins its block); the PEC header's count byte is
    // blocks - 1, and each block has its thread.
    ASSERT_EQ(file.threads.size(), 3u);
    EXPECT_EQ(file.colourChanges, 2);
    EXPECT_EQ(u16(89), 2 * 3);
    const size_t pec = (size_t)u16(8) | ((size_t)(unsigned char)bytes[10] << 16);
    EXPECT_EQ(bytes[pec + 19], '\r');
    EXPECT_EQ(Hex(bytes.substr(pec + 32, 4)), "FF 00 06 26");
    // The stitch section's length, then four preview pictures.
    const size_t stitchLength = (size_t)u16(pec + 514) | ((size_t)(unsigned char)bytes[pec + 516] << 16);
    EXPECT_EQ(bytes.size(), pec + 512 + stitchLength + 4 * 228);
    for (int thread : file.threads)
        EXPECT_TRUE(thread >= 1 && thread <= 60 && thread != 42) << thread;
}

// The moves are kept packed as steps from point to point, a step past 16383
// units as the point itself: the segments give back every stitch where it
// was, near and far. Worked by hand: the points span x 0..20000 and
// y -2000..100, so width 20000 and height 2100, and a point (x, y) is the
// segment word pair (x + 10000, -1050 - y).
TEST(MachineFileFormats, PesSegmentsHoldNearAndFarMoves)
{
    const std::string path = TempPath("moves.pes");
    {
        CPesWriter writer(path.c_str());
        writer.BeginFile();
        writer.WriteStitch(0, 0);
        writer.WriteStitch(10, 5);
        writer.WriteJump(3000, -2000);
        writer.WriteStitch(3000, -2000);
        writer.WriteStitch(20000, 100);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 200u);
    auto u16 = [&](size_t at) { return (int)(unsigned char)bytes[at] | ((int)(unsigned char)bytes[at + 1] << 8); };
    EXPECT_EQ(u16(77), 20000);
    EXPECT_EQ(u16(79), 2100);
    const size_t pec = (size_t)u16(8) | ((size_t)(unsigned char)bytes[10] << 16);
    const int thread = (unsigned char)bytes[pec + 49];
    auto words = [](std::initializer_list<int> values) {
        std::string out;
        for (int v : values) {
            out += (char)(v & 0xFF);
            out += (char)((v >> 8) & 0xFF);
        }
        return out;
    };
    // The block's start: 1, thread, 2, from (0, 0) to its first point,
    // 03 80, 0, thread and its four stitches; the stitches (the jump has
    // none); the one block's thread list and the closing zeros.
    const std::string expected = std::string("CSewSeg") + words({1, thread, 2, 0, 0, 10000, -1050}) + "\x03\x80" +
                                 words({0, thread, 4}) +
                                 words({10000, -1050, 10010, -1055, 13000, 950, 30000, -1150}) +
                                 words({1, 0, thread, 0, 0});
    EXPECT_EQ(Hex(bytes.substr(97, expected.size())), Hex(expected));
    EXPECT_EQ(pec, 97 + expected.size());
    const size_t stitchLength = (size_t)u16(pec + 514) | ((size_t)(unsigned char)bytes[pec + 516] << 16);
    EXPECT_EQ(bytes.size(), pec + 512 + stitchLength + 2 * 228);
}

TEST(MachineFileFormats, PesOfAnEmptyDesignAndItsLabel)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(10, 10);
    const std::string path = TempPath("a_name_of_21_letters_.pes");
    const std::string bytes = WriteDesign<CPesWriter>(document, path);
    const DecodedMachineFile file = DecodePes(bytes);
    ASSERT_TRUE(file.valid);
    EXPECT_EQ(file.label, "a_name_of_21_le");
    EXPECT_EQ(file.threads.size(), 1u);
    // W = H = 0 and two preview pictures.
    EXPECT_EQ(bytes[77], 0);
    EXPECT_EQ(bytes[79], 0);
    const size_t pec = (size_t)(unsigned char)bytes[8] | ((size_t)(unsigned char)bytes[9] << 8);
    const size_t stitchLength = (size_t)(unsigned char)bytes[pec + 514] | ((size_t)(unsigned char)bytes[pec + 515] << 8);
    EXPECT_EQ(bytes.size(), pec + 512 + stitchLength + 2 * 228);
    // The jump to the start point leads in the 0x90 form.
    EXPECT_EQ((unsigned char)bytes[pec + 512 + 16] & 0xF0, 0x90);
}

TEST(MachineFileFormats, PesOfAWideDesignIsLargeAndMovesNeverOverrun)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(100, 10);
    document.GetPrintOptions().SetFabricCountAcross(14);
    document.SetCellAt(0, 0, CCell(1));
    document.SetCellAt(70, 0, CCell(1));
    const std::string bytes = WriteDesign<CPesWriter>(document, TempPath("wide.pes"));
    const DecodedMachineFile file = DecodePes(bytes);
    ASSERT_TRUE(file.valid);
    // 71 cells of 1.81 mm: more than 100 mm.
    EXPECT_EQ(bytes[12], 1);
    EXPECT_GT((unsigned char)bytes[77] | ((unsigned char)bytes[78] << 8), 1000);
}

// Designs whose start point, the chart's centre, lies more than 2047
// tenths of a millimetre from the left or top edge of what is stitched:
// a row of 238 cells at 14 count (431 mm), and a 10 x 10 motif (18 mm)
// in the corner of a 300 x 300 chart. Worked by hand from the writer's
// rules (a cell of 181 units; the origin the centre of the stitched
// cells; a point trunc((x - origin) / 10 + 0.5) across and
// trunc((origin - y) / 10 + 0.5) up) and the format's: the PEC moves
// start at the top-left corner of the extents, (W / 2, H / 2) from the
// centre, y growing down, and one record moves at most 2047 each way.
// Read back by the test's own decoder from the reader's origin.
//   Row: origin (21539, 905), start (21539, 905) = machine (0, 0); the
//   cells reach x -2153..2154, y -90..91, so W = 4307, H = 181 and the
//   start lies at (2153, 91): records to (2047, 2047 * 91 / 2153 = 86),
//   then (2153, 91). The header's box is placed 2153 in across (its
//   left edge 2153 left of the centre) and 1000 down.
//   Motif: origin (905, 905), start (27150, 27150) = machine (2625,
//   -2624), which the writer reaches from the centre in jumps of at most
//   2047: first to (2047, 2047 * -2624 / 2625 = -2046). Extents x
//   -90..2625, y -2624..91, W = H = 2715, so a point lies at (1357 + x,
//   1358 - y): the first jump's end at (3404, 3404), reached through
//   (2047, 2047) (equal axes: the step goes down), the start at (3982,
//   3982), the motif's cells at 1267..1448 both ways. The box is placed
//   1000 across, 2624 down.
TEST(MachineFileFormats, PesReachesAStartFarFromTheCornerAndKeepsItsHeaderBoxInRange)
{
    const struct {
        const char* name;
        int width, height;
        int cellsAcross, cellsDown, lastX, lastY; // the stitched cells: a block, or its corners
        bool block;
        std::vector<DecodedMachineFile::Record> firstMoves;
        int minX, minY, maxX, maxY; // of every stitch, from the reader's origin
        int header[4];              // the box at offset 31: left, top, right, bottom
        float placeX, placeY;       // the placement at offset 63
        int w, h;
    } cases[] = {
        {"row.pes", 238, 10, 0, 0, 237, 9, false, {{'J', 2047, 86}, {'J', 2153, 91}},
         0, 0, 4307, 181, {0, 910, 4307, 1091}, 2153.0f, 1000.0f, 4307, 181},
        {"corner.pes", 300, 300, 10, 10, 0, 0, true, {{'J', 2047, 2047}, {'J', 3404, 3404}, {'J', 3982, 3982}},
         1267, 1267, 3982, 3982, {910, 0, 3625, 2715}, 1000.0f, 2624.0f, 2715, 2715},
    };
    for (const auto& c : cases) {
        CTavelDoc document(1, TRUE);
        CActiveDocumentScope active(&document);
        document.AllocateGrid(c.width, c.height);
        document.GetPrintOptions().SetFabricCountAcross(14);
        if (c.block) {
            for (int x = 0; x < c.cellsAcross; ++x)
                for (int y = 0; y < c.cellsDown; ++y)
                    document.SetCellAt(x, y, CCell(1));
        } else {
            document.SetCellAt(c.cellsAcross, c.cellsDown, CCell(1));
            document.SetCellAt(c.lastX, c.lastY, CCell(1));
        }
        const std::string bytes = WriteDesign<CPesWriter>(document, TempPath(c.name));
        const DecodedMachineFile file = DecodePes(bytes);
        ASSERT_TRUE(file.valid) << c.name;
        EXPECT_EQ(file.pecWidth, c.w) << c.name;
        EXPECT_EQ(file.pecHeight, c.h) << c.name;
        ASSERT_GE(file.records.size(), c.firstMoves.size()) << c.name;
        for (size_t i = 0; i < c.firstMoves.size(); ++i)
            EXPECT_EQ(file.records[i], c.firstMoves[i])
                << c.name << " " << i << ": " << file.records[i].kind << " " << file.records[i].x << ","
                << file.records[i].y;
        EXPECT_EQ(file.minX, c.minX) << c.name;
        EXPECT_EQ(file.minY, c.minY) << c.name;
        EXPECT_EQ(file.maxX, c.maxX) << c.name;
        EXPECT_EQ(file.maxY, c.maxY) << c.name;
        // The machine returns to the start at the end.
        EXPECT_EQ(file.lastX, c.firstMoves.back().x) << c.name;
        EXPECT_EQ(file.lastY, c.firstMoves.back().y) << c.name;
        auto u16 = [&](size_t at) { return (int)(unsigned char)bytes[at] | ((int)(unsigned char)bytes[at + 1] << 8); };
        auto f32 = [&](size_t at) {
            float v = 0;
            std::memcpy(&v, bytes.data() + at, 4);
            return v;
        };
        for (int copy = 0; copy < 2; ++copy)
            for (int k = 0; k < 4; ++k)
                EXPECT_EQ(u16(31 + (size_t)copy * 8 + (size_t)k * 2), c.header[k]) << c.name << " " << copy << " " << k;
        EXPECT_EQ(f32(63), c.placeX) << c.name;
        EXPECT_EQ(f32(67), c.placeY) << c.name;
        EXPECT_EQ(u16(77), c.w) << c.name;
        EXPECT_EQ(u16(79), c.h) << c.name;
    }
}

TEST(MachineFileFormats, PesRefusesMoreBlocksThanItsHeaderCounts)
{
    const std::string path = TempPath("many.pes");
    std::remove(path.c_str());
    CPesWriter writer(path.c_str());
    writer.BeginFile();
    for (int change = 0; change < 300; ++change) {
        writer.WriteColourChange(change % 255 + 1);
        writer.WriteStitch(change, 0);
    }
    writer.EndFile();
    EXPECT_NE(writer.GetFailureMessage().Find("at most 256"), -1) << writer.GetFailureMessage().GetString();
    writer.Close();
    // Nothing was written: no count wrapped, no colour in the wrong thread.
    EXPECT_EQ(ReadFileBytes(path).size(), 0u);
}

TEST(MachineFileFormats, PesThreadsAreKeptPerColourAndDifferWhileFree)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CPesWriter writer(nullptr);
    const int first = writer.MatchPecThread(1);
    const int second = writer.MatchPecThread(2);
    EXPECT_EQ(writer.MatchPecThread(1), first);
    EXPECT_NE(first, second);
}

TEST(MachineFileFormats, AFileThatCannotBeCreatedOrWrittenIsAFailure)
{
    {
        CDstWriter writer((TestRootFolder() + "/no/such/folder/x.dst").c_str());
        EXPECT_FALSE(writer.HasStream());
        EXPECT_FALSE(writer.Close());
    }
    {
        // Writing to a full device fails when the bytes go out.
        CDstWriter writer("/dev/full");
        ASSERT_TRUE(writer.HasStream());
        writer.BeginFile();
        writer.EndFile();
        EXPECT_FALSE(writer.Close());
    }
    SampleDocument sample;
    const std::string path = TestRootFolder() + "/no/such/folder/roses.dst";
    ExpectMessageBox box("Could not create the machine file " + path + "!", IDOK);
    EXPECT_FALSE(SaveMachineFiles(&sample.document, path.c_str(), FALSE));
}

TEST(MachineFileFormats, DstHeaderExtentsEachFromItsOwnSide)
{
    // Origin (0, 0): the writer's start is a jump and a stitch there, then
    // stitches to design points (300, -500) and (-206, 406). Machine y is
    // the origin's y minus the design's; tenths of a millimetre are taken
    // as trunc(v / 10 + 0.5): the points are (30, 50) and (-20, -40)
    // (-20.6 + 0.5 truncates to -20), so by hand +X 30, -X 20, +Y 50, -Y 40
    // (each axis from its own extremes, no two equal), right-aligned before
    // the field's carriage return.
    const std::string path = TempPath("extents.dst");
    {
        CDstWriter writer(path.c_str());
        writer.BeginFile();
        writer.StitchTo(300, -500);
        writer.StitchTo(-206, 406);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    EXPECT_EQ(bytes.substr(38, 9), "+X:   30\r");
    EXPECT_EQ(bytes.substr(47, 9), "-X:   20\r");
    EXPECT_EQ(bytes.substr(56, 9), "+Y:   50\r");
    EXPECT_EQ(bytes.substr(65, 9), "-Y:   40\r");
}

TEST(MachineFileFormats, MovesAreWrittenAsMovesInEveryFormat)
{
    // EXP: a jump of (5, -3) is 0x80 0x04 then the two signed bytes.
    {
        const std::string path = TempPath("jump.exp");
        CExpWriter writer(path.c_str());
        writer.UpdatePosition(5, -3);
        writer.WriteJump(5, -3);
        ASSERT_TRUE(writer.Close());
        EXPECT_EQ(Hex(ReadFileBytes(path)), "80 04 05 FD");
    }
    // PCS: a move to (10, 300) is the stitch record of the worked example
    // with the kind byte 0x04; the closing 14 bytes begin with a move to
    // where the needle is (never a stitch to the origin) and end in zeros.
    {
        const std::string path = TempPath("jump.pcs");
        CPcsWriter writer(path.c_str());
        writer.BeginFile();
        writer.WriteJump(10, 300);
        writer.WriteStitch(12, 301);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
        const std::string bytes = ReadFileBytes(path);
        ASSERT_EQ(bytes.size(), 70u + 2u * 9u + 14u);
        EXPECT_EQ(Hex(bytes.substr(70, 9)), "00 0A 00 00 00 2C 01 00 04");
        EXPECT_EQ(Hex(bytes.substr(79, 9)), "00 0C 00 00 00 2D 01 00 00");
        EXPECT_EQ(Hex(bytes.substr(88)), "00 0C 00 00 00 2D 01 00 04 00 00 00 00 00");
        // The header counts the one stitch, not the move.
        EXPECT_EQ(Hex(bytes.substr(68, 2)), "01 00");
    }
    // PEC: jump (0,0), stitch (10,0), jump (30,0), stitch (30,5), jump
    // (130,5). W = 130, H = 5, so a point is (x + 65, -2 - y) in the
    // section. The first jump reaches (65, -2) with H added to dy: 90 41
    // 90 03. The stitch: 0A 00. The jump of 20 carries the jump bit: 90 14
    // 90 00. The stitch of (0, -5): 00 7B. The jump of 100, longer than a
    // stitch (63), carries the trim bit: A0 64 A0 00. Then the end mark,
    // followed by the first preview's blank first row and its frame's top
    // line (columns 4 to 43: F0 FF FF FF FF 0F).
    {
        const std::string path = TempPath("jumps.pes");
        CPesWriter writer(path.c_str());
        writer.WriteJump(0, 0);
        writer.WriteStitch(10, 0);
        writer.WriteJump(30, 0);
        writer.WriteStitch(30, 5);
        writer.WriteJump(130, 5);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
        const std::string bytes = ReadFileBytes(path);
        const size_t pec = (size_t)(unsigned char)bytes[8] | ((size_t)(unsigned char)bytes[9] << 8);
        EXPECT_EQ(Hex(bytes.substr(pec + 512 + 16, 17 + 12)),
                  "90 41 90 03 0A 00 90 14 90 00 00 7B A0 64 A0 00 FF 00 00 00 00 00 00 F0 FF FF FF FF 0F");
        const DecodedMachineFile file = DecodePes(bytes);
        ASSERT_TRUE(file.valid);
        EXPECT_EQ(file.afterEnd, 0x00);
        EXPECT_EQ(file.jumps, 3);
        EXPECT_EQ(file.trims, 1);
        EXPECT_EQ(file.stitches, 2);
    }
}

TEST(MachineFileFormats, PecCutsTheThreadOnLongTravelsOnlyNotInsideALongStitch)
{
    // In tenths of a millimetre: a stitch of 100 (longer than a PES stitch,
    // 63) is sewn as a move with the needle down and a stitch where it
    // ends; the thread stays. The move of 400 to the next place, with the
    // needle up, cuts it: one trim in the file.
    const std::string path = TempPath("long.pes");
    CPesWriter writer(path.c_str());
    writer.JumpTo(0, 0);
    writer.StitchTo(0, 0);
    writer.StitchTo(1000, 0);
    writer.JumpTo(5000, 0);
    writer.StitchTo(5000, 0);
    writer.StitchTo(5200, 0);
    writer.EndFile();
    ASSERT_TRUE(writer.Close());
    const DecodedMachineFile file = DecodePes(ReadFileBytes(path));
    ASSERT_TRUE(file.valid);
    EXPECT_EQ(file.trims, 1);
    EXPECT_EQ(file.SewnStitches(), 1);
    EXPECT_EQ(file.maxX - file.minX, 520);
}

TEST(MachineFileFormats, PecPreviewIsTheRightWayUpInsideItsFrame)
{
    // An L: along the bottom (machine y 0) from x 0 to 100, then up to y
    // 100. W = H = 100; the picture inside the frame is 40 x 32 pixels from
    // column 4 and row 3, so the scale is 32 / 101 and 100 units are
    // trunc(31.68) = 31 pixels: the drawing is 32 x 32, centred from column
    // 4 + (40 - 32) / 2 = 8. The bottom line is row 3 + 31 = 34, columns 8
    // to 39; the upright is column 39 from row 34 up to row 3. The frame
    // adds columns 2 and 45 on rows 3 and 34, 1 and 46 between.
    const std::string path = TempPath("ell.pes");
    CPesWriter writer(path.c_str());
    writer.WriteJump(0, 0);
    writer.WriteStitch(0, 0);
    writer.WriteStitch(100, 0);
    writer.WriteStitch(100, 100);
    writer.EndFile();
    ASSERT_TRUE(writer.Close());
    const std::string bytes = ReadFileBytes(path);
    const size_t pec = (size_t)(unsigned char)bytes[8] | ((size_t)(unsigned char)bytes[9] << 8);
    const size_t stitchLength = (size_t)(unsigned char)bytes[pec + 514] | ((size_t)(unsigned char)bytes[pec + 515] << 8);
    const size_t pictures = pec + 512 + stitchLength;
    ASSERT_EQ(bytes.size(), pictures + 2 * 228);
    for (size_t picture : {pictures, pictures + 228}) {
        auto row = [&](int r) { return Hex(bytes.substr(picture + 6 * (size_t)r, 6)); };
        EXPECT_EQ(row(0), "00 00 00 00 00 00");
        EXPECT_EQ(row(1), "F0 FF FF FF FF 0F");
        EXPECT_EQ(row(2), "08 00 00 00 00 10");
        EXPECT_EQ(row(3), "04 00 00 00 80 20");
        EXPECT_EQ(row(20), "02 00 00 00 80 40");
        EXPECT_EQ(row(34), "04 FF FF FF FF 20");
        EXPECT_EQ(row(35), "08 00 00 00 00 10");
        EXPECT_EQ(row(36), "F0 FF FF FF FF 0F");
        EXPECT_EQ(row(37), "00 00 00 00 00 00");
    }
}

TEST(MachineFileFormats, PecThreadIsTheNearestFreeOne)
{
    // Without a palette bar every design colour shows as grey (128, 128,
    // 128). By hand, over the format's thread table, the nearest PEC thread
    // is 39 Gray (135, 135, 135): 49 + 49 + 49 = 147; the next, for a
    // second colour once 39 is taken, is 9 Lilac (145, 95, 172): 289 +
    // 1089 + 1936 = 3314 (46 (104, 106, 176) is 3364).
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CPesWriter writer(nullptr);
    EXPECT_EQ(writer.MatchPecThread(1), 39);
    EXPECT_EQ(writer.MatchPecThread(2), 9);
    EXPECT_EQ(writer.MatchPecThread(1), 39);
}

// A stitch of exactly the longest a DST record holds is one stitch, not
// carried by jumps. By hand: after the start at the origin, a stitch from
// (0, 0) to 2420 hundredths of a millimetre, 242 tenths, is 121 over the
// longest (121): one jump to 121, then a stitch of 121 to 242. The file's
// longest stitch, read by the test's own decoder, is 121.
TEST(MachineFileFormats, DstStitchOfTheLongestARecordHoldsStaysAStitch)
{
    const std::string path = TempPath("longest.dst");
    {
        CDstWriter writer(path.c_str());
        writer.BeginFile();
        writer.JumpTo(0, 0);
        writer.StitchTo(2420, 0);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const DecodedMachineFile file = DecodeDst(ReadFileBytes(path));
    ASSERT_TRUE(file.valid);
    EXPECT_EQ(file.longestStitch, 121);
    ASSERT_GE(file.records.size(), 2u);
    using R = DecodedMachineFile::Record;
    EXPECT_EQ(file.records[file.records.size() - 2], (R{'J', 121, 0}));
    EXPECT_EQ(file.records.back(), (R{'S', 242, 0}));
}

TEST(MachineFileFormats, PcsRefusesMoreStitchesThanItsHeaderCounts)
{
    // 65,535 stitches fit the 16-bit count; one more is refused, and the
    // file is left empty rather than counted as 0.
    for (const int stitches : {0xFFFF, 0x10000}) {
        const std::string path = TempPath("many.pcs");
        std::remove(path.c_str());
        CPcsWriter writer(path.c_str());
        writer.BeginFile();
        for (int i = 0; i < stitches; ++i)
            writer.WriteStitch(i % 100, 5);
        writer.EndFile();
        writer.Close();
        const std::string bytes = ReadFileBytes(path);
        if (stitches == 0xFFFF) {
            EXPECT_TRUE(writer.GetFailureMessage().IsEmpty());
            ASSERT_EQ(bytes.size(), 70u + 9u * 0xFFFF + 14u);
            EXPECT_EQ(Hex(bytes.substr(68, 2)), "FF FF");
        } else {
            EXPECT_NE(writer.GetFailureMessage().Find("65535"), -1) << writer.GetFailureMessage().GetString();
            EXPECT_EQ(bytes.size(), 0u);
        }
    }
    // Through the save, the user is told and no file is left behind.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(150, 150);
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            document.SetCellAt(x, y, CCell(1));
    const int needed = Expected(document, 999999, 999999, 120.0 / 7.0, false).stitches;
    ASSERT_GT(needed, 0xFFFF);
    const std::string path = TempPath("big.pcs");
    std::remove(path.c_str());
    ExpectMessageBox box("The design needs " + std::to_string(needed) +
                             " stitches; a PCS file holds at most 65535. Split the design into sections or save it "
                             "in another format.",
                         IDOK);
    // The save dialog hands the program a Windows path ("C:\\tmp\\..."), as
    // every path the program keeps is written.
    EXPECT_FALSE(SaveMachineFiles(&document, WindowsPathFromNative(path).c_str(), FALSE));
    EXPECT_FALSE(std::ifstream(path).good());
}

namespace {

// 200 x 200 cells at 14 to the inch (1.81 mm): colour 1 in two blocks far
// apart, colour 2 in short stripes with gaps, colour 3 in lone cells on a
// diagonal: moves between areas from one cell to most of the design.
void FillThreeColourDesign(CTavelDoc& document)
{
    document.AllocateGrid(200, 200);
    document.GetPrintOptions().SetFabricCountAcross(14);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            document.SetCellAt(x, y, CCell(1));
            document.SetCellAt(179 + x, 179 + y, CCell(1));
        }
    for (int x = 30; x < 170; x += 10)
        for (int y = 40; y < 160; y += 3)
            document.SetCellAt(x, y, CCell(2));
    for (int i = 0; i < 200; i += 7)
        document.SetCellAt(i, 199 - i, CCell(3));
}

} // namespace

TEST(MachineFileFormats, AThreeColourDesignReadsBackAsItsDstInEveryFormat)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    FillThreeColourDesign(document);
    const DecodedMachineFile dst = DecodeDst(WriteDesign<CDstWriter>(document, TempPath("three.dst")));
    const DecodedMachineFile exp = DecodeExp(WriteDesign<CExpWriter>(document, TempPath("three.exp")));
    const DecodedMachineFile pcs = DecodePcs(WriteDesign<CPcsWriter>(document, TempPath("three.pcs")));
    const DecodedMachineFile pes = DecodePes(WriteDesign<CPesWriter>(document, TempPath("three.pes")));
    ASSERT_TRUE(dst.valid && exp.valid && pcs.valid && pes.valid);
    // The design's largest move crosses most of its 362 mm; DST splits it
    // into jumps of at most 12.1 mm and sews no stitch longer.
    ASSERT_GT(dst.jumps, 30);
    EXPECT_LE(dst.longestStitch, 121);
    // Each format's stitch limit: EXP 127 and PEC 63 in tenths of a mm;
    // PCS has no limit of its own, but no stitch of this design is longer
    // than DST's 12.1 mm (71 units of 0.1714 mm).
    EXPECT_LE(exp.longestStitch, 127);
    EXPECT_LE(pes.longestStitch, 63);
    EXPECT_LE(pcs.longestStitch, 71);
    // The same stitches: EXP and PCS write DST's, needle-down stitches of
    // length 0 after each move included; PEC writes those as nothing.
    EXPECT_EQ(exp.stitches, dst.stitches);
    EXPECT_EQ(pcs.stitches, dst.stitches);
    EXPECT_EQ(pes.SewnStitches(), dst.SewnStitches());
    EXPECT_EQ(pcs.headerStitchCount, dst.stitches);
    // Two colour changes in each (PCS also selects the first colour).
    EXPECT_EQ(dst.colourChanges, 2);
    EXPECT_EQ(dst.headerColourChanges, 2);
    EXPECT_EQ(exp.colourChanges, 2);
    EXPECT_EQ(pes.colourChanges, 2);
    EXPECT_EQ(pcs.colourChanges, 3);
    // Extents: 0.1 mm units in DST, EXP and PEC; 120/7 hundredths in PCS.
    EXPECT_NEAR(exp.maxX - exp.minX, dst.maxX - dst.minX, 1);
    EXPECT_NEAR(exp.maxY - exp.minY, dst.maxY - dst.minY, 1);
    EXPECT_NEAR(pes.maxX - pes.minX, dst.maxX - dst.minX, 1);
    EXPECT_NEAR(pes.maxY - pes.minY, dst.maxY - dst.minY, 1);
    EXPECT_NEAR((pcs.maxX - pcs.minX) * 120.0 / 70.0, dst.maxX - dst.minX, 120.0 / 70.0);
    EXPECT_NEAR((pcs.maxY - pcs.minY) * 120.0 / 70.0, dst.maxY - dst.minY, 120.0 / 70.0);
    // The long moves cut the thread in PEC, and its end mark is followed by
    // the preview's blank first row; PCS ends where its last stitch is.
    EXPECT_GT(pes.trims, 0);
    EXPECT_EQ(pes.afterEnd, 0x00);
    EXPECT_TRUE(pcs.endRecord);
}

TEST(MachineFileFormats, SectionsDownShareTheRowsOfTheUsedArea)
{
    // Colours 1, 2 and 3 in rows 10, 15 and 20 of column 10: the used area
    // is rows 10 to 20, 11 rows, so two sections down take 6 rows each
    // (11 / 2 rounded up): rows 10 to 15 hold colours 1 and 2, rows 16 to
    // 21 colour 3. Each section's stitch list names its colours.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(30, 30);
    document.SetCellAt(10, 10, CCell(1));
    document.SetCellAt(10, 15, CCell(2));
    document.SetCellAt(10, 20, CCell(3));
    document.GetMachineOutputSettings().SetSectionsAcross(1);
    document.GetMachineOutputSettings().SetSectionsDown(2);
    document.GetMachineOutputSettings().SetMarkSectionJoins(FALSE);
    ASSERT_TRUE(SaveMachineFiles(&document, TempPath("rows.txt").c_str(), FALSE));
    auto colours = [](const std::string& text) {
        std::string found;
        for (size_t at = text.find("Colour Change to "); at != std::string::npos;
             at = text.find("Colour Change to ", at + 1))
            found += text[at + 17];
        return found;
    };
    EXPECT_EQ(colours(ReadFileBytes(TempPath("rows1.txt"))), "12");
    EXPECT_EQ(colours(ReadFileBytes(TempPath("rows2.txt"))), "3");
}

TEST(MachineFileFormats, PesOfAWriterGivenNoMoveHasTheExtentsOfOneUnit)
{
    // No move at all: the extents become (0, 0) to (1, 1), so W = H = 1 and
    // the header's extents read 1000, 1000, 1001, 1001. The fixed fields
    // from offset 12: not large (0), 1, 1, 0xFFFF, 0, 7, "CEmbOne".
    const std::string path = TempPath("nothing.pes");
    CPesWriter writer(path.c_str());
    writer.EndFile();
    ASSERT_TRUE(writer.Close());
    const std::string bytes = ReadFileBytes(path);
    ASSERT_GT(bytes.size(), 97u);
    EXPECT_EQ(Hex(bytes.substr(12, 19)), "00 00 01 00 01 00 FF FF 00 00 07 00 43 45 6D 62 4F 6E 65");
    EXPECT_EQ(Hex(bytes.substr(31, 8)), "E8 03 E8 03 E9 03 E9 03");
    EXPECT_EQ(Hex(bytes.substr(77, 4)), "01 00 01 00");
}

TEST(MachineFileFormats, StitchesOverOneThreadAreWrittenAtHalfTheCellsSize)
{
    // 12.7 count: a cell of 2540 / 12.7 = 200 hundredths of a millimetre,
    // a stitch over one thread 100. A full stitch over one in the top-left
    // quarter of cell (5, 5) covers (1000, 1000)-(1100, 1100); a vertical
    // half stitch in the left half of cell (7, 5) covers (1400, 1000)-
    // (1500, 1200). Worked by hand from the writer's rules: the stitched
    // bounds are cells 5..8 across and 5..6 down, so the origin is
    // (1300, 1100) and the start the grid's centre (2000, 2000); a point
    // becomes trunc((x - 1300) / 10 + 0.5), trunc((1100 - y) / 10 + 0.5)
    // tenths of a millimetre (1000 gives -29, 1200 gives -9). Each cross
    // starts at its top-left corner, goes to its centre, top-right,
    // bottom-left, centre, bottom-right and back to top-left, with a tie of
    // 4 units (shorter for shorter moves) after every jump and before every
    // jump away; the first colour is not written.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(20, 20);
    document.GetPrintOptions().SetFabricCountAcross(12.7);
    document.GetMachineOutputSettings().SetCrossTimes(0);
    CStitchCell quarter, half;
    quarter.SetPart(CStitchCell::PART_TL, CCell(1));
    half.SetPart(CStitchCell::PART_LEFT, CCell(1));
    document.SetStitchCellAt(5, 5, quarter);
    document.SetStitchCellAt(7, 5, half);
    const DecodedMachineFile file = DecodeDst(WriteDesign<CDstWriter>(document, TempPath("overone.dst")));
    ASSERT_TRUE(file.valid);
    using R = DecodedMachineFile::Record;
    const std::vector<R> expected = {
        // The start, and the tie-off there before the first jump.
        {'J', 70, -89}, {'S', 70, -89}, {'S', 70, -89}, {'S', 70, -89},
        // The quarter: tie-in toward its centre (-24, 5), then its cross.
        {'J', -29, 10}, {'S', -29, 10}, {'S', -25, 6}, {'S', -29, 10}, {'S', -24, 5}, {'S', -19, 10},
        {'S', -29, 0}, {'S', -24, 5}, {'S', -19, 0}, {'S', -29, 10}, {'S', -25, 6}, {'S', -29, 10},
        // The half, half a cell wide and a cell tall: tie-in toward (15, 0).
        {'J', 10, 10}, {'S', 10, 10}, {'S', 12, 6}, {'S', 10, 10}, {'S', 15, 0}, {'S', 20, 10},
        {'S', 10, -9}, {'S', 15, 0}, {'S', 20, -9}, {'S', 10, 10}, {'S', 12, 6}, {'S', 10, 10},
        // Back to the start.
        {'J', 70, -89}, {'S', 70, -89}};
    ASSERT_EQ(file.records.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(file.records[i], expected[i]) << i << ": " << file.records[i].kind << " " << file.records[i].x
                                                << "," << file.records[i].y;
    EXPECT_EQ(file.stitches, 26);
    EXPECT_EQ(file.headerStitchCount, 31); // 30 records and the end record
}

namespace {

// Little-endian 16-bit words as bytes.
std::string Words(std::initializer_list<int> values)
{
    std::string out;
    for (int v : values) {
        out += (char)(v & 0xFF);
        out += (char)((v >> 8) & 0xFF);
    }
    return out;
}

} // namespace

// A whole PES file of two colour blocks, byte for byte up to its previews,
// worked by hand from the format. Moves: a jump to (0, 0), a needle-down
// stitch there, a stitch to (10, 0); colour 2; a jump to (10, 20) and a
// needle-down stitch there. Extents x 0..10, y 0..20: W = 10, H = 20, so a
// point is the section point (x + 5, -10 - y): (5, -10), (5, -10),
// (15, -10); (15, -30), (15, -30). Without a palette every colour shows as
// grey: colour 1 gets thread 39, colour 2 thread 9.
TEST(MachineFileFormats, PesFileOfTwoBlocksByteForByte)
{
    const std::string path = TempPath("blocks.pes");
    {
        CTavelDoc document(1, TRUE);
        CActiveDocumentScope active(&document);
        CPesWriter writer(path.c_str());
        writer.BeginFile();
        writer.WriteJump(0, 0);
        writer.WriteStitch(0, 0);
        writer.WriteStitch(10, 0);
        writer.WriteColourChange(2);
        writer.WriteJump(10, 20);
        writer.WriteStitch(10, 20);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    // The segments: per block a jump record (1, thread, 2, from the previous
    // point to the first, 03 80) and a stitch-block record (0, thread, the
    // block's stitches: the jumps not counted); each stitch's point; 03 80
    // between blocks; the block count, (2 l, thread) per block, 0, 0.
    const std::string segments = std::string("CSewSeg") + Words({1, 39, 2, 0, 0, 5, -10}) + "\x03\x80" +
                                 Words({0, 39, 2}) + Words({5, -10, 15, -10}) + "\x03\x80" +
                                 Words({1, 9, 2, 15, -10, 15, -30}) + "\x03\x80" + Words({0, 9, 1}) +
                                 Words({15, -30}) + Words({2, 0, 39, 2, 9, 0, 0});
    ASSERT_EQ(segments.size(), 79u);
    // The header: the PEC section at 97 + 79 = 176; not large; the fixed
    // words; the box 1000 + 0, 1000 + 0, 1000 + 10, 1000 + 20 twice; the
    // floats 1, 0, 0, 1, 1000, 1000; 1, 0; W, H; zeros; 2 records per
    // block; FFFF, 0, 7.
    std::string header = std::string("#PES0001") + std::string("\xB0\x00\x00\x00", 4) +
                         Words({0, 1, 1, 0xFFFF, 0, 7}) + "CEmbOne" +
                         Words({1000, 1000, 1010, 1020, 1000, 1000, 1010, 1020});
    for (const char* f : {"\x00\x00\x80\x3F", "\x00\x00\x00\x00", "\x00\x00\x00\x00", "\x00\x00\x80\x3F",
                          "\x00\x00\x7A\x44", "\x00\x00\x7A\x44"})
        header += std::string(f, 4);
    header += Words({1, 0, 0, 10, 20, 0, 0, 0, 0, 4, 0xFFFF, 0, 7});
    ASSERT_EQ(header.size(), 97u);
    // The PEC header: "LA:", the label and a space, spaces to byte 19 (CR),
    // FF 00 06 26 at 32, blocks - 1 at 48 and the threads from 49.
    std::string pec(512, ' ');
    pec.replace(0, 10, "LA:blocks ");
    pec[19] = '\r';
    pec.replace(32, 4, std::string("\xFF\x00\x06\x26", 4));
    pec[48] = 1;
    pec[49] = 39;
    pec[50] = 9;
    // The PEC stitches: the first jump from the top-left corner, (5, -10 +
    // H = 10): 90 05 90 0A; the needle-down stitch writes nothing; the
    // stitch of (10, 0): 0A 00; the colour change to thread 9 carrying the
    // move of (0, -20): 9F EC; the second needle-down stitch nothing; FF.
    const std::string stitches = Hex(std::string("\x90\x05\x90\x0A\x0A\x00"
                                                 "\x90\x00\x90\x00\xFE\xB0\x09\x90\x00\x9F\xEC\x90\x00\x90\x00\xFF",
                                                 22));
    // Its header: 00 00, 22 + 16 = 38 in three bytes, 31 FF F0, W, H,
    // 01E0, 01B0.
    const std::string stitchHeader = std::string("\x00\x00\x26\x00\x00\x31\xFF\xF0", 8) + Words({10, 20, 0x1E0, 0x1B0});
    ASSERT_EQ(bytes.size(), 97u + 79u + 512u + 16u + 22u + 3u * 228u);
    EXPECT_EQ(Hex(bytes.substr(0, 97)), Hex(header));
    EXPECT_EQ(Hex(bytes.substr(97, 79)), Hex(segments));
    EXPECT_EQ(Hex(bytes.substr(176, 512)), Hex(pec));
    EXPECT_EQ(Hex(bytes.substr(688, 16)), Hex(stitchHeader));
    EXPECT_EQ(Hex(bytes.substr(704, 22)), stitches);
}

// The large flag at offset 12 is set when W or H is over 1000 units. The
// extents are those of the points written alone (the origin is not among
// them): points (500, 300) and (1501, 700) give W = 1001, H = 400 and the
// box 1000 + 500, 1000 + 300, 1000 + 1501, 1000 + 700.
TEST(MachineFileFormats, PesIsLargeOnlyPastAThousandUnits)
{
    const struct {
        int x1, y1, x2, y2;
        int flag, w, h;
    } cases[] = {{0, 0, 1000, 1000, 0, 1000, 1000},
                 {0, 0, 1001, 0, 1, 1001, 0},
                 {0, 0, 0, 1001, 1, 0, 1001},
                 {500, 300, 1501, 700, 1, 1001, 400}};
    for (const auto& c : cases) {
        const std::string path = TempPath("large.pes");
        {
            CPesWriter writer(path.c_str());
            writer.WriteJump(c.x1, c.y1);
            writer.WriteStitch(c.x1, c.y1);
            writer.WriteJump(c.x2, c.y2);
            writer.WriteStitch(c.x2, c.y2);
            writer.EndFile();
            ASSERT_TRUE(writer.Close());
        }
        const std::string bytes = ReadFileBytes(path);
        EXPECT_EQ(Hex(bytes.substr(12, 2)), Hex(Words({c.flag}))) << c.x2 << "," << c.y2;
        EXPECT_EQ(Hex(bytes.substr(31, 8)), Hex(Words({1000 + c.x1, 1000 + c.y1, 1000 + c.x2, 1000 + c.y2})))
            << c.x2 << "," << c.y2;
        EXPECT_EQ(Hex(bytes.substr(77, 4)), Hex(Words({c.w, c.h}))) << c.x2 << "," << c.y2;
    }
}

// 59 threads (1 to 60 without 42) are given while free: with every colour
// grey, colours 1 to 59 take 59 different threads, none 0 or 42. The 60th
// and later colours share the nearest thread of all, 39 (135, 135, 135),
// 147 from grey (the next, 16 (168, 168, 168), is 4800 away), and colour 1
// keeps the 39 it got first.
TEST(MachineFileFormats, PecThreadsAreSharedOnceAllAreTaken)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CPesWriter writer(nullptr);
    std::vector<int> given;
    for (int colour = 1; colour <= 59; ++colour)
        given.push_back(writer.MatchPecThread(colour));
    std::vector<int> sorted = given;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all;
    for (int j = 1; j <= 60; ++j)
        if (j != 42)
            all.push_back(j);
    EXPECT_EQ(sorted, all);
    EXPECT_EQ(given[0], 39);
    EXPECT_EQ(writer.MatchPecThread(60), 39);
    EXPECT_EQ(writer.MatchPecThread(61), 39);
    EXPECT_EQ(writer.MatchPecThread(1), 39);
    EXPECT_EQ(writer.MatchPecThread(59), given[58]);
}

// A whole DST header and its records, worked by hand. A stitch to (3, 4):
// 3 = 3 (b1 bit 0), 4 = 3 + 1 (b1 bit 7, b0 bit 7): 80 81 03. Colour 2:
// 00 00 C3; colour 3 straight after writes nothing and is not counted. A
// jump of (-23, -11): -23 = -27 + 3 + 1 (b1 bits 3 and 0, b0 bit 0),
// -11 = -9 - 3 + 1 (b0 bit 4, b1 bit 6, b0 bit 7): 91 49 83. Colour 4
// after the jump and no stitch writes nothing. A stitch of (0, 107):
// 107 = 81 + 27 - 1 (b2 bit 5, b1 bit 5, b0 bit 6): 40 20 23. The end
// record 00 00 F3: five records. Extents x -20..3, y -7..100.
TEST(MachineFileFormats, DstWholeHeaderAndRecordsByHand)
{
    const std::string path = TempPath("header.dst");
    {
        CDstWriter writer(path.c_str());
        writer.BeginFile();
        auto move = [&](int x, int y, bool stitch) {
            writer.UpdatePosition(x, y);
            writer.UpdateExtents(x, y);
            if (stitch)
                writer.WriteStitch(x, y);
            else
                writer.WriteJump(x, y);
        };
        move(3, 4, true);
        writer.WriteColourChange(2);
        writer.WriteColourChange(3);
        move(-20, -7, false);
        writer.WriteColourChange(4);
        move(-20, 100, true);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 512u + 15u);
    // Each field in its width, the digits right-aligned before its CR.
    const std::string header = std::string("LA:OUTPUT          \r") + "ST:      5\r" + "CO:  1\r" + "+X:    3\r" +
                               "-X:   20\r" + "+Y:  100\r" + "-Y:    7\r" + "AX:+    0\r" + "AY:+    0\r" +
                               "MX:+    0\r" + "MY:+    0\r" + "PD:******\r" + "\x1A" + std::string(387, ' ');
    ASSERT_EQ(header.size(), 512u);
    EXPECT_EQ(bytes.substr(0, 512), header);
    EXPECT_EQ(Hex(bytes.substr(512)), "80 81 03 00 00 C3 91 49 83 40 20 23 00 00 F3");
}

// EXP, worked by hand: a colour before any stitch writes nothing; the
// stitch of (-5, 3) is FB 03; colour 2 is 80 01 00 00 and colour 3 straight
// after nothing; the move of (105, -127) is 80 04 69 81; colour 4 after a
// move and no stitch nothing; the stitch of (27, 3) 1B 03.
TEST(MachineFileFormats, ExpColourChangesOnlyAfterAStitch)
{
    const std::string path = TempPath("changes.exp");
    {
        CExpWriter writer(path.c_str());
        writer.BeginFile();
        writer.WriteColourChange(1);
        writer.UpdatePosition(-5, 3);
        writer.WriteStitch(-5, 3);
        writer.WriteColourChange(2);
        writer.WriteColourChange(3);
        writer.UpdatePosition(100, -124);
        writer.WriteJump(100, -124);
        writer.WriteColourChange(4);
        writer.UpdatePosition(127, -121);
        writer.WriteStitch(127, -121);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(Hex(ReadFileBytes(path)), "FB 03 80 01 00 00 80 04 69 81 1B 03");
}

// PCS positions are 24 bits: 70000 = 0x011170 is 70 11 01; 65536 is
// 00 00 01.
TEST(MachineFileFormats, PcsPositionsPastSixteenBits)
{
    const std::string path = TempPath("far.pcs");
    {
        CPcsWriter writer(path.c_str());
        writer.BeginFile();
        writer.WriteStitch(70000, 65536);
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    const std::string bytes = ReadFileBytes(path);
    ASSERT_EQ(bytes.size(), 70u + 9u + 14u);
    EXPECT_EQ(Hex(bytes.substr(70, 9)), "00 70 11 01 00 00 00 01 00");
}

// A section written from a copy of part of the design starts and ends at
// the centre of the whole design's grid, not of the section. By hand: the
// design is 30 x 20 cells on 14 count (a cell of 181), so the start is
// (30 x 181 / 2 + 0.5, 20 x 181 / 2 + 0.5) -> (2715, 1810); the section,
// 10 x 10 with cell (1, 1) stitched, has its origin at the centre of that
// cell's bounds, ((1 + 2) x 181 / 2, the same) = (271, 271). In tenths of a
// millimetre the start is ((2715 - 271) / 10 + 0.5, (271 - 1810) / 10 +
// 0.5) truncated: (244, -153).
TEST(MachineFileFormats, ASectionStartsAtTheCentreOfTheWholeGrid)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(30, 20);
    document.GetPrintOptions().SetFabricCountAcross(14);
    CChart section;
    ASSERT_TRUE(section.AllocateGrid(10, 10));
    section.SetCellAt(1, 1, CCell(1));
    const std::string path = TempPath("section.txt");
    {
        CStitchListWriter writer(path.c_str());
        writer.GenerateFromDesign(section);
        ASSERT_TRUE(writer.Close());
    }
    const std::string text = ReadFileBytes(path);
    // The first colour is chosen before the first move.
    EXPECT_EQ(text.substr(0, 56), "Colour Change to 1\r\nJump:  244 -153\r\nStitch:  244 -153\r\n");
    EXPECT_EQ(text.substr(text.size() - 36), "Jump:  244 -153\r\nStitch:  244 -153\r\n");
}

// A DST count wider than its field: the label is written over the digits.
// 1000 colour changes right-aligned in the 7 bytes at 31 take bytes 33 to
// 36, and "CO:" bytes 31 to 33: "CO:000" and the carriage return.
TEST(MachineFileFormats, DstLabelWinsOverDigitsTooWideForTheirField)
{
    const std::string path = TempPath("changes.dst");
    {
        CDstWriter writer(path.c_str());
        writer.BeginFile();
        for (int change = 0; change < 1000; ++change) {
            writer.WriteStitch(0, 0);
            writer.WriteColourChange(change % 2 + 1);
        }
        writer.EndFile();
        ASSERT_TRUE(writer.Close());
    }
    EXPECT_EQ(ReadFileBytes(path).substr(31, 7), "CO:000\r");
}
