// The stitch sequencers: crosses stitched corner to corner and joined
// without jumps, the order of separate areas, backstitch networks walked
// out and back, satin lines, and French knots.
#include "chart/chart.h"
#include "embroidery/cross_stitch_sequencer.h"
#include "embroidery/line_stitch_sequencer.h"
#include "foundation/memory.h"
#include "lines/line_segment.h"
#include "machine_recording.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"
#include "resources/dialog_templates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

Events Crosses(CChart& chart, int passes)
{
    RecordingWriter writer;
    CCrossStitchSequencer sequencer(&chart, &writer, 100, passes);
    sequencer.Run(FALSE);
    return SequencerMoves(writer.events);
}

// The same work as idle steps do it, in the smallest parts: a row copied
// and a cell filed at a time, then the colours stepped area by area.
Events CrossesInParts(CChart& chart, int passes)
{
    RecordingWriter writer;
    CCrossStitchSequencer sequencer(&chart, &writer, 100, passes, FALSE);
    while (sequencer.CopyRows(&chart, 1)) {
    }
    sequencer.StartFiling();
    while (sequencer.FileCells(1)) {
    }
    for (int colour = 1; colour <= 255; ++colour)
        while (sequencer.StepColour(colour)) {
        }
    sequencer.FinishSteps();
    return SequencerMoves(writer.events);
}

// The jumps of a sequence of moves, in order.
Events Jumps(const Events& moves)
{
    Events jumps;
    std::copy_if(moves.begin(), moves.end(), std::back_inserter(jumps),
                 [](const MachineEvent& e) { return e.kind == 'J'; });
    return jumps;
}

Events Lines(CChart& chart, int maxLength, int singleTimes, int cell = 100, int knotSize = 100)
{
    RecordingWriter writer;
    CLineStitchSequencer sequencer(&chart, &writer, cell, maxLength, singleTimes, 1, knotSize);
    sequencer.Run(FALSE);
    return SequencerMoves(writer.events);
}

// A line between two cell points (whole cells).
CLineSegment CellLine(int x1, int y1, int x2, int y2, int colour, int layer = 0)
{
    CLineSegment line(CShortPoint((short)(2 * x1), (short)(2 * y1)), CShortPoint((short)(2 * x2), (short)(2 * y2)),
                      colour, FALSE);
    line.SetLayer(layer);
    return line;
}

// The incremental form fed lines given in half cells, one colour, one pass.
Events HalfCellLines(const std::vector<std::array<int, 4>>& lines, long long* looked = nullptr,
                     int maxStitch = 999999)
{
    RecordingWriter writer(maxStitch);
    CLineStitchSequencer sequencer(&writer, 100, 0, 0, 1, 100);
    for (const auto& l : lines)
        sequencer.AddLine(CLineSegment(CShortPoint((short)l[0], (short)l[1]), CShortPoint((short)l[2], (short)l[3]), 5, FALSE));
    sequencer.Refresh();
    if (looked)
        *looked = sequencer.GetLinesLookedAt();
    return SequencerMoves(writer.events);
}

// The second and third lines of the open "Processing items" window, or
// "none" when there is none.
std::string ProcessingLines()
{
    struct Found {
        HWND window = nullptr;
    } found;
    // Owned by whatever main window there is, so looked for among every
    // window's descendants too.
    static const WNDENUMPROC kLook = [](HWND window, LPARAM param) -> BOOL {
        char caption[64] = "";
        GetWindowText(window, caption, sizeof caption);
        if (std::string(caption) != "Processing items")
            return TRUE;
        reinterpret_cast<Found*>(param)->window = window;
        return FALSE;
    };
    EnumWindows(
        [](HWND window, LPARAM param) -> BOOL {
            return kLook(window, param) && EnumChildWindows(window, kLook, param) != FALSE;
        },
        (LPARAM)&found);
    if (!found.window)
        return "none";
    char second[64] = "", third[64] = "";
    GetDlgItemText(found.window, 1250, second, sizeof second);
    GetDlgItemText(found.window, 1251, third, sizeof third);
    return std::string(second) + " / " + third;
}

// A writer that notes what the progress window says as each colour begins.
class ProgressReadingWriter : public RecordingWriter {
public:
    void WriteColourChange(int colour) override
    {
        RecordingWriter::WriteColourChange(colour);
        shown.push_back(ProcessingLines());
    }
    std::vector<std::string> shown;
};

int Count(const Events& events, char kind)
{
    return (int)std::count_if(events.begin(), events.end(), [kind](const MachineEvent& e) { return e.kind == kind; });
}

} // namespace

TEST(StitchSequencing, AFullCrossIsStitchedCornerToCornerWithItsPasses)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(3, 3));
    chart.SetCellAt(0, 0, CCell(1));
    const Events one = {{'C', 1, 0},  {'J', 0, 0},    {'S', 50, 50},  {'S', 100, 0},
                        {'S', 0, 100}, {'S', 50, 50}, {'S', 100, 100}, {'S', 0, 0}};
    EXPECT_EQ(Crosses(chart, 1), one) << Describe(Crosses(chart, 1));
    const Events two = {{'C', 1, 0},    {'J', 0, 0},  {'S', 50, 50},  {'S', 100, 0},   {'S', 0, 100}, {'S', 100, 0},
                        {'S', 0, 100},  {'S', 50, 50}, {'S', 100, 100}, {'S', 0, 0},    {'S', 100, 100}, {'S', 0, 0}};
    EXPECT_EQ(Crosses(chart, 2), two) << Describe(Crosses(chart, 2));
}

// A big design's working grid is not cleared when it is made: its rows are
// copied from the chart, and a block freed just before, full of other
// bytes, may be taken again for it. The moves are those of the cells
// alone: the one cross of the test above, by hand, and none at all where
// the copy never ran (made for a chart of another size).
TEST(StitchSequencing, ABigGridIsSequencedFromItsCellsWhateverMemoryItTakes)
{
    const int side = 1024;
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(side, side));
    chart.SetCellAt(0, 0, CCell(1));
    auto freeOtherBytes = [] {
        CLargeArray<BYTE> other((size_t)side * side * sizeof(CCell), false);
        std::fill(other.data(), other.data() + other.size(), (BYTE)7);
    };
    const Events one = {{'C', 1, 0},  {'J', 0, 0},    {'S', 50, 50},  {'S', 100, 0},
                        {'S', 0, 100}, {'S', 50, 50}, {'S', 100, 100}, {'S', 0, 0}};
    freeOtherBytes();
    EXPECT_EQ(CrossesInParts(chart, 1), one);
    freeOtherBytes();
    EXPECT_EQ(Crosses(chart, 1), one);

    CChart small;
    ASSERT_TRUE(small.AllocateGrid(3, 3));
    freeOtherBytes();
    RecordingWriter writer;
    CCrossStitchSequencer sequencer(&chart, &writer, 100, 1, FALSE);
    EXPECT_FALSE(sequencer.CopyRows(&small, 1));
    sequencer.StartFiling();
    while (sequencer.FileCells(1 << 20)) {
    }
    for (int colour = 1; colour <= 255; ++colour)
        while (sequencer.StepColour(colour)) {
        }
    sequencer.FinishSteps();
    EXPECT_EQ(SequencerMoves(writer.events), Events{});
}

