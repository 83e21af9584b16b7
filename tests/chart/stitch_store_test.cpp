#include "chart/chart_test_helpers.h"
#include "chart/stitch_store.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printsettings/print_options.h"
#include "view/framing_settings.h"
#include "foundation/program_settings.h"
#include "lines/line_object.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"

#include <chrono>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A design of a given size; the stitch store is one of its parts.
class StoreDesign : public CDesign {
public:
    StoreDesign(int width, int height) { AllocateGrid(width, height); }
};

class StoreDocument : public CTavelDoc {
public:
    StoreDocument(int width, int height) { AllocateGrid(width, height); }
};

// Runs idle steps until the store has no work left; the number of calls.
int RunToEnd(CStitchStore& store)
{
    int calls = 1;
    while (store.RunIdleStep())
        ++calls;
    return calls;
}

COLORREF Pixel(const CDesignImage& image, int px, int py)
{
    const BYTE* p = image.GetPixels() + ((size_t)py * image.GetWidth() + px) * 3;
    return RGB(p[2], p[1], p[0]);
}

COLORREF WorkingPixel(const CDesignImage& image, int px, int py)
{
    const BYTE* p = image.GetWorkingPixels() + ((size_t)py * image.GetWorkingWidth() + px) * 3;
    return RGB(p[2], p[1], p[0]);
}

std::vector<int> Extents(const CDesignExtents& e)
{
    return {e.GetLeft(), e.GetTop(), e.GetRight(), e.GetBottom()};
}

} // namespace

TEST(StitchStoreTest, PictureSizeFollowsTheDesign)
{
    struct Case {
        int width, height, scale, pixelsWide, pixelsHigh;
    };
    const Case cases[] = {
        {1000, 600, 5, 400, 240},
        {3, 3, 1, 8, 6},
        {1, 1, 1, 4, 2},
        {200, 200, 1, 400, 400},
        {201, 200, 2, 204, 200},
    };
    for (const Case& c : cases) {
        StoreDesign design(c.width, c.height);
        CStitchStore& store = design;
        store.Restart(TRUE);
        EXPECT_EQ(store.GetScale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(store.GetWorkingWidth(), c.pixelsWide) << c.width << "x" << c.height;
        EXPECT_EQ(store.GetWorkingHeight(), c.pixelsHigh) << c.width << "x" << c.height;
    }
}

TEST(StitchStoreTest, FullPassBuildsExtentsFlagsAndPicture)
{
    StoreDesign design(6, 4);
    CStitchStore& store = design;
    design.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(design, 1, RGB(255, 0, 0));
    SetChartRgb(design, 2, RGB(0, 255, 0));
    SetChartRgb(design, 3, RGB(0, 0, 255));
    SetChartRgb(design, 4, RGB(9, 9, 9));
    design.SetCellAt(1, 1, CCell(1));
    design.SetCellAt(2, 1, CCell(0, 2, 0, 0));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_TOP, CCell(4));
    design.SetStitchCellAt(4, 2, record);
    design.CChart::AddLine(CLineSegment(CShortPoint(2, 6), CShortPoint(6, 6), 3, FALSE));
    design.AddLineObject(CLineObject(5, 0, 2, 0));

    store.Restart(TRUE);
    // The whole pass is far below the step limit of one idle call, so one
    // call finishes it, unless a loaded machine made that call outlast the
    // time limit: each call that leaves work must have run that long.
    for (int call = 1; call <= 100; ++call) {
        auto start = std::chrono::steady_clock::now();
        if (!store.RunIdleStep())
            break;
        auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_GE(took.count(), kStitchStoreTimeLimit) << "idle call " << call << " stopped before its limits";
    }
    EXPECT_EQ(store.GetFullPass().GetPhase(), PASS_DONE);

    EXPECT_TRUE(store.HasCrossStitches(1));
    EXPECT_TRUE(store.HasCrossStitches(2));
    EXPECT_TRUE(store.HasSingleBackstitch(3));
    EXPECT_FALSE(store.HasCrossStitches(3));
    EXPECT_TRUE(store.IsUsed(4));
    EXPECT_FALSE(store.IsUsed(5));
    // Cells (1,1)..(3,2), the record's square (4,2)..(5,3), the line from
    // (1,3) to (3,3) and the corners of the line object's cells at (5,0).
    EXPECT_EQ(Extents(store), (std::vector<int>{1, 0, 5, 3}));

    ASSERT_EQ(store.GetWidth(), 12);
    ASSERT_EQ(store.GetHeight(), 8);
    EXPECT_EQ(store.GetWidthInCells(), 6);
    EXPECT_EQ(Pixel(store, 0, 0), RGB(250, 250, 250));
    EXPECT_EQ(Pixel(store, 2, 2), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(store, 3, 3), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(store, 5, 2), RGB(0, 255, 0)) << "the top-right quarter";
    EXPECT_EQ(Pixel(store, 4, 2), RGB(250, 250, 250)) << "an empty quarter shows the fabric";
    EXPECT_EQ(Pixel(store, 8, 4), RGB(9, 9, 9));
    EXPECT_EQ(Pixel(store, 9, 4), RGB(9, 9, 9));
    EXPECT_EQ(Pixel(store, 8, 5), RGB(250, 250, 250));
    for (int x = 2; x <= 6; ++x)
        EXPECT_EQ(Pixel(store, x, 6), RGB(0, 0, 255)) << x;
    EXPECT_EQ(Pixel(store, 10, 0), RGB(0, 255, 0)) << "the line object";
}

