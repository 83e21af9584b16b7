// The stitch collector's chunks (counts bounded by the bytes behind them),
// its generation with the document's settings, the preview's counts and
// lengths, and the machine output settings' chunks and conversions.
#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "embroidery/machine_file_saving.h"
#include "embroidery/machine_output_settings.h"
#include "embroidery/machine_stitch_collector.h"
#include "embroidery/machine_stitch_preview.h"
#include "embroidery/save_as_machine_format_dlg.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/streams.h"
#include "lines/line_segment.h"
#include "platform/gdi_canvas.h"
#include "printing/output_device.h"
#include "support/memory_stream.h"
#include "support/test_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

std::string Bytes(CStream* stream)
{
    std::string bytes((size_t)GetStreamLength(stream), '\0');
    ReadBytesAt(stream, 0, bytes.data(), (int)bytes.size());
    return bytes;
}

void PutInt(std::string& bytes, int v)
{
    bytes.append((const char*)&v, 4);
}

void PutDouble(std::string& bytes, double v)
{
    bytes.append((const char*)&v, 8);
}

// A chunk: tag, body length, body.
std::string Chunk(int tag, const std::string& body)
{
    std::string bytes;
    PutInt(bytes, tag);
    PutInt(bytes, (int)body.size());
    return bytes + body;
}

void Load(CMachineStitchCollector& collector, const std::string& bytes)
{
    MemoryStream stream;
    WriteBytes(stream.stream, bytes.data(), (int)bytes.size());
    RewindStream(stream.stream);
    collector.LoadMachineStitches(stream.stream);
}

// One cross at cell (1, 1) of a 3 x 3 design, stitched once, previewed.
void PreviewOneCross(CTavelDoc& document, CMachineStitchPreview& preview)
{
    document.AllocateGrid(3, 3);
    document.SetCellAt(1, 1, CCell(1));
    document.GetMachineOutputSettings().SetCrossTimes(0);
    preview.Generate(&document);
}

} // namespace

TEST(MachineStitchCollector, SavedChunksHoldTheSegmentsChangesAndCount)
{
    std::string jumps;
    PutInt(jumps, 1);
    for (double v : {0.5, 1.0, 7.25, -2.0})
        PutDouble(jumps, v);
    std::string changes;
    PutInt(changes, 2);
    PutInt(changes, 4);
    PutInt(changes, 9);
    std::string count;
    PutInt(count, 321);
    const std::string file = Chunk(7233, jumps) + Chunk(7234, changes) + Chunk(7235, count) + std::string(4, '\xFF');

    CDesign design;
    Load(design, file);
    ASSERT_EQ(design.GetJumpCount(), 1);
    CStitchSegment segment;
    ASSERT_TRUE(design.GetJumpSegment(0, &segment));
    EXPECT_EQ(segment.x2, 7.25);
    EXPECT_EQ(design.GetColourChange(1), 9);
    EXPECT_EQ(design.GetStitchCount(), 321);
    MemoryStream saved;
    design.SaveMachineStitches(saved.stream);
    EXPECT_EQ(Bytes(saved.stream), file);
}

TEST(MachineStitchCollector, CountsAreBoundedByTheBytesBehindThem)
{
    const struct {
        const char* name;
        int jumpCount, jumpRecords, changeCount, changeRecords;
        int jumps, changes;
    } cases[] = {
        {"counts far beyond the data", 200000000, 1, 1000000000, 2, 1, 2},
        {"negative counts", -5, 1, -1, 1, 0, 0},
        {"a record cut short", 3, 2, 3, 3, 2, 3},
    };
    for (const auto& c : cases) {
        std::string jumps;
        PutInt(jumps, c.jumpCount);
        for (int i = 0; i < c.jumpRecords * 4; ++i)
            PutDouble(jumps, i);
        if (std::strcmp(c.name, "a record cut short") == 0)
            jumps.append(12, '\0');
        std::string changes;
        PutInt(changes, c.changeCount);
        for (int i = 0; i < c.changeRecords; ++i)
            PutInt(changes, i + 1);
        CDesign design;
        Load(design, Chunk(7233, jumps) + Chunk(7234, changes) + std::string(4, '\xFF'));
        EXPECT_EQ(design.GetJumpCount(), c.jumps) << c.name;
        EXPECT_EQ(design.GetColourChangeCount(), c.changes) << c.name;
    }
    // The stitch count alone, with no jumps.
    std::string count;
    PutInt(count, 12);
    CDesign design;
    Load(design, Chunk(7235, count) + std::string(4, '\xFF'));
    EXPECT_EQ(design.GetJumpCount(), 0);
    EXPECT_EQ(design.GetStitchCount(), 12);
}