// The cells each colour is filed under, counted as the grid is copied: a
// cell once under each colour it holds. Counted by hand on a 4 x 2 chart:
// row 0: 1, 1, quarters 2 2 3 0, empty; row 1: quarters 1 3 3 1, 3, empty,
// empty. Colour 0: three empty cells and the quarter cell = 4; colour 1:
// 3; colour 2: 1; colour 3: 3. A cell taken away (sign -1) gives back its
// share: 1 3 3 1 leaves 1 and 3 at 2 each. A sequencer told not to count
// counts nothing, and given the counts stitches as one that counted.
TEST(StitchSequencing, ColoursAreCountedByTheCellsTheyAreFiledUnder)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(4, 2));
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(1, 0, CCell(1));
    chart.SetCellAt(2, 0, CCell(2, 2, 3, 0));
    chart.SetCellAt(0, 1, CCell(1, 3, 3, 1));
    chart.SetCellAt(1, 1, CCell(3));
    RecordingWriter writer;
    CCrossStitchSequencer counting(&chart, &writer, 100, 1, FALSE);
    while (counting.CopyRows(&chart, 1)) {
    }
    const size_t* counts = counting.GetColourCounts();
    EXPECT_EQ((std::vector<size_t>(counts, counts + 5)), (std::vector<size_t>{4, 3, 1, 3, 0}));

    size_t less[256] = {4, 3, 1, 3};
    CCrossStitchSequencer::CountCellColours(CCell(1, 3, 3, 1), less, -1);
    EXPECT_EQ((std::vector<size_t>(less, less + 5)), (std::vector<size_t>{4, 2, 1, 2, 0}));

    RecordingWriter quietWriter;
    CCrossStitchSequencer quiet(&chart, &quietWriter, 100, 1, FALSE);
    quiet.CountWhileCopying(false);
    while (quiet.CopyRows(&chart, 1)) {
    }
    EXPECT_EQ(std::count(quiet.GetColourCounts(), quiet.GetColourCounts() + 256, (size_t)0), 256);
    quiet.StartFiling();
    bool all[256];
    std::fill(std::begin(all), std::end(all), true);
    quiet.FileOnly(all);
    quiet.SetColourCounts(counts);
    while (quiet.FileCells(1)) {
    }
    for (int colour = 1; colour <= 255; ++colour)
        while (quiet.StepColour(colour)) {
        }
    quiet.FinishSteps();
    EXPECT_EQ(SequencerMoves(quietWriter.events), Crosses(chart, 1));
}

TEST(StitchSequencing, TouchingCellsFollowWithoutAJump)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(2, 1));
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(1, 0, CCell(1));
    const Events moves = Crosses(chart, 1);
    EXPECT_EQ(Count(moves, 'J'), 1) << Describe(moves);
    // The second cell is entered at the first cell's top-right corner.
    const Events head = {{'C', 1, 0}, {'J', 0, 0}, {'S', 50, 50}, {'S', 100, 0}, {'S', 150, 50}, {'S', 200, 0}};
    ASSERT_GE(moves.size(), head.size());
    EXPECT_EQ(Events(moves.begin(), moves.begin() + (long)head.size()), head) << Describe(moves);
    EXPECT_EQ(Count(moves, 'S'), 12);
}

TEST(StitchSequencing, AQuarterIsStitchedFromItsCornerToTheCentre)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(2, 2));
    chart.SetCellAt(0, 0, CCell(0, 0, 0, 4));
    const Events expected = {{'C', 4, 0},  {'J', 100, 100}, {'S', 50, 50},
                             {'S', 100, 100}, {'S', 50, 50}, {'S', 100, 100}};
    EXPECT_EQ(Crosses(chart, 2), expected) << Describe(Crosses(chart, 2));
}

TEST(StitchSequencing, StitchesOverOneThreadAreCrossesOfTheirPart)
{
    // Cell 100. Cell (0, 0): a full stitch over one in its top-right
    // quarter (colour 2) and a horizontal half stitch in its bottom half
    // (colour 3); cell (1, 0): a forward half stitch over one in its
    // top-left quarter and a vertical half stitch in its right half (both
    // colour 2). Worked by hand: a quarter spans 50 x 50, a vertical half
    // 50 x 100, a horizontal half 100 x 50. The full quarter (50..100,
    // 0..50) is entered at its top-left corner; its bottom-right corner
    // (100, 50) is the forward half's bottom-left corner, so the forward
    // half follows from there without a jump (centre (125, 25) to its
    // top-right (150, 0), centre to its bottom-left); the vertical half
    // (150..200, 0..100) needs a jump. Colour 3's half spans (0..100,
    // 50..100), centre (50, 75).
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(2, 1));
    CStitchCell first, second;
    first.SetPart(CStitchCell::PART_TR, CCell(2));
    first.SetPart(CStitchCell::PART_BOTTOM, CCell(3));
    second.SetPart(CStitchCell::PART_TL, CCell(0, 2, 2, 0));
    second.SetPart(CStitchCell::PART_RIGHT, CCell(2));
    chart.SetStitchCellAt(0, 0, first);
    chart.SetStitchCellAt(1, 0, second);
    const Events expected = {
        {'C', 2, 0},     {'J', 50, 0},    {'S', 75, 25},   {'S', 100, 0},   {'S', 50, 50},   {'S', 75, 25},
        {'S', 100, 50},  {'S', 125, 25},  {'S', 150, 0},   {'S', 125, 25},  {'S', 100, 50},  {'S', 50, 0},
        {'J', 150, 0},   {'S', 175, 50},  {'S', 200, 0},   {'S', 150, 100}, {'S', 175, 50},  {'S', 200, 100},
        {'S', 150, 0},   {'C', 3, 0},     {'J', 0, 50},    {'S', 50, 75},   {'S', 100, 50},  {'S', 0, 100},
        {'S', 50, 75},   {'S', 100, 100}, {'S', 0, 50}};
    EXPECT_EQ(Crosses(chart, 1), expected) << Describe(Crosses(chart, 1));
    EXPECT_EQ(CrossesInParts(chart, 1), expected) << Describe(CrossesInParts(chart, 1));
}