TEST(StitchStoreTest, BoundedStepsAndRestartOnChange)
{
    StoreDesign design(300, 100);
    CStitchStore& store = design;
    for (int x = 0; x < 300; ++x)
        design.SetCellAt(x, 50, CCell(2));
    design.SetCellAt(299, 99, CCell(7));
    store.Restart(TRUE);
    RunToEnd(store);
    EXPECT_TRUE(store.HasCrossStitches(7));
    EXPECT_EQ(Extents(store), (std::vector<int>{0, 50, 300, 100}));

    // The change: colour 7 goes. One idle call does at most 10000 steps,
    // and until the pass commits the old results stay.
    design.SetCellAt(299, 99, CCell());
    store.Restart(TRUE);
    EXPECT_TRUE(store.RunIdleStep());
    EXPECT_EQ(store.GetFullPass().GetPhase(), PASS_CELLS);
    EXPECT_LE(store.GetFullPass().GetPosition(), 10000);
    EXPECT_TRUE(store.HasCrossStitches(7));
    EXPECT_EQ(Extents(store), (std::vector<int>{0, 50, 300, 100}));
    int calls = RunToEnd(store);
    EXPECT_GE(calls, 2);
    EXPECT_FALSE(store.HasCrossStitches(7));
    EXPECT_TRUE(store.HasCrossStitches(2));
    EXPECT_EQ(Extents(store), (std::vector<int>{0, 50, 300, 51}));

    // A restart in the middle abandons the pass: it begins again. The pass
    // is first taken beyond what one idle call can do (calls also stop at
    // a time limit, so how far one call gets depends on the machine).
    store.Restart(TRUE);
    auto beyondOneCall = [&] {
        return store.GetFullPass().GetPhase() == PASS_CELLS && store.GetFullPass().GetPosition() > 10000;
    };
    for (int call = 0; call < 100000 && !beyondOneCall(); ++call)
        store.RunIdleStep();
    ASSERT_TRUE(beyondOneCall());
    store.Restart(TRUE);
    EXPECT_EQ(store.GetFullPass().GetPhase(), PASS_RESTART);
    store.RunIdleStep();
    EXPECT_LE(store.GetFullPass().GetPosition(), 10000);
}

TEST(StitchStoreTest, ARestartWaitingAlreadyResetsOnce)
{
    StoreDesign design(4, 4);
    CStitchStore& store = design;
    store.Restart(TRUE);
    // An edit registers a cell at once; a second restart before the next
    // idle step keeps what it registered.
    store.RegisterCell(2, 3, CCell(5));
    EXPECT_EQ(Extents(store), (std::vector<int>{2, 3, 3, 4}));
    store.Restart(TRUE);
    int l, t, r, b;
    store.GetPending(&l, &t, &r, &b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{2, 3, 3, 4}));
}