TEST(MachineStitchCollector, GenerationTakesCrossTimesModuloThreeAsPasses)
{
    // One cross: the start (a stitch), the tie-off before the jump to the
    // cell (2), the tie-in (3), then 2 + 4n stitches for n passes.
    for (int times : {2, 5, -1, 0}) {
        CTavelDoc document(1, TRUE);
        CActiveDocumentScope active(&document);
        document.AllocateGrid(4, 4);
        document.SetCellAt(1, 1, CCell(1));
        document.GetMachineOutputSettings().SetCrossTimes(times);
        document.GenerateAll(FALSE);
        const int passes = ((times % 3) + 3) % 3 + 1;
        EXPECT_EQ(document.GetStitchCount(), 8 + 4 * passes) << times;
        // The first jump of the collector's life is recorded at length 0.
        ASSERT_EQ(document.GetJumpCount(), 2) << times;
        CStitchSegment first, second;
        document.GetJumpSegment(0, &first);
        document.GetJumpSegment(1, &second);
        EXPECT_EQ(first.x2, 0.0);
        EXPECT_EQ(second.x2, 1.0);
        EXPECT_EQ(second.y2, 1.0);
        EXPECT_EQ(document.GetColourChangeCount(), 1);
    }
}

TEST(MachineStitchCollector, AJumpAsLongAsTheLongestMoveIsOneJump)
{
    // The collector works in hundredths of a cell and takes moves of up to
    // 999,999 of them whole. A line starting 2,559,997 / 256 cells across
    // (trunc(2,559,997 x 100 / 256 + 0.5) = 999,999 hundredths) is reached
    // from the origin by a single jump, after the jump to the start point.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(10001, 2);
    CLineSegment line(CShortPoint(0, 0), CShortPoint(0, 0), 1, FALSE);
    line.SetStartFixed(CIntPoint(2559997, 0));
    line.SetEndFixed(CIntPoint(2559997, 256));
    document.CChart::AddLine(line);
    document.GenerateAll(FALSE);
    ASSERT_EQ(document.GetJumpCount(), 2);
    CStitchSegment jump;
    document.GetJumpSegment(1, &jump);
    EXPECT_EQ(jump, (CStitchSegment{0, 0, 9999.99, 0}));
}

TEST(MachineStitchPreview, CountsLengthsAndBoundsOfABlock)
{
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(6, 4);
    document.CChart::AddLine(CLineSegment(CShortPoint(2, 2), CShortPoint(4, 2), 5, FALSE));
    document.GetMachineOutputSettings().SetSingleBackstitchTimes(0);
    CMachineStitchPreview preview;
    preview.Generate(&document);
    ASSERT_EQ(preview.GetColourCount(), 1);
    EXPECT_EQ(preview.GetBlockColour(0), 5);
    EXPECT_EQ(preview.GetCrossStitchBlockCount(), 0);
    // One block: the tie-off at the start point (two stitches of length 0
    // at (0, 0)), the tie-in at the line's start (two of length 0; the
    // stitch that puts the needle down after the jump is dropped), the
    // sequencer's stitch at the start, and the line out and back.
    EXPECT_EQ(preview.GetBlockStitchCount(0), 8);
    EXPECT_EQ(preview.GetTotalStitchCount(), 8);
    EXPECT_EQ(preview.GetJumpCount(), 2);
    // Stitches of length 0 at (0, 0) leave the bounds alone.
    const RECT bounds = preview.GetBounds();
    EXPECT_EQ(bounds.left, 100);
    EXPECT_EQ(bounds.top, 100);
    EXPECT_EQ(bounds.right, 200);
    EXPECT_EQ(bounds.bottom, 100);
    // 2 cells of thread, in inches at 14 count.
    EXPECT_NEAR(preview.GetThreadLength(0, 14.0), 2 * 1.6666666666666667 / 14, 1e-12);
    EXPECT_NEAR(preview.GetWidthInches(14.0), 1.0 / 14, 1e-12);
}

