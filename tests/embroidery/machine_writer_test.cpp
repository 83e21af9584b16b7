// The machine stitch writer: the moves a generation begins and ends with,
// the conversion to machine units, tie stitches, and moves longer than a
// machine allows.
#include "chart/chart.h"
#include "embroidery/dst_writer.h"
#include "embroidery/exp_writer.h"
#include "embroidery/machine_stitch_preview.h"
#include "embroidery/machine_writer.h"
#include "embroidery/pcs_writer.h"
#include "embroidery/pes_writer.h"
#include "embroidery/stitch_list_writer.h"
#include "machine_recording.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

TEST(MachineWriter, AnEmptyDesignIsAStartAndAReturnAtTheStartPoint)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(10, 6));
    RecordingWriter writer(121, 121, 10.0, false);
    // 14 count: a cell of 181 units; the start point is the grid's centre
    // (905, 543); the stitched bounds of an empty chart are (0, 0)-(1, 1),
    // so the origin is (90, 90) and the start machine (81.5, -45.3) in
    // tenths of a millimetre, rounded as (82, -44).
    writer.GenerateFromChart(chart, 181, 181, 1, 0, 1, 100, 10, 6);
    const Events expected = {{'B', 0, 0},   {'J', 82, -44}, {'S', 82, -44}, {'S', 82, -44},
                             {'S', 82, -44}, {'J', 82, -44}, {'S', 82, -44}, {'E', 0, 0}};
    EXPECT_EQ(writer.events, expected) << Describe(writer.events);
}

TEST(MachineWriter, ScalingTruncatesTowardZeroAfterAddingAHalf)
{
    RecordingWriter writer(121, 121, 10.0, false);
    const struct {
        int design, machine;
    } cases[] = {{-13, 0}, {-17, -1}, {15, 2}, {-5, 0}, {-25, -2}, {4, 0}};
    for (const auto& c : cases) {
        int x = c.design, y = c.design;
        writer.ScaleToMachineUnits(x, y);
        EXPECT_EQ(x, c.machine) << c.design;
        EXPECT_EQ(y, c.machine) << c.design;
    }
}

TEST(MachineWriter, LongMovesAreCarriedByJumps)
{
    // After the start (a jump and a stitch at 0, 0) the needle is down, so a
    // jump first ties off with two stitches of length 0.
    const struct {
        const char* name;
        int maxStitch, maxJump;
        bool stitch;
        int target;
        Events tail;
    } cases[] = {
        {"DST jump", 121, 121, false, 300, {{'J', 121, 0}, {'J', 242, 0}, {'J', 300, 0}}},
        {"DST stitch", 121, 121, true, 300,
         // Tie-in towards the target, then jumps and a stitch of 58.
         {{'S', 0, 0}, {'S', 4, 0}, {'S', 0, 0}, {'J', 121, 0}, {'J', 242, 0}, {'S', 300, 0}}},
        {"PES jump", 63, 2047, false, 3000, {{'J', 2047, 0}, {'J', 3000, 0}, {'J', 3000, 0}}},
        // A move of exactly the longest a record holds is one record; one
        // unit more needs two.
        {"DST jump of the longest", 121, 121, false, 121, {{'J', 121, 0}}},
        {"DST jump one longer", 121, 121, false, 122, {{'J', 121, 0}, {'J', 122, 0}}},
        {"DST stitch of the longest", 121, 121, true, 121, {{'S', 0, 0}, {'S', 4, 0}, {'S', 0, 0}, {'S', 121, 0}}},
    };
    for (const auto& c : cases) {
        RecordingWriter writer(c.maxStitch, c.maxJump);
        if (c.stitch) {
            writer.JumpTo(0, 0);
            writer.events.clear();
            writer.StitchTo(c.target, 0);
        } else {
            writer.StitchTo(0, 0);
            writer.events.clear();
            writer.JumpTo(c.target, 0);
            // The tie-off comes first.
            ASSERT_GE(writer.events.size(), 2u) << c.name;
            EXPECT_EQ(writer.events[0], (MachineEvent{'S', 0, 0})) << c.name;
            writer.events.erase(writer.events.begin(), writer.events.begin() + 2);
        }
        EXPECT_EQ(writer.events, c.tail) << c.name << ": " << Describe(writer.events);
    }
}