TEST(StitchStoreTest, HoverRestartLeavesTheFullPassAlone)
{
    StoreDesign design(200, 100);
    CStitchStore& store = design;
    for (int i = 0; i < 3; ++i)
        design.CChart::AddLine(CLineSegment(CShortPoint(0, (short)i), CShortPoint(4, (short)i), 1, FALSE));
    design.AddLineObject(CLineObject(1, 1, 2, 0));
    design.SetCellAt(0, 0, CCell(1));
    store.Restart(TRUE);
    store.RunIdleStep();
    int phase = store.GetFullPass().GetPhase();
    long long position = store.GetFullPass().GetPosition();
    ASSERT_NE(phase, PASS_DONE);

    store.Restart(FALSE);
    EXPECT_EQ(store.GetFullPass().GetPhase(), phase);
    EXPECT_EQ(store.GetFullPass().GetPosition(), position);
    store.RunIdleStep();
    // The hover pass walks the lines and line objects only, then finishes.
    EXPECT_EQ(store.GetHoverPass().GetPhase(), PASS_DONE);
    EXPECT_EQ(store.GetRegistrationMode(), 1);
}

TEST(StitchStoreTest, MachinePhasesFeedTheCollectorOfADocument)
{
    for (int jumps : {1, 0}) {
        SetBackgroundJumps(jumps);
        StoreDocument document(5, 5);
        CStitchStore& store = document;
        document.SetCellAt(0, 0, CCell(1));
        document.SetCellAt(1, 0, CCell(1, 0, 0, 2));
        document.SetCellAt(4, 4, CCell(2));
        document.CChart::AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(2, 2), 9, FALSE));
        store.Restart(TRUE);
        RunToEnd(store);
        EXPECT_FALSE(store.IsCollecting());
        // Crosses of colours 1 and 2, then the line of colour 9. The jumps:
        // the first to the start point, one to colour 1's area (its two
        // cells touch), two to colour 2's separate cells, one to the line.
        EXPECT_EQ(store.GetColourChangeCount(), jumps ? 3 : 0) << jumps;
        if (jumps) {
            EXPECT_EQ(store.GetColourChange(0), 1);
            EXPECT_EQ(store.GetColourChange(1), 2);
            EXPECT_EQ(store.GetColourChange(2), 9);
        }
        EXPECT_EQ(store.GetJumpCount(), jumps ? 5 : 0) << jumps;
        EXPECT_TRUE(store.HasCrossStitches(2));
        EXPECT_FALSE(IsStitchStoreEarlyCommitDone());
    }
    SetBackgroundJumps(1);
}

TEST(StitchStoreTest, MachineCellPhaseVisitsOnlyCrossStitchColours)
{
    SetBackgroundJumps(1);
    StoreDesign design(2, 2);
    CStitchStore& store = design;
    store.SetCrossStitchFlag(3, TRUE);
    store.SetCrossStitchFlag(200, TRUE);
    store.SetSingleBackstitchFlag(7, TRUE);
    store.CommitRecount();
    CStitchIterator pass(&store);
    pass.SetChart(&design);
    pass.RequestRestart();
    std::set<long long> colours;
    int guard = 0;
    while (pass.Advance(1) && ++guard < 10000)
        if (pass.GetPhase() == PASS_MACHINE_CELLS)
            colours.insert(pass.GetPosition() / 4);
    // The phase's first step (colour 0) is the early commit.
    EXPECT_EQ(colours, (std::set<long long>{0, 3, 200}));
    EXPECT_EQ(pass.GetPhase(), PASS_DONE);
}

TEST(StitchStoreTest, SmallestDesignWalksOneCellAndEnds)
{
    StoreDesign design(1, 1);
    CStitchStore& store = design;
    EXPECT_FALSE(store.RunIdleStep()) << "nothing to do before a restart";
    store.Restart(TRUE);
    CStitchIterator& pass = store.GetFullPass();
    std::vector<std::pair<int, long long>> steps;
    while (pass.Advance(1))
        steps.push_back({pass.GetPhase(), pass.GetPosition()});
    // The cell and its record slot, then the early commit; no lines.
    EXPECT_EQ(steps, (std::vector<std::pair<int, long long>>{{0, 0}, {1, 0}, {5, -1}}));
    store.Restart(TRUE);
    EXPECT_FALSE(store.RunIdleStep());
    EXPECT_TRUE(store.IsEmpty());
    EXPECT_EQ(store.GetWidth(), 4);
}