TEST(MachineStitchPreview, CrossesAreDrawnHalfACellWide)
{
    // One cross at cell (1, 1): its bounds are the cell, so in a 200 x 200
    // rectangle a cell is u = 200 pixels and the picture fills it; each
    // stitch is a thick line u / 2 = 100 wide along a diagonal, a band
    // reaching 50 pixels across (and down) from it. By hand: pixel
    // (60, 20) is 40 across from the diagonal y = x and 120 from
    // x + y = 200, so it is inked; (80, 20) is 60 and 100 from them, so it
    // is not.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CMachineStitchPreview preview;
    PreviewOneCross(document, preview);
    const RECT bounds = preview.GetBounds();
    ASSERT_EQ(bounds.left, 100);
    ASSERT_EQ(bounds.right, 200);
    GdiCanvas canvas(200, 200);
    {
        COutputDevice device(&canvas.dc);
        COLORREF colours[256] = {};
        preview.Draw(&device, RECT{0, 0, 200, 200}, -1, FALSE, colours, FALSE, 14.0, 96, FALSE, FALSE, FALSE);
    }
    EXPECT_EQ(canvas.dc.GetPixel(60, 20), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(20, 60), RGB(0, 0, 0));
    EXPECT_EQ(canvas.dc.GetPixel(80, 20), RGB(255, 255, 255));
    EXPECT_EQ(canvas.dc.GetPixel(20, 80), RGB(255, 255, 255));
}

TEST(MachineStitchPreview, TheGridIsAHairlineAtAnyScale)
{
    // The cell grid is drawn with a pen of width 0: one device pixel wide
    // however the page is scaled, here three device pixels a unit (a
    // zoomed print preview). One cross at cell (1, 1) fills the 200 x 200
    // rectangle from (50, 50); the grid's left line is at x = 50, device
    // column 150. Across device row 450 (y = 150, the cell's middle, where
    // the cross's bands lie 50 to 150 units away) it is the only ink near.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CMachineStitchPreview preview;
    PreviewOneCross(document, preview);
    GdiCanvas canvas(900, 900);
    canvas.dc.SetMapMode(MM_ANISOTROPIC);
    canvas.dc.SetWindowExt(300, 300);
    canvas.dc.SetViewportExt(900, 900);
    {
        COutputDevice device(&canvas.dc);
        COLORREF colours[256] = {};
        preview.Draw(&device, RECT{50, 50, 250, 250}, -1, FALSE, colours, FALSE, 14.0, 96, FALSE, TRUE, FALSE);
    }
    const std::string row = canvas.Rows()[450];
    EXPECT_EQ(row.substr(140, 21), std::string(10, '.') + "#" + std::string(10, '.'));
}

TEST(MachineStitchPreview, NothingRecordedDrawsNothing)
{
    // A preview that recorded no stitch has empty bounds: neither the
    // blocks, the grid nor the jumps leave ink, whatever the options.
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    CMachineStitchPreview preview;
    GdiCanvas canvas(60, 40);
    {
        COutputDevice device(&canvas.dc);
        COLORREF colours[256] = {};
        for (BOOL trueSize : {FALSE, TRUE})
            preview.Draw(&device, RECT{0, 0, 60, 40}, -1, TRUE, colours, trueSize, 14.0, 96, TRUE, TRUE, TRUE);
    }
    for (const std::string& row : canvas.Rows())
        EXPECT_EQ(row, std::string(60, '.'));
}