TEST(MachineWriter, TiesAreFourUnitsOrTheDistanceWhenShorter)
{
    RecordingWriter writer;
    writer.JumpTo(0, 0);
    writer.events.clear();
    writer.StitchTo(2, 0);
    // Needle down where the jump ended, out 2 and back, then the stitch.
    Events expected = {{'S', 0, 0}, {'S', 2, 0}, {'S', 0, 0}, {'S', 2, 0}};
    EXPECT_EQ(writer.events, expected) << Describe(writer.events);
    writer.events.clear();
    writer.StitchTo(12, 10);
    writer.events.clear();
    writer.JumpTo(50, 50);
    // The tie-off points back at the previous point (2, 0): 4 units along
    // the longer axis, the other in proportion.
    expected = {{'S', 8, 6}, {'S', 12, 10}, {'J', 50, 50}};
    EXPECT_EQ(writer.events, expected) << Describe(writer.events);
}

TEST(MachineWriter, AColourChangeTiesOffOnceAndARepeatedColourWritesNothing)
{
    RecordingWriter writer;
    writer.JumpTo(0, 0);
    writer.StitchTo(10, 0);
    writer.events.clear();
    writer.SetColour(3);
    writer.SetColour(4);
    writer.SetColour(4);
    // The tie-off points back at the point before (0, 0).
    const Events expected = {{'S', 6, 0}, {'S', 10, 0}, {'C', 3, 0}, {'C', 4, 0}};
    EXPECT_EQ(writer.events, expected) << Describe(writer.events);
}

TEST(MachineWriter, ABackstitchSizeOfZeroDoesNotDivide)
{
    EXPECT_EQ(MachineBackstitchLength(14), 181);
    EXPECT_EQ(MachineBackstitchLength(0), 2540);
    EXPECT_EQ(MachineBackstitchLength(-3), 2540);
    EXPECT_EQ(MachineCellSize(14.0), 181);
}

TEST(MachineWriter, MarkersAreStarsOfHalfACell)
{
    CChart chart;
    ASSERT_TRUE(chart.AllocateGrid(4, 4));
    RecordingWriter writer(999999, 999999, 1.0, false);
    writer.AddLeadingMarker(1, 1, 1, 1);
    writer.GenerateFromChart(chart, 100, 100, 1, 0, 1, 100, 4, 4);
    // The origin is the centre of the bounds (0, 0)-(1, 1): (50, 50), so
    // the marker's centre (100, 100) is (50, -50), and negative values
    // round toward zero: -49.
    std::vector<MachineEvent> moves = SequencerMoves(writer.events);
    // Spokes to the top left, top right, bottom left and bottom right.
    const Events star = {{'J', 50, -49}, {'S', 50, -49}, {'S', 0, 0},     {'S', 50, -49}, {'S', 100, 0},
                         {'S', 50, -49}, {'S', 0, -99}, {'S', 50, -49}, {'S', 100, -99}, {'S', 50, -49}};
    ASSERT_GE(moves.size(), star.size() + 1);
    EXPECT_EQ(moves[0], (MachineEvent{'B', 0, 0}));
    EXPECT_EQ(Events(moves.begin() + 1, moves.begin() + 1 + (long)star.size()), star) << Describe(moves);
}

// Each writer's limits, units and origin as the formats fix them: PES
// 63 / 2047 tenths of a millimetre; DST 121 and EXP 127 both ways; PCS in
// 120/7 hundredths with its origin below the design; the text list and the
// preview without limits, the preview in design units.
TEST(MachineWriter, EachWritersLimitsUnitsAndOrigin)
{
    struct Case {
        const char* name;
        std::unique_ptr<CMachineWriter> writer;
        int maxStitch, maxJump;
        double divisor;
        bool centre;
    };
    Case cases[] = {
        {"PES", std::make_unique<CPesWriter>(nullptr), 63, 2047, 10.0, true},
        {"DST", std::make_unique<CDstWriter>(nullptr), 121, 121, 10.0, true},
        {"EXP", std::make_unique<CExpWriter>(nullptr), 127, 127, 10.0, true},
        {"PCS", std::make_unique<CPcsWriter>(nullptr), 999999, 999999, 17.142857142857142, false},
        {"text", std::make_unique<CStitchListWriter>(nullptr), 999999, 999999, 10.0, true},
        {"preview", std::make_unique<CMachineStitchPreview>(), 999999, 999999, 1.0, true},
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.writer->GetMaxStitchLength(), c.maxStitch) << c.name;
        EXPECT_EQ(c.writer->GetMaxJumpLength(), c.maxJump) << c.name;
        EXPECT_DOUBLE_EQ(c.writer->GetUnitDivisor(), c.divisor) << c.name;
        EXPECT_EQ(c.writer->IsOriginAtCentre() != FALSE, c.centre) << c.name;
    }
}