TEST(StitchStoreTest, SpecialtyStitchesTakePartInTheFullPass)
{
    StoreDesign design(6, 4);
    CStitchStore& store = design;
    design.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(design, 5, RGB(10, 20, 30));
    design.AppendSpecialtyStitch(CPlacedStitch(3, 2, 5, nullptr), FALSE);

    store.Restart(TRUE);
    RunToEnd(store);
    EXPECT_TRUE(store.HasSpecialtyStitches(5));
    EXPECT_TRUE(store.IsUsed(5));
    EXPECT_FALSE(static_cast<CDesignExtents&>(store).IsEmpty());
    EXPECT_LE(store.GetLeft(), 3);
    EXPECT_LE(store.GetTop(), 2);
    EXPECT_GE(store.GetRight(), 3);
    EXPECT_GE(store.GetBottom(), 2);
    for (int py : {4, 5})
        for (int px : {6, 7})
            EXPECT_EQ(Pixel(store, px, py), RGB(10, 20, 30)) << px << "," << py;

    // Removing the stitch and restarting clears its colour again.
    design.DeleteSpecialtyStitch(0);
    store.Restart(TRUE);
    RunToEnd(store);
    EXPECT_FALSE(store.HasSpecialtyStitches(5));
}

// Cells an edit writes paint the working picture in the current scheme's
// colours as they are at that moment: a colour changed, by value or through
// a held entry, or another scheme chosen, shows in the cells written after.
// A row registered at once, with empty cells at both ends, runs of one
// cell longer than four and the same cell again after an empty one, flags
// exactly the colours of its quarters (63 and 64, 127 and 128 on both
// sides of a group of eight, the last colour 255) and widens the extents
// as its cells registered one by one do.
TEST(StitchStoreTest, ARowRegisteredAtOnceFlagsEachColourOfItsQuarters)
{
    const CCell row[] = {CCell(),    CCell(),    CCell(1),    CCell(1),         CCell(1),
                         CCell(1),   CCell(1),   CCell(1),    CCell(63, 64, 0, 127),
                         CCell(128), CCell(),    CCell(128),  CCell(0, 0, 200, 255), CCell(), CCell()};
    const int count = (int)(sizeof row / sizeof row[0]);
    StoreDesign byRow(20, 3), byCell(20, 3);
    for (CStitchStore* store : {static_cast<CStitchStore*>(&byRow), static_cast<CStitchStore*>(&byCell)}) {
        store->Restart(TRUE);
        RunToEnd(*store);
        store->BeginRecount();
    }
    CStitchStore& a = byRow;
    CStitchStore& b = byCell;
    a.RegisterCellRow(3, 1, row, count);
    for (int i = 0; i < count; i++)
        b.RegisterCell(3 + i, 1, row[i]);
    a.CommitRecount();
    b.CommitRecount();
    const std::set<int> colours = {1, 63, 64, 127, 128, 200, 255};
    for (int colour = 1; colour < 256; colour++)
        EXPECT_EQ(a.HasCrossStitches(colour) != FALSE, colours.count(colour) == 1) << colour;
    EXPECT_EQ(Extents(a), Extents(b));
}

TEST(StitchStoreTest, EditedCellsShowTheCurrentColours)
{
    StoreDesign design(8, 1);
    CStitchStore& store = design;
    design.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(design, 1, RGB(255, 0, 0));
    SetChartRgb(design, 2, RGB(0, 0, 255));
    store.Restart(TRUE);
    ASSERT_EQ(store.GetScale(), 1);

    design.SetCellAt(0, 0, CCell(1));
    SetChartRgb(design, 1, RGB(0, 255, 0));
    design.SetCellAt(1, 0, CCell(1));
    design.GetColourRef(CString(), 1).SetChartRgb(CString(), RGB(10, 20, 30));
    design.SetCellAt(2, 0, CCell(1));

    design.DuplicatePalette(0);
    design.SetPaletteChartName(1, "Evening");
    CPaletteColour evening;
    evening.SetChartRgb(CString(), RGB(99, 0, 99));
    design.SetColour("Evening", 1, evening);
    design.SetChartName("Evening", FALSE);
    design.SetCellAt(3, 0, CCell(1));
    design.SetChartName(CString(), FALSE);
    // Two colours in one cell, each quarter its own.
    design.SetCellAt(4, 0, CCell(2, 1, 1, 2));

    struct Expected {
        int px, py;
        COLORREF rgb;
    };
    const Expected expected[] = {
        {0, 0, RGB(255, 0, 0)},   {1, 0, RGB(255, 0, 0)},   {2, 0, RGB(0, 255, 0)}, {3, 0, RGB(0, 255, 0)},
        {4, 0, RGB(10, 20, 30)},  {6, 0, RGB(99, 0, 99)},   {8, 0, RGB(0, 0, 255)}, {9, 0, RGB(10, 20, 30)},
        {8, 1, RGB(10, 20, 30)},  {9, 1, RGB(0, 0, 255)},   {10, 0, RGB(250, 250, 250)},
    };
    for (const Expected& e : expected)
        EXPECT_EQ(WorkingPixel(store, e.px, e.py), e.rgb) << e.px << "," << e.py;
}