TEST(MachineOutputSettings, ChunksAsWrittenAndReadAsStored)
{
    CMachineOutputSettings settings;
    settings.SetFileName("ab");
    settings.SetBackstitchSize(14);
    settings.SetCrossTimes(1);
    settings.SetSingleBackstitchTimes(0);
    settings.SetDoubleBackstitchTimes(1);
    settings.SetSectionsAcross(2);
    settings.SetSectionsDown(3);
    settings.SetMarkSectionJoins(TRUE);
    settings.SetFrenchKnotSize(100);
    MemoryStream stream;
    settings.Write(stream.stream);
    std::string expected;
    std::string body1 = std::string("\x02\x00" "ab", 4);
    for (int v : {14, 1, 0, 1})
        PutInt(body1, v);
    std::string body2, body3;
    for (int v : {2, 3, 1})
        PutInt(body2, v);
    PutInt(body3, 100);
    expected = Chunk(1375, body1) + Chunk(1376, body2) + Chunk(1377, body3) + std::string(4, '\xFF');
    EXPECT_EQ(Bytes(stream.stream), expected);

    // Values are taken as stored; their users bound them.
    std::string odd = std::string("\x00\x00", 2);
    for (int v : {0, 7, -4, 5})
        PutInt(odd, v);
    CMachineOutputSettings read;
    MemoryStream input;
    const std::string file = Chunk(1375, odd) + std::string(4, '\xFF');
    WriteBytes(input.stream, file.data(), (int)file.size());
    RewindStream(input.stream);
    read.Read(input.stream);
    EXPECT_EQ(read.GetBackstitchSize(), 0);
    EXPECT_EQ(read.GetCrossTimes(), 7);
    EXPECT_EQ(PositiveMod3(read.GetSingleBackstitchTimes()), 2);
}