TEST(StitchSequencing, ACellUpLeftOfTheLastCornerFollowsWithoutAJump)
{
    // Colour 1 in (2, 0), then (1, 4) and (0, 3), which touch only at the
    // corner (1, 4); the cell below (0, 3) is empty. Worked by hand, cell
    // 100, rows plus columns: from the origin (2, 0) is nearest (2), an
    // area of its own. From (2, 0), (1, 4) and (0, 3) are both 5 away and
    // the larger column wins: (1, 4), entered at its top-left corner,
    // whose other corners touch nothing; its last stitch goes back to that
    // corner, (100, 400), where the cell up-left of it, (0, 3), follows
    // from its bottom-right corner without a jump: centre, top right,
    // bottom left, centre, top left, bottom right. Two jumps, six stitches
    // a cross.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(5, 6));
    chart.SetCellAt(2, 0, CCell(1));
    chart.SetCellAt(1, 4, CCell(1));
    chart.SetCellAt(0, 3, CCell(1));
    const Events expected = {
        {'C', 1, 0},     {'J', 200, 0},   {'S', 250, 50},  {'S', 300, 0},   {'S', 200, 100}, {'S', 250, 50},
        {'S', 300, 100}, {'S', 200, 0},   {'J', 100, 400}, {'S', 150, 450}, {'S', 200, 400}, {'S', 100, 500},
        {'S', 150, 450}, {'S', 200, 500}, {'S', 100, 400}, {'S', 50, 350},  {'S', 100, 300}, {'S', 0, 400},
        {'S', 50, 350},  {'S', 0, 300},   {'S', 100, 400}};
    for (const Events& moves : {Crosses(chart, 1), CrossesInParts(chart, 1)}) {
        EXPECT_EQ(Count(moves, 'J'), 2) << Describe(moves);
        EXPECT_EQ(Count(moves, 'S'), 18) << Describe(moves);
        EXPECT_EQ(moves, expected) << Describe(moves);
    }
}

TEST(StitchSequencing, TheCornerWalkStopsAfter1999NestedCorners)
{
    // A row of 2002 touching cells of one colour, cell 100. Worked by
    // hand: cell 0 is entered by a jump; cell k (k >= 1) is reached from
    // cell k - 1's top-right corner, the k-th nested corner. Cell 1999's
    // own corners are the 2000th, beyond the bound, so cell 2000 is not
    // reached by the walk: the start search finds it, one jump to its
    // top-left corner (200000, 0); cell 2001 then follows from it.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(2002, 1));
    for (int x = 0; x < 2002; ++x)
        chart.SetCellAt(x, 0, CCell(1));
    const Events moves = Crosses(chart, 1);
    const Events jumps = Jumps(moves);
    const auto stitches = std::count_if(moves.begin(), moves.end(), [](const MachineEvent& e) { return e.kind == 'S'; });
    const Events expected = {{'J', 0, 0}, {'J', 200000, 0}};
    EXPECT_EQ(jumps, expected) << Describe(jumps);
    // Six stitches a cross, none left out.
    EXPECT_EQ(stitches, 6 * 2002);
}

TEST(StitchSequencing, OfAreasAtEqualDistanceTheOneScannedLaterComesFirst)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(4, 4));
    chart.SetCellAt(0, 2, CCell(1));
    chart.SetCellAt(2, 0, CCell(1));
    const Events jumps = Jumps(Crosses(chart, 1));
    const Events expected = {{'J', 200, 0}, {'J', 0, 200}};
    EXPECT_EQ(jumps, expected);
}

TEST(StitchSequencing, FarAreasFollowNearestFirstWithTiesToTheLaterScanned)
{
    // Lone cells far apart in a 100 x 100 grid, beyond the few rings
    // looked at around a start. By hand, rows plus columns: from the
    // origin, (0, 0) itself; from there (90, 5) and (5, 90) are both 95
    // away, (60, 60) 120, (99, 99) 198: the later scanned column wins,
    // (90, 5). From (90, 5): (60, 60) 85, (99, 99) 103, (5, 90) 170. From
    // (60, 60): (99, 99) 78, (5, 90) 85. Last (5, 90). Jumps go to the
    // cells' top left corners, 100 units a cell.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(100, 100));
    for (const auto& at : {std::pair{0, 0}, {60, 60}, {90, 5}, {5, 90}, {99, 99}})
        chart.SetCellAt(at.first, at.second, CCell(1));
    const Events expected = {{'J', 0, 0}, {'J', 9000, 500}, {'J', 6000, 6000}, {'J', 9900, 9900}, {'J', 500, 9000}};
    // In one go and as idle steps do it, a row copied and a cell filed at
    // a time.
    for (const Events& moves : {Crosses(chart, 1), CrossesInParts(chart, 1)}) {
        const Events jumps = Jumps(moves);
        EXPECT_EQ(jumps, expected) << Describe(jumps);
    }
}

TEST(StitchSequencing, ScatteredLoneCellsFollowTheNearestOrderAcrossWideRows)
{
    // Lone cells on a lattice of 3 x 3 places, each one or two columns and
    // rows into its place, so that no two touch and each is an area of its
    // own; the grid is 200 wide, past three 64-column boundaries, and the
    // lattice gives many ties. The expected order is worked here by
    // looking at every cell left: from the origin, the nearest by rows
    // plus columns, ties to the larger column and then the larger row,
    // from each area's start to the next.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(200, 150));
    std::vector<std::pair<int, int>> left;
    unsigned seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y + 1 < 150; y += 3)
        for (int x = 0; x + 1 < 200; x += 3)
            if (next() % 5 == 0) {
                const int cx = x + (int)(next() % 2), cy = y + (int)(next() % 2);
                chart.SetCellAt(cx, cy, CCell(3));
                left.push_back({cx, cy});
            }
    ASSERT_GT(left.size(), 300u);
    Events expected;
    int fromX = 0, fromY = 0;
    while (!left.empty()) {
        size_t best = 0;
        for (size_t i = 1; i < left.size(); ++i) {
            const int d = std::abs(left[i].first - fromX) + std::abs(left[i].second - fromY);
            const int b = std::abs(left[best].first - fromX) + std::abs(left[best].second - fromY);
            if (d < b || (d == b && left[i] > left[best]))
                best = i;
        }
        std::tie(fromX, fromY) = left[best];
        expected.push_back({'J', fromX * 100, fromY * 100});
        left.erase(left.begin() + (long)best);
    }
    for (const Events& moves : {Crosses(chart, 1), CrossesInParts(chart, 1)}) {
        const Events jumps = Jumps(moves);
        EXPECT_EQ(jumps, expected);
    }
}