// At three half cells a pixel, a cell's two half cells across may fall on
// one pixel or on two: each pixel a half cell reaches takes its colour.
TEST(StitchStoreTest, EditedCellsPaintEveryPixelTheirHalfCellsReach)
{
    StoreDesign design(601, 2);
    CStitchStore& store = design;
    design.SetSpecialColourRGB(-6, 250, 250, 250);
    SetChartRgb(design, 1, RGB(255, 0, 0));
    SetChartRgb(design, 2, RGB(0, 255, 0));
    SetChartRgb(design, 3, RGB(0, 0, 255));
    store.Restart(TRUE);
    ASSERT_EQ(store.GetScale(), 3);
    design.SetCellAt(1, 1, CCell(1)); // half cells 2, 3 across and 2, 3 down: pixels 0 and 1 both ways
    design.SetCellAt(2, 0, CCell(2)); // half cells 4, 5 across, 0, 1 down: pixel (1, 0) again
    design.SetCellAt(600, 0, CCell(3)); // half cells 1200, 1201: pixel 400, the last of 404
    const struct {
        int px, py;
        COLORREF rgb;
    } expected[] = {
        {0, 0, RGB(255, 0, 0)}, {1, 0, RGB(0, 255, 0)}, {0, 1, RGB(255, 0, 0)}, {1, 1, RGB(255, 0, 0)},
        {2, 1, RGB(250, 250, 250)}, {400, 0, RGB(0, 0, 255)}, {401, 0, RGB(250, 250, 250)},
    };
    for (const auto& e : expected)
        EXPECT_EQ(WorkingPixel(store, e.px, e.py), e.rgb) << e.px << "," << e.py;
}

// The overview of the active design shows the mount round the stitches. A
// 40 x 40 design, one pixel a half cell (80 x 80 pixels), at 10 cells an
// inch: a mount 3 inches square (30 cells, 60 pixels) centred on the
// grid's middle (pixel 40) covers pixels 10 to 70 each way, its aperture
// 1 inch square (20 pixels) pixels 30 to 50. Worked by hand from the
// sizes.
TEST(StitchStoreTest, TheOverviewShowsTheMountRoundTheDesign)
{
    CTavelDoc document(1, TRUE);
    document.AllocateGrid(40, 40);
    SetActiveDocument(&document);
    document.GetPrintOptions().SetFabricCountAcross(10.0);
    document.GetPrintOptions().SetFabricCountDown(10.0);
    CFramingSettings& framing = document.GetFramingSettings();
    framing.SetMountWidth(3.0);
    framing.SetMountHeight(3.0);
    framing.SetApertureWidth(1.0);
    framing.SetApertureHeight(1.0);
    framing.SetApertureShape(0);
    framing.SetCentring(1);
    framing.SetMountColour(RGB(0, 200, 0));
    framing.SetShowMount(TRUE);
    CStitchStore& store = document;
    store.Restart(TRUE);
    for (int call = 0; call < 1000 && store.RunIdleStep(); ++call) {
    }
    ASSERT_EQ(store.GetWidth(), 80);
    ASSERT_EQ(store.GetHeight(), 80);
    auto pixel = [&](int x, int y) {
        const BYTE* p = store.GetPixels() + 3 * ((size_t)y * 80 + (size_t)x);
        return RGB(p[2], p[1], p[0]);
    };
    // The background is the design's fabric colour, as in a corner.
    const COLORREF mount = RGB(0, 200, 0), fabric = pixel(0, 0);
    EXPECT_NE(fabric, mount);
    EXPECT_EQ(pixel(5, 40), fabric);
    EXPECT_EQ(pixel(12, 40), mount);
    EXPECT_EQ(pixel(40, 12), mount);
    EXPECT_EQ(pixel(67, 67), mount);
    EXPECT_EQ(pixel(40, 40), fabric);
    EXPECT_EQ(pixel(75, 75), fabric);
    SetActiveDocument(nullptr);
}