TEST(MachineOutputSettings, MetricCountsAndSectionNames)
{
    EXPECT_EQ(PerInchToPer10cm(14), 55);
    EXPECT_EQ(Per10cmToPerInch(55), 14);
    EXPECT_EQ(MachineSectionOrder(2, 2), (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(MachineSectionOrder(3, 1), (std::vector<int>{1, 2, 3}));
    const struct {
        const char* path;
        int number;
        BOOL single;
        const char* name;
    } cases[] = {
        {"roses.pes", 3, FALSE, "roses3.pes"},
        {"roses.pes", 1, TRUE, "roses.pes"},
        {"/designs/roses", 2, FALSE, "/designs/roses2"},
        {"/designs.old/roses", 4, FALSE, "/designs.old/roses4"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(MachineSectionName(c.path, c.number, c.single).GetString(), c.name) << c.path;
}

TEST(MachineOutputSettings, TheWriterFollowsTheExtension)
{
    const struct {
        const char* name;
        int format;
    } cases[] = {{"a.DST", 3}, {"a.pes", 4}, {"a.Exp", 2}, {"a.pcs", 1}, {"a.txt", 1}, {"a.xyz", 1}, {"a", 1}};
    for (const auto& c : cases) {
        SetDefaultMachineFormat(1);
        CreateMachineWriter((TestRootFolder() + "/" + c.name).c_str());
        EXPECT_EQ(GetDefaultMachineFormat(), c.format) << c.name;
    }
    // An unknown extension writes PCS: the origin below the design.
    EXPECT_FALSE(CreateMachineWriter((TestRootFolder() + "/a.xyz").c_str())->IsOriginAtCentre());
    const std::unique_ptr<CMachineWriter> text = CreateMachineWriter((TestRootFolder() + "/a.txt").c_str());
    EXPECT_EQ(text->GetMaxStitchLength(), 999999);
    EXPECT_EQ(text->GetUnitDivisor(), 10.0);
}

TEST(MachineOutputSettings, ANewDocumentTakesTheDefaults)
{
    // The program's tests that save machine settings ran in this process
    // before: the defaults are those of a settings file without the keys.
    for (const char* key : {"BackstitchSize", "CrossTimes", "SingleBackstitchTimes", "DoubleBackstitchTimes"})
        DeleteSetting("MachineOutput", key);
    DeleteSetting("Program Settings", "FrenchKnotSize");
    EXPECT_EQ(GetBackstitchSize(), 14);
    CTavelDoc document(1, TRUE);
    const CMachineOutputSettings& settings = document.GetMachineOutputSettings();
    EXPECT_EQ(settings.GetBackstitchSize(), 14);
    EXPECT_EQ(settings.GetCrossTimes(), 1);
    EXPECT_EQ(settings.GetSingleBackstitchTimes(), 0);
    EXPECT_EQ(settings.GetDoubleBackstitchTimes(), 1);
    EXPECT_EQ(settings.GetFrenchKnotSize(), 100);
}

namespace {

// Idle calls of the document's stitch store until its work is done.
void CollectAtIdle(CTavelDoc& document)
{
    int calls = 0;
    while (document.RunIdleStep() && ++calls < 100000) {
    }
    ASSERT_LT(calls, 100000);
}

std::vector<CStitchSegment> JumpsOf(const CMachineStitchCollector& collector)
{
    const CStitchSegmentList& jumps = collector.GetJumpSegments();
    return {jumps.begin(), jumps.end()};
}

} // namespace

// The collection the stitch store makes at idle time after an edit is the
// one a whole generation makes of the same design, and the one a reopened
// design collects, and each of them again gives the same: colour 1 lies in
// three places, of which (1, 1) is the nearest to the origin although
// (9, 0) comes first row by row. Every sequence holds the start, as a new
// writer's does: a jump of length 0 to the start point, then (a stitch
// there and the tie-off of 2 stitches before the jump away from it, by the
// writer's rules) the jump to the first area.
TEST(MachineStitchCollector, CollectionAfterAnEditEqualsAWholeGenerationAndAReopenedDesign)
{
    SetBackgroundJumps(1);
    std::vector<BYTE> saved;
    std::vector<CStitchSegment> first, afterEdit, afterUndo;
    int stitchesFirst = 0, stitchesAfterEdit = 0, stitchesAfterUndo = 0;
    {
        CTavelDoc document(1, TRUE);
        CActiveDocumentScope active(&document);
        document.AllocateGrid(12, 12);
        for (auto [x, y] : {std::pair{9, 0}, {0, 9}, {1, 1}, {2, 1}})
            document.SetCellAt(x, y, CCell(1));
        document.SetCellAt(5, 5, CCell(2));
        document.CChart::AddLine(CLineSegment(CShortPoint(4, 16), CShortPoint(12, 16), 3, FALSE));
        document.SetChanged(TRUE);
        CollectAtIdle(document);
        first = JumpsOf(document);
        stitchesFirst = document.GetStitchCount();
        // An edit: the collection starts again.
        document.SetCellAt(5, 6, CCell(2));
        document.SetChanged(TRUE);
        CollectAtIdle(document);
        afterEdit = JumpsOf(document);
        stitchesAfterEdit = document.GetStitchCount();
        MemoryStream memory;
        document.WriteDesign(memory.stream);
        saved = memory.Bytes();
        // The edit taken back: the first design's counts again.
        document.SetCellAt(5, 6, CCell());
        document.SetChanged(TRUE);
        CollectAtIdle(document);
        afterUndo = JumpsOf(document);
        stitchesAfterUndo = document.GetStitchCount();
    }
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ(first[0], (CStitchSegment{0, 0, 0, 0})) << "the jump to the start point";
    // The first area: the whole cell at (1, 1), entered at its top-left
    // corner straight from the start.
    EXPECT_EQ(first[1], (CStitchSegment{0, 0, 1, 1}));
    EXPECT_EQ(afterUndo, first);
    EXPECT_EQ(stitchesAfterUndo, stitchesFirst);
    ASSERT_GE(afterEdit.size(), 3u);
    EXPECT_EQ(afterEdit[0], (CStitchSegment{0, 0, 0, 0}));
    EXPECT_EQ(afterEdit[1], (CStitchSegment{0, 0, 1, 1}));
    // (5, 6) joins the area of (5, 5): a cross more, no jump more.
    EXPECT_EQ(afterEdit.size(), first.size());
    EXPECT_GT(stitchesAfterEdit, stitchesFirst);

    CTavelDoc generated(1, TRUE);
    {
        CActiveDocumentScope active(&generated);
        MemoryStream memory(saved);
        ASSERT_TRUE(generated.ReadDesign(memory.stream, 0));
        generated.GenerateAll(FALSE);
    }
    EXPECT_EQ(JumpsOf(generated), afterEdit);
    EXPECT_EQ(generated.GetStitchCount(), stitchesAfterEdit);

    CTavelDoc reopened(1, TRUE);
    CActiveDocumentScope active(&reopened);
    MemoryStream memory(saved);
    ASSERT_TRUE(reopened.ReadDesign(memory.stream, 0));
    // As saved.
    EXPECT_EQ(JumpsOf(reopened), afterEdit);
    EXPECT_EQ(reopened.GetStitchCount(), stitchesAfterEdit);
    reopened.Restart(TRUE);
    CollectAtIdle(reopened);
    EXPECT_EQ(JumpsOf(reopened), afterEdit);
    EXPECT_EQ(reopened.GetStitchCount(), stitchesAfterEdit);
    // A whole generation after that gives the same again.
    reopened.GenerateAll(FALSE);
    EXPECT_EQ(JumpsOf(reopened), afterEdit);
    EXPECT_EQ(reopened.GetStitchCount(), stitchesAfterEdit);
}

// Designs so small that the store's steps of a colour run out before the
// colour is done (a step per cell of the design and colour): the idle
// collection still takes the colours in ascending order and equals a whole
// generation. The colour changes listed are the design's colours in
// ascending order, one each.
TEST(MachineStitchCollector, IdleCollectionOfTinyDesignsEqualsAWholeGeneration)
{
    SetBackgroundJumps(1);
    const struct {
        const char* name;
        int width, height;
        std::vector<int> cells;  // row by row
        std::vector<int> changes;
    } cases[] = {
        {"one cell", 1, 1, {1}, {1}},
        {"two colours side by side", 2, 1, {1, 2}, {1, 2}},
        {"two areas then a colour", 3, 1, {3, 0, 3}, {3}},
        {"three colours in a column", 1, 3, {2, 1, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        auto draw = [&c](CTavelDoc& design) {
            design.AllocateGrid(c.width, c.height);
            for (int i = 0; i < c.width * c.height; ++i)
                if (c.cells[(size_t)i])
                    design.SetCellAt(i % c.width, i / c.width, CCell(c.cells[(size_t)i]));
        };
        CTavelDoc document(1, TRUE);
        CActiveDocumentScope active(&document);
        draw(document);
        document.SetChanged(TRUE);
        CollectAtIdle(document);
        std::vector<int> changes;
        for (int i = 0; i < document.GetColourChangeCount(); ++i)
            changes.push_back(document.GetColourChange(i));
        EXPECT_EQ(changes, c.changes) << c.name;
        // The same design generated whole, also its collector's first.
        CTavelDoc whole(1, TRUE);
        CActiveDocumentScope wholeActive(&whole);
        draw(whole);
        whole.GenerateAll(FALSE);
        EXPECT_EQ(JumpsOf(whole), JumpsOf(document)) << c.name;
        EXPECT_EQ(whole.GetStitchCount(), document.GetStitchCount()) << c.name;
    }
}

namespace {

// The counts the status bar and the jump display show.
struct CollectedCounts {
    int stitches = 0;
    int used = 0;
    std::vector<CStitchSegment> jumps;
    std::vector<int> changes;
    bool operator==(const CollectedCounts& other) const = default;
};

// The jumps in one list and not the other, as many times as one holds
// more of them.
std::vector<CStitchSegment> SymmetricDifference(std::vector<CStitchSegment> a, std::vector<CStitchSegment> b)
{
    auto less = [](const CStitchSegment& p, const CStitchSegment& q) {
        return std::tie(p.x1, p.y1, p.x2, p.y2) < std::tie(q.x1, q.y1, q.x2, q.y2);
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    std::vector<CStitchSegment> out;
    std::set_symmetric_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(out), less);
    return out;
}

CollectedCounts CountsOf(CTavelDoc& document)
{
    CollectedCounts counts;
    counts.stitches = document.GetStitchCount();
    counts.used = document.GetUsedCount();
    counts.jumps = JumpsOf(document);
    for (int i = 0; i < document.GetColourChangeCount(); ++i)
        counts.changes.push_back(document.GetColourChange(i));
    return counts;
}

// The counts of a fresh document that reads the saved design and counts it
// whole: its idle pass for the colours used, a whole generation for the
// machine counts.
void CountAfresh(CTavelDoc& document, CollectedCounts* counts)
{
    MemoryStream saved;
    ASSERT_TRUE(document.WriteDesign(saved.stream));
    CTavelDoc fresh(1, TRUE);
    CActiveDocumentScope freshActive(&fresh);
    MemoryStream memory(saved.Bytes());
    ASSERT_TRUE(fresh.ReadDesign(memory.stream, 0));
    fresh.Restart(TRUE);
    CollectAtIdle(fresh);
    fresh.GenerateAll(FALSE);
    *counts = CountsOf(fresh);
}

} // namespace

// A big design's collection gives again what a colour added last time when
// the colour's cells did not change and its crosses begin where they began
// then. Sixty random edits of a design with placed items (one turned), a
// drawing sheet over all of it, cells of several colours and lines, and in
// the last fifteen stitches over one thread: after each, the counts the
// document collected at idle time equal those of a fresh document that
// reads the saved design and counts it whole (its idle pass for the
// colours used, a whole generation for the machine counts). The rows read
// whole through the items are the cells GetCellAt gives one by one, and a
// run free of stitch records holds none.
TEST(MachineStitchCollector, KeptColoursGiveWhatAFreshCountGivesAfterRandomEdits)
{
    SetBackgroundJumps(1);
    constexpr int kWidth = 29, kHeight = 17;
    std::mt19937 random(20261218);
    auto below = [&random](int n) { return (int)(random() % (unsigned)n); };
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (below(3))
                document.SetCellAt(x, y, CCell(1 + (x / 4 + y / 3) % 5));
    CChart motif;
    motif.AllocateGrid(5, 3);
    for (int i = 0; i < 5; ++i)
        motif.SetCellAt(i, i % 3, CCell(6));
    motif.SetCellAt(0, 2, CCell(2, 6, 0, 3));
    document.AddObject(3, 4, new CObjectChart(motif), 0, 1);
    document.AddObject(17, 9, new CObjectChart(motif), 1, 1);
    document.AddObject(0, 0, new COverlayChart(kWidth, kHeight), 0, 1);
    ASSERT_EQ(document.GetObjectCount(), 3);
    document.SetChanged(TRUE);
    CollectAtIdle(document);

    int marked = 0;
    for (int edit = 0; edit < 60; ++edit) {
        const int x = below(kWidth), y = below(kHeight);
        switch (below(edit >= 45 ? 7 : 6)) {
        case 0: document.SetCellAt(x, y, CCell(1 + below(6))); break;
        case 1: document.SetCellAt(x, y, CCell()); break;
        case 2: document.SetCellAt(x, y, CCell(below(4), 1 + below(6), below(4), 1 + below(6))); break;
        case 3: document.GetObject(2)->SetCellAt(x, y, CCell(below(7))); break;
        case 4: {
            const int item = below(2);
            document.SetObjectX(item, below(kWidth - 4));
            document.SetObjectY(item, below(kHeight - 4));
            break;
        }
        case 5:
            document.AddLine(CLineSegment(CShortPoint((short)(2 * x), (short)(2 * y)),
                                          CShortPoint((short)(2 * x + 2), (short)(2 * y)), 1 + below(6), FALSE));
            break;
        default: {
            CStitchCell record;
            record.SetPart(4 + below(4), CCell(1 + below(6)));
            document.SetStitchCellAt(x, y, record);
            break;
        }
        }
        const std::vector<CStitchSegment> before = JumpsOf(document);
        document.SetChanged(TRUE);
        CollectAtIdle(document);
        // Every jump taken out or put in is among those the view repaints.
        if (const std::vector<CStitchSegment>* changed = document.GetChangedJumps()) {
            ++marked;
            for (const CStitchSegment& jump : SymmetricDifference(before, JumpsOf(document)))
                ASSERT_NE(std::find(changed->begin(), changed->end(), jump), changed->end()) << "after edit " << edit;
        }

        for (int row = 0; row < kHeight; ++row) {
            std::vector<CCell> seen((size_t)kWidth);
            document.CopyVisibleRow(row, seen.data());
            for (int column = 0; column < kWidth; ++column) {
                ASSERT_EQ(seen[(size_t)column], *document.GetCellAt(column, row)) << column << "," << row;
                const int free = document.GetStitchCellFreeRun(column, row);
                for (int k = 0; k < free; ++k)
                    ASSERT_EQ(document.GetStitchCellAt(column + k, row), nullptr) << column + k << "," << row;
            }
        }

        CollectedCounts fresh;
        ASSERT_NO_FATAL_FAILURE(CountAfresh(document, &fresh));
        ASSERT_EQ(CountsOf(document), fresh) << "after edit " << edit;
    }
    EXPECT_GE(marked, 30);
}

// A colour changed in a cell or two is walked again only round the change:
// its areas before the first the changed cells can reach, and those after
// the walk comes back to where the last collection stood, are given again.
// A sparse design of three colours scattered in small areas (a quarter of
// its cells, some of them quarter cells), then single cells set, cleared
// or split into quarters, at times two far apart at once: after each edit
// the counts and jumps equal those of a fresh document that reads the
// saved design and generates it whole, and over all the edits the cells
// walked are fewer than half of those a walk of every changed colour
// whole would take (counted here from the design, cell by cell).
TEST(MachineStitchCollector, AChangedColourIsWalkedOnlyRoundItsChangedCells)
{
    SetBackgroundJumps(1);
    constexpr int kWidth = 83, kHeight = 61;
    std::mt19937 random(20261219);
    auto below = [&random](int n) { return (int)(random() % (unsigned)n); };
    CTavelDoc document(1, TRUE);
    CActiveDocumentScope active(&document);
    document.AllocateGrid(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (below(4) == 0)
                document.SetCellAt(x, y, below(9) ? CCell(1 + below(3)) : CCell(1 + below(3), 0, 1 + below(3), 0));
    document.SetChanged(TRUE);
    CollectAtIdle(document);

    // The cells holding each colour in any quarter.
    auto cellsOf = [&document](int colour) {
        long long cells = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                for (int q = 0; q < 4; ++q)
                    if (document.GetCellAt(x, y)->GetQuarter(q) == colour) {
                        ++cells;
                        break;
                    }
        return cells;
    };
    long long walked = 0, whole = 0;
    for (int edit = 0; edit < 80; ++edit) {
        bool changed[4] = {};
        const int places = below(4) == 0 ? 2 : 1;
        for (int place = 0; place < places; ++place) {
            const int x = place ? kWidth - 1 - below(20) : below(kWidth - 20), y = below(kHeight);
            const CCell was = *document.GetCellAt(x, y);
            CCell now;
            switch (below(3)) {
            case 0: now = CCell(1 + below(3)); break;
            case 1: break;
            default: now = CCell(1 + below(3), 0, 0, 1 + below(3)); break;
            }
            document.SetCellAt(x, y, now);
            for (int q = 0; q < 4; ++q) {
                changed[was.GetQuarter(q)] = true;
                changed[now.GetQuarter(q)] = true;
            }
        }
        for (int colour = 1; colour <= 3; ++colour)
            if (changed[colour])
                whole += cellsOf(colour);
        const long long before = document.GetWalkedCrossCells();
        document.SetChanged(TRUE);
        CollectAtIdle(document);
        walked += document.GetWalkedCrossCells() - before;

        CollectedCounts fresh;
        ASSERT_NO_FATAL_FAILURE(CountAfresh(document, &fresh));
        ASSERT_EQ(CountsOf(document), fresh) << "after edit " << edit;
    }
    EXPECT_GT(whole, 80 * 300);
    EXPECT_LT(walked * 2, whole);
}