TEST(StitchSequencing, AColourTakenUpAgainGoesOnFromTheCellsItHasLeft)
{
    // Colour 1 in two lone cells, (0, 0) and (5, 0), colour 2 at (2, 0).
    // One area of colour 1, then colour 2, then colour 1 again: it starts
    // again from the origin, and only (5, 0) is left to it. Jumps to the
    // cells' top-left corners, 100 units a cell.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(10, 1));
    chart.SetCellAt(0, 0, CCell(1));
    chart.SetCellAt(5, 0, CCell(1));
    chart.SetCellAt(2, 0, CCell(2));
    RecordingWriter writer;
    CCrossStitchSequencer sequencer(&chart, &writer, 100, 1);
    sequencer.BeginSteps();
    EXPECT_TRUE(sequencer.StepColour(1));
    int steps = 0;
    while (steps < 10 && sequencer.StepColour(2))
        ++steps;
    while (steps < 20 && sequencer.StepColour(1))
        ++steps;
    EXPECT_EQ(steps, 2);
    const Events expected = {{'J', 0, 0}, {'J', 200, 0}, {'J', 500, 0}};
    EXPECT_EQ(Jumps(SequencerMoves(writer.events)), expected);
}

TEST(StitchSequencing, ColoursInManyPlacesAreAllFound)
{
    // A checkerboard of two colours: every cell its own area for the
    // search, every quarter stitched once per pass.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(9, 7));
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 7; ++y)
            chart.SetCellAt(x, y, CCell((x + y) % 2 ? 2 : 1));
    const Events moves = Crosses(chart, 1);
    // Each whole cross is 6 stitches; corner-touching cells of one colour
    // follow without jumps, so each colour is one area.
    EXPECT_EQ(Count(moves, 'S'), 63 * 6) << Describe(moves);
    EXPECT_EQ(Count(moves, 'J'), 2);
    EXPECT_EQ(Count(moves, 'C'), 2);
}

TEST(StitchSequencing, ABackstitchLineIsStitchedOutAndBackInPieces)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(5, 5));
    chart.AddLine(CellLine(0, 0, 3, 0, 5));
    const Events once = {{'C', 5, 0},   {'J', 0, 0},   {'S', 0, 0},   {'S', 100, 0}, {'S', 200, 0},
                         {'S', 300, 0}, {'S', 200, 0}, {'S', 100, 0}, {'S', 0, 0}};
    EXPECT_EQ(Lines(chart, 100, 0), once) << Describe(Lines(chart, 100, 0));
    // Two passes: 12 stitches after the one at the start.
    EXPECT_EQ(Count(Lines(chart, 100, 1), 'S'), 13);
}

TEST(StitchSequencing, ACrossingLineIsStitchedFromTheCrossingInTheReturnPass)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(5, 5));
    chart.AddLine(CellLine(0, 1, 4, 1, 5));
    chart.AddLine(CellLine(2, 0, 2, 2, 5));
    const Events expected = {{'C', 5, 0},     {'J', 0, 100},   {'S', 0, 100},   {'S', 400, 100}, {'S', 200, 100},
                             {'S', 200, 0},   {'S', 200, 100}, {'S', 200, 200}, {'S', 200, 100}, {'S', 0, 100}};
    EXPECT_EQ(Lines(chart, 0, 0), expected) << Describe(Lines(chart, 0, 0));
}

// The crossing point of two lines is no line's end: nothing else may be
// taken as a branch there. A line apart from the network, though listed
// with it and lying nearest the grid's corner, is stitched after the
// network from a jump of its own. Worked by hand as the crossing above,
// one cell to the right.
TEST(StitchSequencing, ALineApartFromACrossingFollowsTheNetworkFromItsOwnJump)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(5, 5));
    chart.AddLine(CellLine(1, 1, 4, 1, 5));
    chart.AddLine(CellLine(2, 0, 2, 2, 5));
    chart.AddLine(CellLine(0, 3, 0, 4, 5));
    const Events expected = {{'C', 5, 0},     {'J', 100, 100}, {'S', 100, 100}, {'S', 400, 100}, {'S', 200, 100},
                             {'S', 200, 0},   {'S', 200, 100}, {'S', 200, 200}, {'S', 200, 100}, {'S', 100, 100},
                             {'J', 0, 300},   {'S', 0, 300},   {'S', 0, 400},   {'S', 0, 300}};
    EXPECT_EQ(Lines(chart, 0, 0), expected) << Describe(Lines(chart, 0, 0));
}

TEST(StitchSequencing, AConnectedChainIsOneRun)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(40, 3));
    for (int x = 0; x < 30; ++x)
        chart.AddLine(CellLine(x, 1, x + 1, 1, 7));
    const Events moves = Lines(chart, 0, 0);
    EXPECT_EQ(Count(moves, 'J'), 1);
    // Every line out and back, and the stitch at the start.
    EXPECT_EQ(Count(moves, 'S'), 61);
    EXPECT_EQ(moves.back(), (MachineEvent{'S', 0, 100}));
}

TEST(StitchSequencing, ALongChainListedOutOfOrderIsStillOneRun)
{
    // 400 joined lines along a row, listed in a scrambled order (step 7
    // round the 400, which shares no factor with it), so that the lines are
    // found by their ends among many. Each line out and back, and the stitch
    // at the start: 2 x 400 + 1 stitches, one jump.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(410, 3));
    for (int i = 0; i < 400; ++i) {
        const int x = i * 7 % 400;
        chart.AddLine(CellLine(x, 1, x + 1, 1, 7));
    }
    const Events moves = Lines(chart, 0, 0);
    EXPECT_EQ(Count(moves, 'J'), 1);
    EXPECT_EQ(Count(moves, 'S'), 801);
}

TEST(StitchSequencing, TouchingSatinLinesFollowWithoutAJump)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(5, 5));
    chart.AddLine(CellLine(0, 0, 1, 0, 3, 17));
    chart.AddLine(CellLine(1, 0, 2, 0, 3, 17));
    const Events moves = Lines(chart, 100, 0);
    EXPECT_EQ(Count(moves, 'J'), 1) << Describe(moves);
    EXPECT_EQ(moves.back(), (MachineEvent{'S', 200, 0}));
}