// The tie point divides toward zero, also leftward and upward. By hand,
// from (0, 0): toward (-10, -3), d = 10, t = 4: (-40 / 10, -12 / 10) =
// (-4, -1) (flooring would give -2); toward (3, -10): (12 / 10, -4) =
// (1, -4); toward (0, 0): d taken as 1, t = 1, the point itself.
TEST(MachineWriter, TiePointsDivideTowardZero)
{
    const struct {
        int x2, y2, px, py;
    } cases[] = {{-10, -3, -4, -1}, {3, -10, 1, -4}, {0, 0, 0, 0}, {-2, 1, -2, 1}};
    for (const auto& c : cases) {
        RecordingWriter writer;
        writer.WriteTieStitches(0, 0, c.x2, c.y2);
        const Events expected = {{'S', c.px, c.py}, {'S', 0, 0}};
        EXPECT_EQ(writer.events, expected) << c.x2 << "," << c.y2 << ": " << Describe(writer.events);
    }
}

// A long diagonal move, by hand with DST's 121: to (300, 100) x leads:
// (121, 121 * 100 / 300 = 40), then from there (179, 60) to go: (242,
// 40 + 121 * 60 / 179 = 40 + 40), and the rest (58, 20) is one record.
// A negative target is first scaled as trunc(v + 0.5), so -300 becomes
// -299 and -100 -99. Leftward and down, dividing toward zero: (-121,
// 121 * -99 / 299 = -40), then (-242, -40 + 121 * -59 / 178 = -80). With
// y leading, to (100, -299): (121 * 100 / 299 = 40, -121), then (40 +
// 121 * 60 / 178 = 80, -242).
TEST(MachineWriter, LongDiagonalMovesStepAlongTheLongerAxis)
{
    const struct {
        int x, y;
        Events jumps;
    } cases[] = {
        {300, 100, {{'J', 121, 40}, {'J', 242, 80}, {'J', 300, 100}}},
        {-300, -100, {{'J', -121, -40}, {'J', -242, -80}, {'J', -299, -99}}},
        {100, -300, {{'J', 40, -121}, {'J', 80, -242}, {'J', 100, -299}}},
    };
    for (const auto& c : cases) {
        RecordingWriter writer(121, 121);
        writer.JumpTo(0, 0);
        writer.events.clear();
        writer.JumpTo(c.x, c.y);
        EXPECT_EQ(writer.events, c.jumps) << c.x << "," << c.y << ": " << Describe(writer.events);
    }
}

// The cross times are taken modulo 3 as extra passes: one cross is centre,
// top right, bottom left, centre, bottom right, top left, and each extra
// pass adds a top right and bottom left and a bottom right and top left,
// four stitches. Times 0, 1, 2, 3, 4 add 0, 4, 8, 0, 4.
TEST(MachineWriter, CrossTimesAreTakenModuloThree)
{
    auto stitches = [](int crossTimes) {
        CChart chart;
        EXPECT_TRUE(chart.AllocateGrid(3, 3));
        chart.SetCellAt(1, 1, CCell(1));
        RecordingWriter writer;
        writer.GenerateFromChart(chart, 100, 100, crossTimes, 0, 0, 100, 3, 3);
        const Events moves = SequencerMoves(writer.events);
        return (int)std::count_if(moves.begin(), moves.end(), [](const MachineEvent& e) { return e.kind == 'S'; });
    };
    const int once = stitches(0);
    const struct {
        int times, added;
    } cases[] = {{1, 4}, {2, 8}, {3, 0}, {4, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(stitches(c.times) - once, c.added) << c.times;
}