TEST(StitchSequencing, AFrenchKnotIsAStarOfItsSize)
{
    // l = (knot size x cell x 3 + 350) / 700, at least 1, worked by hand:
    // size 100 on 14 count (cell 181) gives 78; size 0 on a cell of 400
    // gives 350 / 700 = 0, so 1 (a size of 1 would give 1550 / 700 = 2);
    // a size below 0 from a damaged file counts as 0.
    const struct {
        int knotSize, cell, l;
    } cases[] = {{100, 181, 78}, {0, 400, 1}, {-40, 400, 1}};
    for (const auto& k : cases) {
        CChart chart;
        ASSERT_TRUE(chart.AllocateGrid(5, 5));
        chart.AddLine(CellLine(1, 1, 1, 1, 6));
        const Events moves = Lines(chart, k.cell, 0, k.cell, k.knotSize);
        const int c = k.cell, l = k.l;
        // The star: 21 stitches at these offsets (in l) from the knot's
        // point, in this order, copied by hand from the rule for knots.
        static const int kStar[21][2] = {{0, 0},  {-1, -1}, {0, 1},  {1, -1}, {-1, 0}, {1, 1},   {0, -1},
                                         {-1, 1}, {1, 0},   {-1, -1}, {0, 0}, {-1, -1}, {1, 0},  {-1, 1},
                                         {0, -1}, {1, 1},   {-1, 0}, {1, -1}, {0, 1},  {-1, -1}, {0, 0}};
        Events expected = {{'C', 6, 0}, {'J', c, c}};
        for (const auto& offset : kStar)
            expected.push_back({'S', c + offset[0] * l, c + offset[1] * l});
        EXPECT_EQ(moves, expected) << "knot size " << k.knotSize << "\n" << Describe(moves);
    }
}

TEST(StitchSequencing, AKnotOnTheSatinLayerIsStitchedWhenItsColourHasNothingElse)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(5, 5));
    chart.AddLine(CellLine(2, 2, 2, 2, 9, 17));
    const Events moves = Lines(chart, 100, 0);
    EXPECT_EQ(Count(moves, 'C'), 1) << Describe(moves);
    EXPECT_EQ(Count(moves, 'J'), 1);
    EXPECT_EQ(Count(moves, 'S'), 21);
}

// A hash of two lines across and two down (whole cells 0..3): worked by
// hand through the walk. The first line goes out and on the way back
// meets the first down line at 1 and, stitching from the end, the second
// at 2; that one's lower half meets the second across line, which is
// walked both ways from there before the return continues.
TEST(StitchSequencing, AHashOfCrossingLinesIsWalkedInItsWorkedOrder)
{
    const Events moves = HalfCellLines({{0, 2, 6, 2}, {0, 4, 6, 4}, {2, 0, 2, 6}, {4, 0, 4, 6}});
    const Events expected = {
        {'C', 5, 0},     {'J', 0, 100},   {'S', 0, 100},   {'S', 300, 100}, {'S', 200, 100}, {'S', 200, 0},
        {'S', 200, 100}, {'S', 200, 300}, {'S', 200, 200}, {'S', 0, 200},   {'S', 200, 200}, {'S', 300, 200},
        {'S', 200, 200}, {'S', 200, 100}, {'S', 100, 100}, {'S', 100, 0},   {'S', 100, 100}, {'S', 100, 300},
        {'S', 100, 100}, {'S', 0, 100}};
    EXPECT_EQ(moves, expected) << Describe(moves);
}

// A comb: one long line and many short teeth across it, listed left to
// right. The long line is stitched out; the return pass meets the teeth
// from the right end, each stitched down and back and up and back. The
// searches along the long line and its pieces look at each tooth a few
// times, not at every line for every search: three times the teeth, about
// three times the looking.
TEST(StitchSequencing, ACombsTeethAreStitchedFromTheFarEndLookingAtEachToothAFewTimes)
{
    long long looked[2] = {};
    const int sizes[2] = {500, 1500};
    for (int i = 0; i < 2; ++i) {
        const int teeth = sizes[i];
        std::vector<std::array<int, 4>> lines = {{0, 2, 2 * teeth, 2}};
        for (int k = 0; k < teeth; ++k)
            lines.push_back({2 * k + 1, 0, 2 * k + 1, 4});
        const Events moves = HalfCellLines(lines, &looked[i]);
        Events expected = {{'C', 5, 0}, {'J', 0, 100}, {'S', 0, 100}, {'S', 100 * teeth, 100}};
        for (int k = teeth - 1; k >= 0; --k) {
            const int x = 100 * k + 50;
            for (const MachineEvent& e :
                 Events{{'S', x, 100}, {'S', x, 0}, {'S', x, 100}, {'S', x, 200}, {'S', x, 100}})
                expected.push_back(e);
        }
        expected.push_back({'S', 0, 100});
        EXPECT_EQ(moves, expected) << teeth;
    }
    EXPECT_GT(looked[0], 0);
    EXPECT_LE(looked[1], 4 * looked[0]) << looked[0] << " then " << looked[1];
}

// A line whose ends lie far beyond any design (as a damaged file may give)
// is still met by the search along a line it crosses.
TEST(StitchSequencing, ALineReachingFarOutsideIsMetWhereItCrosses)
{
    RecordingWriter writer(1 << 30);
    CLineStitchSequencer sequencer(&writer, 100, 0, 0, 1, 100);
    CLineSegment across(CShortPoint(0, 2), CShortPoint(6, 2), 5, FALSE);
    CLineSegment far(CShortPoint(0, 0), CShortPoint(0, 0), 5, FALSE);
    far.SetStartFixed(CIntPoint(256, 0));
    far.SetEndFixed(CIntPoint(256, 1 << 25));
    sequencer.AddLine(across);
    sequencer.AddLine(far);
    sequencer.Refresh();
    // 2^25 / 256 cells of 100 units.
    const Events expected = {{'C', 5, 0},     {'J', 0, 100},   {'S', 0, 100},        {'S', 300, 100},
                             {'S', 100, 100}, {'S', 100, 0},   {'S', 100, 100},      {'S', 100, 13107200},
                             {'S', 100, 100}, {'S', 0, 100}};
    const Events moves = SequencerMoves(writer.events);
    EXPECT_EQ(moves, expected) << Describe(moves);
}

// A generation with progress names the colour being worked: crosses of
// colour 3, a backstitch line of colour 5, a French knot of colour 9 (the
// backstitch pass takes knots) and a satin line of colour 7, sequenced
// in that order: crosses, then backstitch colours, then satin colours.
TEST(StitchSequencing, TheProgressWindowNamesTheColourBeingWorked)
{
    RegisterProgramDialogTemplates();
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(8, 8));
    chart.SetCellAt(1, 1, CCell(3));
    chart.AddLine(CellLine(0, 3, 4, 3, 5));
    chart.AddLine(CellLine(6, 6, 6, 6, 9));
    chart.AddLine(CellLine(0, 5, 2, 5, 7, 17));
    ProgressReadingWriter writer;
    {
        CCrossStitchSequencer crosses(&chart, &writer, 100, 1);
        crosses.Run(TRUE);
        CLineStitchSequencer lines(&chart, &writer, 100, 100, 0, 1, 100);
        lines.Run(TRUE);
    }
    const std::vector<std::string> expected = {"Cross Stitch / Colour 3", "Backstitch / Colour 5",
                                               "Backstitch / Colour 9", "Satin Stitch / Colour 7"};
    EXPECT_EQ(writer.shown, expected);
    EXPECT_EQ(ProcessingLines(), "none");
}

// The incremental form files each line as it comes and sequences every
// colour's lines afresh at each refresh, a colour an idle step, instead of
// splitting lines at their crossings as they come and keeping a pending
// run. Fed a design's lines one by one it makes exactly the moves the
// batch form makes of the whole design, so the same stitches and jumps,
// with as much search work (lines looked at). The design: a hash of
// colour 4 with a thick diagonal across it, a plus of colour 2 with a
// knot beside it, two satin lines of colour 6 end to end, and a knot of
// colour 8 on the satin layer. Its steps, by hand: the backstitch passes
// of colours 2, 4 and 8 (a knot is stitched in that pass whatever its
// layer) and the satin pass of colour 6, 4 in all.
TEST(StitchSequencing, TheIncrementalFormMakesTheBatchFormsMovesWithTheSameWork)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(12, 12));
    for (const auto& l : std::vector<std::array<int, 4>>{{1, 3, 9, 3}, {1, 6, 9, 6}, {3, 1, 3, 9}, {6, 1, 6, 9}})
        chart.AddLine(CellLine(l[0], l[1], l[2], l[3], 4));
    chart.AddLine(CLineSegment(CShortPoint(2, 18), CShortPoint(18, 2), 4, TRUE));
    chart.AddLine(CellLine(1, 10, 5, 10, 2));
    chart.AddLine(CellLine(3, 8, 3, 11, 2));
    chart.AddLine(CellLine(8, 10, 8, 10, 2));
    chart.AddLine(CellLine(1, 11, 3, 11, 6, 17));
    chart.AddLine(CellLine(3, 11, 6, 11, 6, 17));
    chart.AddLine(CellLine(10, 10, 10, 10, 8, 17));

    RecordingWriter whole;
    CLineStitchSequencer batch(&chart, &whole, 100, 100, 0, 1, 100);
    batch.Run(FALSE);

    RecordingWriter fed;
    CLineStitchSequencer incremental(&fed, 100, 100, 0, 1, 100);
    for (int i = 0; i < chart.GetLineCount(); ++i) {
        CLineSegment line;
        ASSERT_NE(chart.GetLine(&line, i), nullptr);
        incremental.AddLine(line);
    }
    incremental.BeginRefresh();
    int steps = 0;
    while (incremental.RefreshStep())
        ++steps;
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(fed.events, whole.events) << Describe(fed.events) << "\n" << Describe(whole.events);
    EXPECT_GT(batch.GetLinesLookedAt(), 0);
    EXPECT_EQ(incremental.GetLinesLookedAt(), batch.GetLinesLookedAt());
    EXPECT_GT(Count(whole.events, 'J'), 4);
}

namespace {

// A design for the sliced steps: filled by its function into a chart of
// its size.
struct SliceCase {
    const char* name;
    int width, height;
    void (*fill)(CChart& chart);
};

// Every cell of one colour: one big area, its walk many corners deep.
void FillOneArea(CChart& chart)
{
    for (int y = 0; y < chart.GetHeight(); ++y)
        for (int x = 0; x < chart.GetWidth(); ++x)
            chart.SetCellAt(x, y, CCell(1));
}

// Lone cells and small blobs of three colours, seeded.
void FillManyAreas(CChart& chart)
{
    unsigned seed = 777;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < chart.GetHeight(); ++y)
        for (int x = 0; x < chart.GetWidth(); ++x)
            if (next() % 4 == 0)
                chart.SetCellAt(x, y, CCell(1 + (int)(next() % 3)));
}

// Cells of mixed quarters and records of stitches over one, seeded.
void FillParts(CChart& chart)
{
    unsigned seed = 4242;
    auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int y = 0; y < chart.GetHeight(); ++y)
        for (int x = 0; x < chart.GetWidth(); ++x) {
            chart.SetCellAt(x, y, CCell((int)(next() % 3), (int)(next() % 3), (int)(next() % 3), (int)(next() % 3)));
            if (next() % 3 == 0) {
                CStitchCell record;
                record.SetPart((int)(next() % 8), CCell(1 + (int)(next() % 3)));
                chart.SetStitchCellAt(x, y, record);
            }
        }
}

// The writer's whole output, stepped colour by colour with the given moves
// a step; the most events a step wrote, and the steps.
Events CrossesInSlices(CChart& chart, int passes, long long moves, size_t* mostInAStep, int* steps)
{
    RecordingWriter writer;
    CCrossStitchSequencer sequencer(&chart, &writer, 100, passes);
    sequencer.SetMovesPerStep(moves);
    sequencer.BeginSteps();
    *mostInAStep = 0;
    *steps = 0;
    for (int colour = 1; colour <= 255; ++colour) {
        for (;;) {
            const size_t before = writer.events.size();
            const BOOL more = sequencer.StepColour(colour);
            *mostInAStep = std::max(*mostInAStep, writer.events.size() - before);
            if (!more)
                break;
            ++*steps;
        }
    }
    sequencer.FinishSteps();
    return writer.events;
}

} // namespace

// A big area is stitched a few moves a step, its walk kept between steps,
// and the writer is given exactly what one whole run gives it: a design of
// one big area (a row past the walk's bound of nested corners among them),
// one of many small areas, and one of quarters and stitches over one, with
// each number of passes. A step writes its moves, and besides them at most
// the start, a colour change and a jump to an area, with the writer's tie
// stitches round them (10 events).
TEST(StitchSequencing, StepsOfAFewMovesMakeExactlyTheMovesOfAWholeRun)
{
    const SliceCase cases[] = {
        {"one big area", 70, 50, FillOneArea},
        {"a row past the corner bound", 2100, 1, FillOneArea},
        {"many small areas", 60, 45, FillManyAreas},
        {"quarters and stitches over one", 40, 30, FillParts},
    };
    for (const SliceCase& c : cases) {
        CChart chart;
        ASSERT_TRUE(chart.AllocateGrid(c.width, c.height));
        c.fill(chart);
        for (int passes = 1; passes <= 3; ++passes) {
            RecordingWriter whole;
            CCrossStitchSequencer sequencer(&chart, &whole, 100, passes);
            sequencer.Run(FALSE);
            for (long long moves : {1LL, 7LL}) {
                size_t most = 0;
                int steps = 0;
                const Events sliced = CrossesInSlices(chart, passes, moves, &most, &steps);
                EXPECT_EQ(sliced, whole.events) << c.name << ", passes " << passes << ", moves " << moves;
                EXPECT_LE(most, (size_t)moves + 10) << c.name << ", passes " << passes << ", moves " << moves;
            }
        }
    }
    // The big area's stitches by hand: 4 x passes + 2 a whole cross.
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(70, 50));
    FillOneArea(chart);
    size_t most = 0;
    int steps = 0;
    const Events moves = SequencerMoves(CrossesInSlices(chart, 3, 5, &most, &steps));
    EXPECT_EQ(Count(moves, 'S'), 70 * 50 * 14);
    EXPECT_GE(steps, 70 * 50 * 14 / 5);
}

// An area left part done when another colour is stepped is ended first, as
// its own step would have ended it whole: colour 1 in a block and a lone
// cell, colour 2 between them. One step of colour 1, then colour 2, then
// colour 1 again: the block, colour 2, the lone cell, as with whole steps.
TEST(StitchSequencing, AnAreaPartDoneIsEndedBeforeAnotherColour)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(20, 6));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            chart.SetCellAt(x, y, CCell(1));
    chart.SetCellAt(8, 1, CCell(2));
    chart.SetCellAt(15, 2, CCell(1));
    auto stepped = [&chart](long long moves) {
        RecordingWriter writer;
        CCrossStitchSequencer sequencer(&chart, &writer, 100, 1);
        sequencer.SetMovesPerStep(moves);
        sequencer.BeginSteps();
        EXPECT_TRUE(sequencer.StepColour(1));
        while (sequencer.StepColour(2)) {
        }
        while (sequencer.StepColour(1)) {
        }
        return writer.events;
    };
    const Events whole = stepped(1 << 20);
    const Events jumps = Jumps(SequencerMoves(whole));
    const Events expected = {{'J', 0, 0}, {'J', 800, 100}, {'J', 1500, 200}};
    EXPECT_EQ(jumps, expected) << Describe(jumps);
    EXPECT_EQ(stepped(3), whole);
}

// A colour's backstitch walk stitched a step of the walk at a time, the
// walk kept between steps, gives the writer exactly what the whole batch
// run gives it: a hash of crossing lines, a long chain, a thick line, a
// knot and satin lines, in three colours.
TEST(StitchSequencing, AWalkStepByStepMakesExactlyTheMovesOfAWholeRun)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(40, 40));
    for (int i = 0; i < 12; ++i) {
        chart.AddLine(CellLine(1, 2 + 3 * i, 38, 2 + 3 * i, 4));
        chart.AddLine(CellLine(2 + 3 * i, 1, 2 + 3 * i, 38, 4));
    }
    for (int i = 0; i < 30; ++i)
        chart.AddLine(CellLine(i, 39 - (i % 2), i + 1, 39 - ((i + 1) % 2), 2));
    chart.AddLine(CLineSegment(CShortPoint(2, 70), CShortPoint(60, 12), 2, TRUE));
    chart.AddLine(CellLine(20, 20, 20, 20, 2));
    chart.AddLine(CellLine(1, 11, 3, 11, 6, 17));
    chart.AddLine(CellLine(3, 11, 6, 11, 6, 17));

    RecordingWriter whole;
    CLineStitchSequencer batch(&chart, &whole, 100, 100, 1, 1, 100);
    batch.Run(FALSE);

    RecordingWriter fed;
    CLineStitchSequencer incremental(&fed, 100, 100, 1, 1, 100);
    incremental.SetWalkStepsPerStep(1);
    for (int i = 0; i < chart.GetLineCount(); ++i) {
        CLineSegment line;
        ASSERT_NE(chart.GetLine(&line, i), nullptr);
        incremental.AddLine(line);
    }
    incremental.BeginRefresh();
    int steps = 0;
    size_t most = 0;
    for (;;) {
        const size_t before = fed.events.size();
        const BOOL more = incremental.RefreshStep();
        most = std::max(most, fed.events.size() - before);
        if (!more)
            break;
        ++steps;
    }
    EXPECT_EQ(fed.events, whole.events) << Describe(fed.events) << "\n" << Describe(whole.events);
    EXPECT_EQ(incremental.GetLinesLookedAt(), batch.GetLinesLookedAt());
    // Far more steps than colours, each a few moves: at most one line's
    // pieces (37 of a cell here) or the knot's star (21 stitches), with
    // a jump and the writer's tie stitches.
    EXPECT_GT(steps, 200);
    EXPECT_LE(most, 40u);

    // The batch run stepped the same way gives the same too.
    RecordingWriter stepped;
    CLineStitchSequencer slices(&chart, &stepped, 100, 100, 1, 1, 100);
    slices.SetWalkStepsPerStep(1);
    slices.Run(FALSE);
    EXPECT_EQ(stepped.events, whole.events);
}

// A whole cross entered at its top-right or bottom-left corner, two
// passes, cell 100, worked by hand from the corner walk (after a stitch to
// a corner: the cell up-left entered at its bottom-right, the cell
// down-right at its top-left, the cell up-right at its bottom-left, the
// cell down-left at its top-right).
//   Top-right: cells (1, 0) and (0, 1) lie 1 from the origin; the later
//   scanned, (1, 0), comes first, at its top-left. Its bottom-left corner
//   (100, 100) is (0, 1)'s top-right: BL, once (TR, BL), centre, twice
//   (BR, TL), centre, TR; then (1, 0) goes on.
//   Bottom-left: (0, 1) (1 away) comes first; its top-right corner is
//   (1, 1)'s top-left; (1, 1)'s top-right corner (200, 100) is (2, 0)'s
//   bottom-left: TR, once (BL, TR), centre, twice (BR, TL), centre, BL.
TEST(StitchSequencing, AWholeCrossEnteredAtItsOtherCornersFollowsItsOrder)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> cells;
        Events expected;
    } cases[] = {
        {"top-right",
         {{1, 0}, {0, 1}},
         {{'C', 1, 0},     {'J', 100, 0},   {'S', 150, 50},  {'S', 200, 0},   {'S', 100, 100},
          // (0, 1), entered at (100, 100).
          {'S', 0, 200},   {'S', 100, 100}, {'S', 0, 200},   {'S', 50, 150},  {'S', 100, 200},
          {'S', 0, 100},   {'S', 100, 200}, {'S', 0, 100},   {'S', 50, 150},  {'S', 100, 100},
          // (1, 0) goes on.
          {'S', 200, 0},   {'S', 100, 100}, {'S', 150, 50},  {'S', 200, 100}, {'S', 100, 0},
          {'S', 200, 100}, {'S', 100, 0}}},
        {"bottom-left",
         {{0, 1}, {1, 1}, {2, 0}},
         {{'C', 1, 0},     {'J', 0, 100},   {'S', 50, 150},  {'S', 100, 100},
          // (1, 1), entered at its top-left (100, 100).
          {'S', 150, 150}, {'S', 200, 100},
          // (2, 0), entered at its bottom-left (200, 100).
          {'S', 300, 0},   {'S', 200, 100}, {'S', 300, 0},   {'S', 250, 50},  {'S', 300, 100},
          {'S', 200, 0},   {'S', 300, 100}, {'S', 200, 0},   {'S', 250, 50},  {'S', 200, 100},
          // (1, 1) goes on.
          {'S', 100, 200}, {'S', 200, 100}, {'S', 100, 200}, {'S', 150, 150}, {'S', 200, 200},
          {'S', 100, 100}, {'S', 200, 200}, {'S', 100, 100},
          // (0, 1) goes on.
          {'S', 0, 200},   {'S', 100, 100}, {'S', 0, 200},   {'S', 50, 150},  {'S', 100, 200},
          {'S', 0, 100},   {'S', 100, 200}, {'S', 0, 100}}},
    };
    for (const auto& c : cases) {
        CChart chart;
        ASSERT_TRUE(chart.AllocateGrid(4, 3));
        for (const auto& [x, y] : c.cells)
            chart.SetCellAt(x, y, CCell(1));
        EXPECT_EQ(Crosses(chart, 2), c.expected) << c.name << "\n" << Describe(Crosses(chart, 2));
        EXPECT_EQ(CrossesInParts(chart, 2), c.expected) << c.name << "\n" << Describe(CrossesInParts(chart, 2));
    }
}

// A cell of some quarters is entered at the corner of its first quarter
// in the order top-left, top-right, bottom-left, bottom-right, and its
// quarters are stitched, each from the centre to its corner, in the order
// of that corner. Cell 100, one pass, worked by hand:
//   bottom-left, bottom-right and top-left: at the top-left (0, 0), then
//   bottom-right, bottom-left, top-left;
//   top-right, bottom-left and bottom-right: at the top-right (100, 0),
//   then bottom-right, bottom-left, top-right;
//   bottom-left and bottom-right: at the bottom-left (0, 100), then
//   bottom-right, bottom-left.
TEST(StitchSequencing, QuartersAreStitchedInTheOrderOfTheirEntryCorner)
{
    const struct {
        const char* name;
        CCell cell; // top-left, top-right, bottom-left, bottom-right
        Events expected;
    } cases[] = {
        {"three from the top-left", CCell(1, 0, 1, 1),
         {{'C', 1, 0}, {'J', 0, 0}, {'S', 50, 50}, {'S', 100, 100}, {'S', 50, 50}, {'S', 0, 100}, {'S', 50, 50},
          {'S', 0, 0}}},
        {"three from the top-right", CCell(0, 1, 1, 1),
         {{'C', 1, 0}, {'J', 100, 0}, {'S', 50, 50}, {'S', 100, 100}, {'S', 50, 50}, {'S', 0, 100}, {'S', 50, 50},
          {'S', 100, 0}}},
        {"two from the bottom-left", CCell(0, 0, 1, 1),
         {{'C', 1, 0}, {'J', 0, 100}, {'S', 50, 50}, {'S', 100, 100}, {'S', 50, 50}, {'S', 0, 100}}},
    };
    for (const auto& c : cases) {
        CChart chart;
        ASSERT_TRUE(chart.AllocateGrid(2, 2));
        chart.SetCellAt(0, 0, c.cell);
        EXPECT_EQ(Crosses(chart, 1), c.expected) << c.name << "\n" << Describe(Crosses(chart, 1));
    }
}

// How lines that meet are walked, cell 100, one pass, worked by hand. The
// branch looked for is the last listed line with an end at either end of
// the line being walked; a run first takes any line ending where it
// starts.
//   Listed L (0,1)-(2,1), M1 (2,1)-(2,3), M2 (0,1)-(0,3): M2 (last) starts
//   at L's start: L is walked first, taking M1 at its end (out to (2,1),
//   M1 out and back, back to (0,1)), then M2 out and back.
//   Listed L, M2, M1: M1 (last) starts at L's end: the run out along L
//   first takes M2, which ends where the run starts, then goes on to (2,1)
//   and M1, and back along L.
//   Listed L, M1 reversed (2,3)-(2,1): M1 ends at L's end, walked from its
//   end; L, M2 reversed (0,3)-(0,1): M2 ends at L's start.
// A diagonal (0,0)-(3,1) in stitches of at most 100: 3 pieces, each point
// start + (end - start) * i / 3 dividing toward zero: out (100, 33),
// (200, 66), (300, 100); back (200, 100 - 33 = 67), (100, 100 - 66 = 34),
// (0, 0).
TEST(StitchSequencing, MeetingLinesAreWalkedInTheirListedOrder)
{
    const struct {
        const char* name;
        std::vector<std::array<int, 4>> lines;
        int maxLength;
        Events expected;
    } cases[] = {
        {"start branch last",
         {{0, 1, 2, 1}, {2, 1, 2, 3}, {0, 1, 0, 3}},
         0,
         {{'J', 0, 100}, {'S', 0, 100}, {'S', 200, 100}, {'S', 200, 300}, {'S', 200, 100}, {'S', 0, 100},
          {'S', 0, 300}, {'S', 0, 100}}},
        {"end branch last",
         {{0, 1, 2, 1}, {0, 1, 0, 3}, {2, 1, 2, 3}},
         0,
         {{'J', 0, 100}, {'S', 0, 100}, {'S', 0, 300}, {'S', 0, 100}, {'S', 200, 100}, {'S', 200, 300},
          {'S', 200, 100}, {'S', 0, 100}}},
        {"ends at the end",
         {{0, 1, 2, 1}, {2, 3, 2, 1}},
         0,
         {{'J', 0, 100}, {'S', 0, 100}, {'S', 200, 100}, {'S', 200, 300}, {'S', 200, 100}, {'S', 0, 100}}},
        {"ends at the start",
         {{0, 1, 2, 1}, {0, 3, 0, 1}},
         0,
         {{'J', 0, 100}, {'S', 0, 100}, {'S', 200, 100}, {'S', 0, 100}, {'S', 0, 300}, {'S', 0, 100}}},
        {"diagonal in pieces",
         {{0, 0, 3, 1}},
         100,
         {{'J', 0, 0}, {'S', 0, 0}, {'S', 100, 33}, {'S', 200, 66}, {'S', 300, 100}, {'S', 200, 67},
          {'S', 100, 34}, {'S', 0, 0}}},
    };
    for (const auto& c : cases) {
        CChart chart;
        ASSERT_TRUE(chart.AllocateGrid(5, 5));
        for (const auto& l : c.lines)
            chart.AddLine(CellLine(l[0], l[1], l[2], l[3], 5));
        Events expected = {{'C', 5, 0}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Lines(chart, c.maxLength, 0), expected) << c.name << "\n" << Describe(Lines(chart, c.maxLength, 0));
    }
}
