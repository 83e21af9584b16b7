/*
 * Checks the four kinds of lace section, rectangular, corner, circular and elliptical, and the
 * lookup, list and printing built on them. Each kind lists its pins, snaps points, converts to and
 * from lattice coordinates, and saves itself as chunks, so the tests compare pins, flags and bytes
 * with values worked out from the angle and radii. Damaged chunks are put together by hand from
 * the small byte helpers to show which values a section keeps and that its scans end. The moves
 * test replaces the shared lace access and has to put it back.
 */
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_corner.h"
#include "stitches/lace_grid_elliptical.h"
#include "stitches/lace_grid_list.h"
#include "stitches/lace_grid_lookup.h"
#include "stitches/lace_grid_rectangular.h"

#include "foundation/geometry.h"
#include "foundation/streams.h"
#include "platform/gdi/cdc.h"
#include "printing/output_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The angle is the short constant a new section uses, a little under a true 45 degrees, so this is
// 0.5000000000224484 and not 0.5. Exact comparisons below rest on computing it the same way.
const double A45 = 0.5 / std::tan(0.785398163375); // the row distance at 45 degrees

// Reads from the start whatever the position was, and leaves the stream at its end. Who reads it
// again has to rewind first.
std::vector<BYTE> Bytes(CStream* stream)
{
    std::vector<BYTE> out(GetStreamLength(stream));
    RewindStream(stream);
    ReadBytes(stream, out.data(), (int)out.size());
    return out;
}

// The call through the base reference saves the whole section with the chunks of its own kind,
// unlike the qualified CLaceGrid::Save used in the base tests, which writes the shared part alone.
std::vector<BYTE> Saved(const CLaceGrid& grid)
{
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    grid.Save(stream);
    std::vector<BYTE> out = Bytes(stream);
    CloseStream(stream);
    return out;
}

// Loads a section of the given kind from bytes.
template <class Grid>
std::unique_ptr<Grid> LoadFrom(const std::vector<BYTE>& bytes)
{
    // Writing leaves the position at the end, so the stream is rewound before Load. The section is
    // handed over to the caller.
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, bytes.data(), (int)bytes.size());
    RewindStream(stream);
    auto grid = std::make_unique<Grid>();
    grid->Load(stream);
    CloseStream(stream);
    return grid;
}

// The order of the visits is kept, as tests index into the result and read its first pin.
std::vector<CDoublePoint> Pins(const CLaceGrid& grid)
{
    std::vector<CDoublePoint> pins;
    grid.ForEachPin([&](const CDoublePoint& p) { pins.push_back(p); });
    return pins;
}

// A chunk is its tag, the length of the body in bytes, then the body; the 8 bytes of tag and
// length are not counted. A body of four doubles gives length 32.
void AppendChunk(std::vector<BYTE>* out, int tag, const std::vector<BYTE>& body)
{
    auto put = [out](int v) {
        BYTE b[4];
        std::memcpy(b, &v, 4);
        out->insert(out->end(), b, b + 4);
    };
    put(tag);
    put((int)body.size());
    out->insert(out->end(), body.begin(), body.end());
}

std::vector<BYTE> Doubles(std::initializer_list<double> values)
{
    std::vector<BYTE> out;
    for (double v : values) {
        BYTE b[8];
        std::memcpy(b, &v, 8);
        out.insert(out.end(), b, b + 8);
    }
    return out;
}

std::vector<BYTE> Int(int v)
{
    std::vector<BYTE> out(4);
    std::memcpy(out.data(), &v, 4);
    return out;
}

// The marker is -1 in the place where the next tag would stand.
void AppendEnd(std::vector<BYTE>* out)
{
    std::vector<BYTE> end = Int(-1);
    out->insert(out->end(), end.begin(), end.end());
}

} // namespace

// ---- The base: defaults, chunk, turning and straight lattice coordinates.

TEST(LaceGridBase, NewSectionAndItsBaseChunk)
{
    CRectangularLaceGrid grid;
    EXPECT_EQ(grid.GetOrigin(), CDoublePoint(0, 0));
    EXPECT_EQ(grid.GetGridAngle(), 0.785398163375);
    EXPECT_EQ(grid.GetRotation(), 0.0);

    CStream* stream = OpenStream(nullptr, 65, FALSE);
    grid.CLaceGrid::Save(stream);
    std::vector<BYTE> bytes = Bytes(stream);
    CloseStream(stream);
    ASSERT_EQ(bytes.size(), 44u);
    // Tag and length are stored low byte first. The length 0x24 = 36 is four doubles, origin x,
    // origin y, angle and rotation, plus an end marker inside the chunk: 8 + 36 = 44 bytes. The
    // angle is the third double, at 8 + 16 = 24.
    const BYTE head[8] = {0x14, 0x11, 0, 0, 0x24, 0, 0, 0};
    EXPECT_EQ(std::memcmp(bytes.data(), head, 8), 0);
    double angle;
    std::memcpy(&angle, bytes.data() + 24, 8);
    EXPECT_EQ(angle, 0.785398163375);
    const BYTE end[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(std::memcmp(bytes.data() + 40, end, 4), 0);

    grid.SetGridAngleDegrees(60);
    EXPECT_DOUBLE_EQ(grid.GetGridAngle(), 1.0471975511666667);
}

TEST(LaceGridBase, LatticeStepsAndTurning)
{
    // Two rows at this angle are about 4.5e-11 more than one cell, so these results are compared
    // with a tolerance and not exactly.
    CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 2);
    CDoublePoint l = grid.ToLattice(CDoublePoint(0.5, 0.5));
    EXPECT_NEAR(l.x, 0.5, 1e-9);
    EXPECT_NEAR(l.y, 0.5, 1e-9);
    CDoublePoint p = grid.StepInLattice(CDoublePoint(0, 0), CDoublePoint(0.5, 0.5));
    EXPECT_NEAR(p.x, 0.5, 1e-9);
    EXPECT_NEAR(p.y, 0.5, 1e-9);

    // A quarter turn moves (1, 0) up the screen.
    CRectangularLaceGrid turned(CDoublePoint(0, 0), 45, 90, 0, 0, 4, 2);
    EXPECT_EQ(turned.GetRotation(), 1.57079632675);
    CDoublePoint r = turned.RotateAboutOrigin(CDoublePoint(1, 0), 1);
    // The angle constant is slightly short of a quarter turn, so x is a tiny number and not 0. y
    // is -1 because y grows downwards.
    EXPECT_DOUBLE_EQ(r.x, std::cos(1.57079632675));
    EXPECT_DOUBLE_EQ(r.y, -1);

    // Lattice coordinates go back to the same point at any angle and turn.
    CRectangularLaceGrid odd(CDoublePoint(1.5, -2), 30, 60, 0, 0, 10, 10);
    for (CDoublePoint q : {CDoublePoint(3, 4), CDoublePoint(-7.25, 0.1)}) {
        CDoublePoint back = odd.FromLattice(odd.ToLattice(q));
        EXPECT_NEAR(back.x, q.x, 1e-9);
        EXPECT_NEAR(back.y, q.y, 1e-9);
    }
    CDoublePoint a(3, 4), b(5, 6);
    // The pair calls convert both points in place, so a and b hold lattice coordinates between
    // these two lines.
    odd.ToLatticePair(&a, &b);
    odd.FromLatticePair(&a, &b);
    EXPECT_NEAR(b.x, 5, 1e-9);
    EXPECT_NEAR(b.y, 6, 1e-9);
}

TEST(LaceGridBase, LoadSkipsOtherTagsAndDamagedValues)
{
    std::vector<BYTE> base;
    AppendChunk(&base, 99, Int(7));
    std::vector<BYTE> body = Doubles({2.5, -1, 1.0471975511666667, 0.25});
    AppendEnd(&body);
    AppendChunk(&base, LACE_GRID_BASE_TAG, body);
    AppendEnd(&base);
    CRectangularLaceGrid grid;
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteBytes(stream, base.data(), (int)base.size());
    RewindStream(stream);
    grid.CLaceGrid::Load(stream);
    CloseStream(stream);
    EXPECT_EQ(grid.GetOrigin(), CDoublePoint(2.5, -1));
    EXPECT_EQ(grid.GetGridAngle(), 1.0471975511666667);
    EXPECT_EQ(grid.GetRotation(), 0.25);

    // An angle without a positive tangent, and numbers that are none, keep
    // what the section had; a short chunk leaves the rest.
    for (double angle : {0.0, -0.5, 2.0, (double)NAN}) {
        std::vector<BYTE> damaged;
        // Each value is judged alone: the infinite x is dropped and stays 0, while y 3 in the same
        // chunk is taken. The body ends after three doubles, so the rotation keeps its 0.
        AppendChunk(&damaged, LACE_GRID_BASE_TAG, Doubles({INFINITY, 3, angle}));
        AppendEnd(&damaged);
        CRectangularLaceGrid g;
        stream = OpenStream(nullptr, 65, FALSE);
        WriteBytes(stream, damaged.data(), (int)damaged.size());
        RewindStream(stream);
        g.CLaceGrid::Load(stream);
        CloseStream(stream);
        EXPECT_EQ(g.GetOrigin(), CDoublePoint(0, 3)) << angle;
        EXPECT_EQ(g.GetGridAngle(), 0.785398163375) << angle;
        EXPECT_EQ(g.GetRotation(), 0.0);
    }
}

// ---- Rectangular and corner sections.

TEST(RectangularLaceGrid, PinsAreTheRowsReachedByAddition)
{
    // Rows of 5 and 4 pins alternate: 5 + 4 + 5 + 4 = 18. A fifth row would lie at 4 * A45, about
    // 2.00000000009, just past the height of 2, so it is not there.
    CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 2);
    EXPECT_DOUBLE_EQ(A45, 0.5000000000224484);
    std::vector<CDoublePoint> pins = Pins(grid);
    ASSERT_EQ(pins.size(), 18u);
    EXPECT_EQ(pins[0], CDoublePoint(0, 0));
    EXPECT_EQ(pins[4], CDoublePoint(4, 0));
    EXPECT_EQ(pins[5], CDoublePoint(0.5, A45));
    // Written as a sum because the rows are reached by adding, and 3 * A45 could differ in the
    // last bit.
    EXPECT_EQ(pins[17], CDoublePoint(3.5, A45 + A45 + A45));

    double l, t, r, b;
    // A negative width and height run back from (4, 2), and GetBounds still answers left below
    // right and top below bottom.
    CRectangularLaceGrid flipped(CDoublePoint(0, 0), 45, 0, 4, 2, -4, -2);
    flipped.GetBounds(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 4);
    EXPECT_EQ(t, 0);
    EXPECT_EQ(b, 2);

    // A turned rectangle's pins are its lattice's pins.
    CRectangularLaceGrid turned(CDoublePoint(1, 1), 60, 30, 0, 0, 6, 6);
    const std::vector<CDoublePoint> turnedPins = Pins(turned);
    // Without this the loop below would pass on a section with no pins.
    ASSERT_FALSE(turnedPins.empty());
    for (const CDoublePoint& pin : turnedPins) {
        CDoublePoint snapped = pin;
        turned.SnapToPin(&snapped);
        ASSERT_NEAR(snapped.x, pin.x, 1e-9);
        ASSERT_NEAR(snapped.y, pin.y, 1e-9);
    }
}

TEST(RectangularLaceGrid, SnapsToTheNearerCandidate)
{
    CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 2);
    struct Case {
        CDoublePoint in, out;
    };
    // Straight-line distance decides. (1.2, 0.3) is sqrt(0.13), about 0.36, from both (1, 0) and
    // (1.5, 0.5), and the excess of A45 over 0.5 tips it to (1, 0). For (-0.2, 0.45) the nearest
    // lattice pin is (-0.5, A45), outside; bringing x back to 0 gives a point on the edge between
    // two pins.
    const Case cases[] = {
        {{1.3, 0.4}, {1.5, A45}},
        {{1.2, 0.3}, {1.0, 0}},  // A is nearer by about 1.2e-11
        {{0.1, 0.9}, {0, 2 * A45}},
        {{-0.2, 0.45}, {0, A45}}, // left of the rectangle: x comes back to its left, y stays
        {{3.8, 1.45}, {3.5, 3 * A45}},
    };
    for (const Case& c : cases) {
        CDoublePoint p = c.in;
        EXPECT_TRUE(grid.SnapToPin(&p));
        EXPECT_NEAR(p.x, c.out.x, 1e-12) << c.in.x << "," << c.in.y;
        EXPECT_NEAR(p.y, c.out.y, 1e-12) << c.in.x << "," << c.in.y;
    }

    // SnapToEdge moves a point near the edge to a pin there and answers how far off the edge it
    // was. At 0.3 away it is out of reach: the answer is 0.0 and the point stays, so 0.0 must not
    // be taken as the best distance.
    CDoublePoint outside(-0.15, 1.0);
    EXPECT_FALSE(grid.ContainsPoint(outside));
    EXPECT_DOUBLE_EQ(grid.SnapToEdge(&outside), 0.15);
    EXPECT_NEAR(outside.x, 0, 1e-12);
    EXPECT_NEAR(outside.y, 2 * A45, 1e-12);
    CDoublePoint far(-0.3, 1.0);
    EXPECT_EQ(grid.SnapToEdge(&far), 0.0);
    EXPECT_EQ(far, CDoublePoint(-0.3, 1.0));
    // A point up to 0.0004 outside still counts as contained.
    EXPECT_TRUE(grid.ContainsPoint(CDoublePoint(4.0004, -0.0004)));

    int flags = 0;
    // The caller fills pins[0]. The others become the pin down to the right, the one two rows
    // straight down and the one down to the left, and bits 1, 2 and 4 of the answer mark those of
    // them that lie outside.
    CDoublePoint pins[4] = {CDoublePoint(1, 0)};
    flags = grid.GetDiamondPins(pins);
    EXPECT_EQ(flags, 0);
    EXPECT_NEAR(pins[1].x, 1.5, 1e-9);
    EXPECT_NEAR(pins[1].y, A45, 1e-9);
    EXPECT_NEAR(pins[2].y, 2 * A45, 1e-9);
    EXPECT_NEAR(pins[3].x, 0.5, 1e-9);
    // The three pins are about (4.5, 2), (4, 2.5) and (3.5, 2). The last is past the bottom by a
    // few 1e-11, which the slack at the edge allows, so bit 4 stays clear.
    pins[0] = CDoublePoint(4, 1.5);
    EXPECT_EQ(grid.GetDiamondPins(pins), 1 | 2); // right and two rows down lie outside
}

TEST(RectangularLaceGrid, CropCountAndSavedForm)
{
    CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 2);
    // CropTo changes the section it is called on, so the crop that misses it runs on a copy.
    CRectangularLaceGrid gone = grid;
    EXPECT_FALSE(gone.CropTo(5, 0, 10, 10));
    // What is left, x 1 to 4, is moved so that the crop's corner becomes (0, 0): right is 4 - 1 =
    // 3.
    EXPECT_TRUE(grid.CropTo(1, 0, 10, 10));
    double l, t, r, b;
    grid.GetBounds(&l, &t, &r, &b);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(b, 2);

    int count = -1;
    // The expected counts are two above the steps between the ends: three steps give 5. The ends
    // need not lie in the section, whose bottom is at 2.
    EXPECT_TRUE(grid.CountPinsAlongColumn(CDoublePoint(1, 0), CDoublePoint(1, 3), &count));
    EXPECT_EQ(count, 5);
    count = -1;
    // An end 0.2 off the column is refused and the count left untouched, while 0.05 off the row,
    // below, is accepted.
    EXPECT_FALSE(grid.CountPinsAlongColumn(CDoublePoint(1, 0), CDoublePoint(1.2, 3), &count));
    EXPECT_EQ(count, -1);
    EXPECT_TRUE(grid.CountPinsAlongRow(CDoublePoint(0, 1), CDoublePoint(3, 1.05), &count));
    EXPECT_EQ(count, 5);

    CRectangularLaceGrid saved(CDoublePoint(1.5, 2.5), 60, 45, 1, 2, 3, 4);
    std::vector<BYTE> bytes = Saved(saved);
    ASSERT_EQ(bytes.size(), 96u);
    auto loaded = LoadFrom<CRectangularLaceGrid>(bytes);
    // Equal bytes after a second save cover the fields that are not read back here.
    EXPECT_EQ(Saved(*loaded), bytes);
    EXPECT_EQ(loaded->GetOrigin(), CDoublePoint(1.5, 2.5));
}

TEST(CornerLaceGrid, ContainsAndPins)
{
    const CDoublePoint corners[3] = {{0, 0}, {4, 0}, {0, 4}};
    // The slanted side is x + y = 4. (2, 2) lies on it and counts as inside; (2.1, 2.1) sums to
    // 4.2 and does not.
    CCornerLaceGrid grid(CDoublePoint(0, 0), 45, 0, corners);
    struct Case {
        CDoublePoint p;
        bool inside;
    };
    for (const Case& c : {Case{{1, 1}, true}, Case{{2, 2}, true}, Case{{0, 2}, true}, Case{{4, 0}, true},
                          Case{{2.1, 2.1}, false}, Case{{-0.1, 1}, false}, Case{{3, 3}, false}})
        EXPECT_EQ(grid.ContainsPoint(c.p) != FALSE, c.inside) << c.p.x << "," << c.p.y;

    std::vector<CDoublePoint> pins = Pins(grid);
    EXPECT_FALSE(pins.empty());
    for (const CDoublePoint& pin : pins)
        EXPECT_TRUE(grid.ContainsPoint(pin));
    EXPECT_EQ(pins.front(), CDoublePoint(0, 0));

    // Three points on a line contain only their edges.
    const CDoublePoint line[3] = {{0, 0}, {2, 0}, {4, 0}};
    // The triangle has no area, so just the slack around its sides can contain a point: 0.01 off
    // is within it, 0.5 is not.
    CCornerLaceGrid flat(CDoublePoint(0, 0), 45, 0, line);
    EXPECT_TRUE(flat.ContainsPoint(CDoublePoint(3, 0.01)));
    EXPECT_FALSE(flat.ContainsPoint(CDoublePoint(3, 0.5)));

    // Turned sections count but answer FALSE.
    CCornerLaceGrid turned(CDoublePoint(0, 0), 45, 90, corners);
    // Along the turned row, 3 cells are again three steps and count 5. FALSE here does not mean
    // that the count was left unset, as it does for a point off the column of a rectangle.
    int count = -1;
    EXPECT_FALSE(turned.CountPinsAlongRow(CDoublePoint(0, 0), CDoublePoint(0, 3), &count));
    EXPECT_EQ(count, 5);
    EXPECT_TRUE(grid.CountPinsAlongRow(CDoublePoint(0, 0), CDoublePoint(3, 0), &count));
}

TEST(CornerLaceGrid, CropMovesTheCornersAndSavedForm)
{
    const CDoublePoint corners[3] = {{2, 2}, {8, 2}, {2, 8}};
    CCornerLaceGrid grid(CDoublePoint(0, 0), 45, 0, corners);
    EXPECT_TRUE(grid.CropTo(1, 1, 20, 20));
    // The crop's corner (1, 1) becomes (0, 0), so (8, 2) moves to (7, 1).
    EXPECT_EQ(grid.GetCorner(1), CDoublePoint(7, 1));
    CCornerLaceGrid gone = grid;
    EXPECT_FALSE(gone.CropTo(10, 0, 20, 20));

    CCornerLaceGrid saved(CDoublePoint(1, 1), 50, -60, corners);
    std::vector<BYTE> bytes = Saved(saved);
    ASSERT_EQ(bytes.size(), 144u);
    auto loaded = LoadFrom<CCornerLaceGrid>(bytes);
    EXPECT_EQ(Saved(*loaded), bytes);
}

// ---- Circular sections.

TEST(CircularLaceGrid, ColumnStepFollowsTheMultiple)
{
    const double a = A45;
    // Columns are set by the ring halfway between the radii, here (0 + 10) / 2 = 5. Half the angle
    // of a row distance there is asin(0.05), and a full turn over twice that is 62.8, cut to 62.
    // Multiple 4 raises it to 64.
    const double h = std::asin(0.5 * a / 5);
    for (auto [multiple, columns] : {std::pair{1, 62}, std::pair{4, 64}}) {
        CCircularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 360, 0, 10, CDoublePoint(10, 10), multiple);
        EXPECT_EQ(TruncToInt(6.283185307 / (2 * h)), 62);
        EXPECT_DOUBLE_EQ(grid.GetAngularStep(), 6.283185307 / columns) << multiple;
    }
    // The start and end angles are given the wrong way round. The start reads 0, and the pins
    // below still go the whole way round.
    CCircularLaceGrid grid(CDoublePoint(0, 0), 45, 360, 0, 0, 10, CDoublePoint(10, 10), 1);
    EXPECT_EQ(grid.GetStartAngle(), 0);
    // The even columns start at the centre itself.
    int atCentre = 0;
    for (const CDoublePoint& pin : Pins(grid))
        atCentre += pin == CDoublePoint(10, 10) ? 1 : 0;
    // 31 even columns, and column 62 too when the added steps land on 360.
    EXPECT_GE(atCentre, 31);
    EXPECT_LE(atCentre, 32);

    // A new grid angle works the step out again. The rows are closer, so 108.8 is cut to 108. The
    // count has to be even, because whole-ring and half-ring columns alternate and must still do
    // so where the circle closes.
    grid.SetGridAngleDegrees(60);
    double h60 = std::asin(0.5 * (0.5 / std::tan(60 * 3.1415926535 / 180)) / 5);
    long long n = TruncToInt(6.283185307 / (2 * h60));
    n += n % 2;
    EXPECT_DOUBLE_EQ(grid.GetAngularStep(), 6.283185307 / n);
}

TEST(CircularLaceGrid, EveryColumnOfASectorReachesTheOuterRing)
{
    // Rings from 0 to 10: a column on whole rings has 11 pins, 0 to 10; a
    // column on half rings 10, 0.5 to 9.5. None stops short of the outer
    // ring and none goes past it.
    CCircularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 90, 0, 10, CDoublePoint(10, 10), 1);
    // Rounding the angle gathers the pins of one column under one key despite small errors;
    // neighbouring columns are about 0.1 radian apart, far more than a millionth.
    std::map<long long, std::vector<double>> columns; // by angle, in millionths of a radian
    for (const CDoublePoint& pin : Pins(grid)) {
        const double radius = PointDistance(pin, CDoublePoint(10, 10));
        if (radius < 1e-9)
            continue; // the centre belongs to every whole-ring column
        columns[std::llround(PointAngle(pin, CDoublePoint(10, 10)) * 1e6)].push_back(radius);
    }
    ASSERT_GE(columns.size(), 15u); // a quarter of 62 columns round
    int whole = 0, half = 0;
    for (const auto& [angle, radii] : columns) {
        const double farthest = *std::max_element(radii.begin(), radii.end());
        // The first radius tells the kind of column: the nearest pin kept is at 1 on whole rings
        // and at 0.5 on half rings.
        const bool onWholeRings = std::fabs(radii.front() - std::round(radii.front())) < 1e-9;
        if (onWholeRings) {
            whole++;
            EXPECT_EQ(radii.size(), 10u) << angle;
            EXPECT_NEAR(farthest, 10, 1e-9) << angle;
        } else {
            half++;
            EXPECT_EQ(radii.size(), 10u) << angle;
            EXPECT_NEAR(farthest, 9.5, 1e-9) << angle;
        }
    }
    EXPECT_GE(whole, 7);
    EXPECT_GE(half, 7);
}

TEST(CircularLaceGrid, TinyRingsAtSteepAnglesStillEnd)
{
    // With radii 1 and 3 the middle ring is 2, and 0.5 * row distance / 2 is about 1.43, 1.19 and
    // 1.02 at these angles. No arcsine exists above 1, so the section falls back to 4 columns.
    for (int degrees : {5, 6, 7}) {
        CCircularLaceGrid grid(CDoublePoint(0, 0), degrees, 0, 360, 1, 3, CDoublePoint(5, 5), 2);
        EXPECT_DOUBLE_EQ(grid.GetAngularStep(), 6.283185307 / 4) << degrees;
        EXPECT_FALSE(Pins(grid).empty());
    }
    // A sector of no width has no columns to scan or snap to.
    CCircularLaceGrid empty(CDoublePoint(0, 0), 45, 90, 90, 0, 10, CDoublePoint(0, 0), 1);
    EXPECT_TRUE(Pins(empty).empty());
    CDoublePoint p(3, 4);
    // Snapping still answers TRUE with no columns, but leaves the point as it was.
    EXPECT_TRUE(empty.SnapToPin(&p));
    EXPECT_EQ(p, CDoublePoint(3, 4));
}

TEST(CircularLaceGrid, ContainsSnapsAndDiamonds)
{
    CCircularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 360, 0, 10, CDoublePoint(10, 10), 1);
    // The slack outside the outer ring is 0.2: a radius of 10.19 is in and 10.21 is out, in four
    // directions.
    for (double angle : {0.3, 2.0, 4.5, 6.0}) {
        EXPECT_TRUE(grid.ContainsPoint(CDoublePoint(10 + 10.19 * std::cos(angle), 10 + 10.19 * std::sin(angle))));
        EXPECT_FALSE(grid.ContainsPoint(CDoublePoint(10 + 10.21 * std::cos(angle), 10 + 10.21 * std::sin(angle))));
    }

    // A snapped point is a pin: its radius matches its column's parity.
    const double step = grid.GetAngularStep();
    for (CDoublePoint p : {CDoublePoint(14.2, 11.1), CDoublePoint(3.3, 8.8), CDoublePoint(10.4, 17.7)}) {
        grid.SnapToPin(&p);
        double angle = PointAngle(p, CDoublePoint(10, 10));
        // The angle may come back negative, so it is brought into 0 to a full turn before it is
        // divided into columns.
        if (angle < 0)
            angle += 6.283185307;
        double column = std::round(angle / step);
        EXPECT_NEAR(angle, column * step, 1e-9);
        double radius = PointDistance(p, CDoublePoint(10, 10));
        // Odd columns have their pins on half rings. With that half taken off, a pin's radius must
        // be a whole number.
        double ring = radius - (std::fmod(column, 2.0) != 0 ? 0.5 : 0.0);
        EXPECT_NEAR(ring, std::round(ring), 1e-9) << p.x << "," << p.y;
    }

    // The pin two columns on from the last column is past 360 degrees.
    double last = 6.283185307 - step;
    CDoublePoint pins[4] = {CDoublePoint(10 + 5 * std::cos(last), 10 + 5 * std::sin(last))};
    // Bit 2 marks the pin two columns on, at the same radius. Just that bit is tested here.
    EXPECT_EQ(grid.GetDiamondPins(pins) & 2, 2);
    pins[0] = CDoublePoint(15, 10);
    EXPECT_EQ(grid.GetDiamondPins(pins), 0);
    EXPECT_NEAR(PointDistance(pins[1], CDoublePoint(10, 10)), 5.5, 1e-9);

    int count = -1;
    // Two columns make one lattice unit, so 4.2 columns are about 2 steps and count 4; from radius
    // 12 to 16 measured in x, 4 steps count 6. The ring answers FALSE both times although it fills
    // the count.
    CDoublePoint from(15, 10), along(10 + 5 * std::cos(4.2 * step), 10 + 5 * std::sin(4.2 * step));
    EXPECT_FALSE(grid.CountPinsAlongColumn(from, along, &count));
    EXPECT_EQ(count, 4);
    CDoublePoint to(10 + 5 * std::cos(4 * step), 10 + 5 * std::sin(4 * step));
    count = -1;
    EXPECT_FALSE(grid.CountPinsAlongRow(CDoublePoint(12, 10), CDoublePoint(16, 10), &count));
    EXPECT_EQ(count, 6);

    // Lattice coordinates: (distance, angle / (2 step)), and back.
    CDoublePoint l = grid.ToLattice(to);
    EXPECT_NEAR(l.x, 5, 1e-9);
    EXPECT_NEAR(l.y, 2, 1e-9);
    // Half a lattice unit round is one column and half a unit out is half a ring, which leads from
    // radius 5 to the neighbouring pin at 5.5.
    CDoublePoint next = grid.StepInLattice(to, CDoublePoint(0.5, 0.5));
    EXPECT_NEAR(PointDistance(next, CDoublePoint(10, 10)), 5.5, 1e-9);
    // The short way round over 0 degrees.
    CDoublePoint a(15, 10.01), b(15, 9.99);
    grid.ToLatticePair(&a, &b);
    EXPECT_LT(std::fabs(a.y - b.y), 1);
}

TEST(CircularLaceGrid, SavedFormAndDamagedData)
{
    CCircularLaceGrid grid(CDoublePoint(3, 4), 50, 10, 300, 2, 9, CDoublePoint(9, 9), 3);
    std::vector<BYTE> bytes = Saved(grid);
    ASSERT_EQ(bytes.size(), 140u);
    auto loaded = LoadFrom<CCircularLaceGrid>(bytes);
    EXPECT_EQ(Saved(*loaded), bytes);
    EXPECT_EQ(loaded->GetMultiple(), 3);

    // Without chunk 4378 the multiple is 1; a multiple below 1 becomes 1;
    // a step of no use is worked out again and the scan ends.
    std::vector<BYTE> noMultiple;
    // The last of the eight doubles is the stored step. Here 0.1 is usable; the 0.0 in the next
    // chunk is not, and the step becomes a 62nd of a turn as for a new section of this size.
    AppendChunk(&noMultiple, LACE_CIRCLE_TAG_GEOMETRY, Doubles({0, 6.283185307, 0, 10, 0, 10, 10, 0.1}));
    AppendEnd(&noMultiple);
    EXPECT_EQ(LoadFrom<CCircularLaceGrid>(noMultiple)->GetMultiple(), 1);

    std::vector<BYTE> damaged;
    AppendChunk(&damaged, LACE_CIRCLE_TAG_GEOMETRY, Doubles({0, 6.283185307, 0, 10, 0, 10, 10, 0.0}));
    AppendChunk(&damaged, LACE_CIRCLE_TAG_MULTIPLE, Int(-4));
    AppendEnd(&damaged);
    auto repaired = LoadFrom<CCircularLaceGrid>(damaged);
    EXPECT_EQ(repaired->GetMultiple(), 1);
    EXPECT_DOUBLE_EQ(repaired->GetAngularStep(), 6.283185307 / 62);

    // A step too small to move the angle, and rings beyond any design: the
    // scan is bounded.
    std::vector<BYTE> hostile;
    AppendChunk(&hostile, LACE_CIRCLE_TAG_GEOMETRY, Doubles({0, 6.283185307, 0, 1e300, 0, 0, 0, 1e-300}));
    AppendEnd(&hostile);
    long long visited = 0;
    LoadFrom<CCircularLaceGrid>(hostile)->ForEachPin([&](const CDoublePoint&) { visited++; });
    EXPECT_GT(visited, 0);
    // The limit is 4194304 visits. Without a bound, adding 1e-300 to the angle would never move it
    // on.
    EXPECT_LE(visited, 1LL << 22);
}

// ---- Elliptical sections.

TEST(EllipticalLaceGrid, ColumnTable)
{
    // The band of 2 leaves inner radii of 10 - 2 = 8 and 6 - 2 = 4. As with circles, multiple 4
    // raises the column count to the next one it divides, from 78 to 80.
    for (auto [multiple, columns] : {std::pair{1, 78}, std::pair{4, 80}}) {
        CEllipticalLaceGrid grid(CDoublePoint(20, 20), 45, 10, 6, 2, multiple);
        EXPECT_EQ(grid.GetInnerRadiusX(), 8);
        EXPECT_EQ(grid.GetInnerRadiusY(), 4);
        ASSERT_EQ(grid.GetColumnCount(), columns) << multiple;
        EXPECT_EQ(grid.GetColumnAngle(0), 0);
        // Strictly rising angles mean that no column appears twice.
        for (int i = 1; i < columns; i++)
            ASSERT_GT(grid.GetColumnAngle(i), grid.GetColumnAngle(i - 1)) << i;
        EXPECT_LT(grid.GetColumnAngle(columns - 1), 6.283185307);
    }
    // Inner radii of 0: no columns and no pins, and nothing loops.
    CEllipticalLaceGrid empty(CDoublePoint(5, 5), 45, 5, 5, 5, 1);
    EXPECT_EQ(empty.GetColumnCount(), 0);
    EXPECT_TRUE(Pins(empty).empty());
    CDoublePoint p(7, 6), pins[4] = {CDoublePoint(7, 6)}, spider[5] = {CDoublePoint(7, 6)};
    EXPECT_TRUE(empty.SnapToPin(&p));
    EXPECT_EQ(p, CDoublePoint(7, 6));
    // 7 is bits 1, 2 and 4 together: none of the three pins exists.
    EXPECT_EQ(empty.GetDiamondPins(pins), 7);
    EXPECT_FALSE(empty.GetSpiderPoints(spider, 2.5, 0));
    CDoublePoint back = empty.FromLattice(empty.ToLattice(CDoublePoint(1e9, -1e9)));
    EXPECT_TRUE(std::isfinite(back.x));
}

TEST(EllipticalLaceGrid, EllipticalCoordinates)
{
    CEllipticalLaceGrid wide(CDoublePoint(20, 20), 45, 10, 6, 2, 1);
    double rx, ry, t;
    // The rings of a band share the difference between their radii, here 8 - 4 = 4. A point on an
    // axis gives one radius directly and the other follows: 3 down gives 3 + 4 = 7 across, and 5
    // to the left gives 5 - 4 = 1 down.
    wide.ToEllipticalCoordinates(CDoublePoint(20, 23), &rx, &ry, &t);
    EXPECT_EQ(rx, 8 + 3 - 4);
    EXPECT_EQ(ry, 3);
    EXPECT_EQ(t, 1.57079632675);
    wide.ToEllipticalCoordinates(CDoublePoint(15, 20), &rx, &ry, &t);
    EXPECT_EQ(rx, 5);
    EXPECT_EQ(ry, 4 + 5 - 8);
    EXPECT_EQ(t, 3.1415926535);

    // Points on a ring of the band, in every quarter, for bands wider and
    // taller than high: the search finds that ring.
    CEllipticalLaceGrid tall(CDoublePoint(20, 20), 45, 6, 10, 2, 1);
    struct Case {
        const CEllipticalLaceGrid* grid;
        double rx, ry, t;
    };
    const Case cases[] = {
        {&wide, 9, 5, 0.3},  {&wide, 9, 5, 1.5},  {&wide, 8.5, 4.5, 2.5}, {&wide, 9, 5, 4.0}, {&wide, 9, 5, 5.9},
        {&tall, 5, 9, 0.05}, {&tall, 5, 9, 1.2},  {&tall, 5, 9, 3.0},     {&tall, 5, 9, 4.4}, {&tall, 4.5, 8.5, 6.2},
    };
    for (const Case& c : cases) {
        CDoublePoint p(20 + c.rx * std::cos(c.t), 20 + c.ry * std::sin(c.t));
        c.grid->ToEllipticalCoordinates(p, &rx, &ry, &t);
        EXPECT_NEAR(rx - ry, c.rx - c.ry, 0.001) << c.t;
        EXPECT_NEAR(rx, c.rx, 0.01) << c.t;
        EXPECT_NEAR(t, c.t, 0.01) << c.t;
        // The ring and angle found must lead back to the point far more closely than the radii
        // themselves are compared.
        EXPECT_NEAR(20 + rx * std::cos(t), p.x, 1e-6);
        EXPECT_NEAR(20 + ry * std::sin(t), p.y, 1e-6);
    }
}

TEST(EllipticalLaceGrid, SnapsToPinsOfTheBand)
{
    // A 41-cell-wide Ellipse outline with band 5.
    CEllipticalLaceGrid grid(CDoublePoint(20.5, 15), 45, 20.5, 15, 5, 1);
    EXPECT_EQ(grid.GetInnerRadiusX(), 15.5);
    const int count = grid.GetColumnCount();
    for (CDoublePoint p : {CDoublePoint(37.2, 15.0), CDoublePoint(37.1, 16.3), CDoublePoint(10, 3),
                           CDoublePoint(25, 27.3), CDoublePoint(3.2, 14)}) {
        // The snapped point is read back as ring and angle. Its angle must be one from the table,
        // and its ring, counted from the inner 15.5, whole on an even column and half on an odd
        // one.
        grid.SnapToPin(&p);
        double rx, ry, t;
        grid.ToEllipticalCoordinates(p, &rx, &ry, &t);
        int column = -1;
        for (int i = 0; i < count; i++)
            if (std::fabs(grid.GetColumnAngle(i) - t) < 0.0001)
                column = i;
        ASSERT_GE(column, 0) << p.x << "," << p.y;
        double ring = rx - 15.5 - (column % 2 ? 0.5 : 0.0);
        EXPECT_NEAR(ring, std::round(ring), 0.01) << p.x << "," << p.y;
    }
    // On the positive x axis the two columns are the last and column 0;
    // column 0 carries the whole rings from 15.5.
    CDoublePoint onAxis(20.5 + 17.7, 15);
    // Column 0 has pins at 15.5, 16.5, 17.5 and so on from the centre, and 17.7 is nearest to
    // 17.5.
    grid.SnapToPin(&onAxis);
    EXPECT_NEAR(onAxis.x, 20.5 + 17.5, 1e-9);
    EXPECT_NEAR(onAxis.y, 15, 1e-9);

    // Diamonds, lattice steps and counts on a pin.
    CDoublePoint pin(20.5 + 16.5, 15);
    CDoublePoint pins[4] = {pin};
    EXPECT_EQ(grid.GetDiamondPins(pins), 0);
    CDoublePoint l = grid.ToLattice(pin);
    EXPECT_NEAR(l.x, 1, 1e-9);
    EXPECT_NEAR(l.y, 0, 1e-9);
    CDoublePoint stepped = grid.StepInLattice(pin, CDoublePoint(0.5, 0.5));
    EXPECT_NEAR(stepped.x, pins[1].x, 1e-9);
    EXPECT_NEAR(stepped.y, pins[1].y, 1e-9);
    int n = -1;
    EXPECT_FALSE(grid.CountPinsAlongColumn(pin, pins[2], &n));
    EXPECT_EQ(n, 3);
}

TEST(EllipticalLaceGrid, SavedForm)
{
    CEllipticalLaceGrid grid(CDoublePoint(20, 20), 50, 12, 9, 3, 2);
    std::vector<BYTE> bytes = Saved(grid);
    ASSERT_EQ(bytes.size(), 124u);
    auto loaded = LoadFrom<CEllipticalLaceGrid>(bytes);
    EXPECT_EQ(Saved(*loaded), bytes);
    EXPECT_EQ(loaded->GetColumnCount(), grid.GetColumnCount());

    std::vector<BYTE> noMultiple;
    // The doubles are inner and outer radius across, inner and outer radius down, then the centre.
    // It is the band of the column table test, so 78 columns are expected again.
    AppendChunk(&noMultiple, LACE_ELLIPSE_TAG_GEOMETRY, Doubles({8, 10, 4, 6, 20, 20}));
    AppendEnd(&noMultiple);
    auto older = LoadFrom<CEllipticalLaceGrid>(noMultiple);
    EXPECT_EQ(older->GetMultiple(), 1);
    EXPECT_EQ(older->GetColumnCount(), 78);

    // Radii beyond any design get no table rather than a huge one.
    std::vector<BYTE> hostile;
    AppendChunk(&hostile, LACE_ELLIPSE_TAG_GEOMETRY, Doubles({1e12, 1e12, 1e12, 1e12, 0, 0}));
    AppendChunk(&hostile, LACE_ELLIPSE_TAG_MULTIPLE, Int(0x7fffffff));
    AppendEnd(&hostile);
    EXPECT_EQ(LoadFrom<CEllipticalLaceGrid>(hostile)->GetColumnCount(), 0);
}

// ---- Finding the section at a point; the saved list.

TEST(LaceGridLookup, FirstContainingElseTheNearestWithinReach)
{
    CRectangularLaceGrid left(CDoublePoint(0, 0), 45, 0, 0, 0, 10, 10);
    CRectangularLaceGrid right(CDoublePoint(0, 0), 45, 0, 10, 0, 10, 10);
    CRectangularLaceGrid below(CDoublePoint(0, 0), 45, 0, 0, 20, 10, 10);
    std::vector<CLaceGrid*> grids = {&left, &right, &below};
    // x 10 belongs to both upper sections, and the earlier one in the list wins.
    EXPECT_EQ(FindLaceGridAt(grids, CDoublePoint(10, 5)), &left);
    EXPECT_EQ(FindLaceGridAt(grids, CDoublePoint(15, 5)), &right);
    // (5, 10.1) is within 0.2 of the left section's bottom edge only: the
    // far right section (whose snap answers 0.0) does not beat it.
    EXPECT_EQ(FindLaceGridAt(grids, CDoublePoint(5, 10.1)), &left);
    // Far from every edge: the first section.
    EXPECT_EQ(FindLaceGridAt(grids, CDoublePoint(5, 15)), &left);
    EXPECT_EQ(FindLaceGridAt({}, CDoublePoint(5, 5)), nullptr);
}

TEST(LaceGridList, RoundTripAndDamagedLists)
{
    // The sections stand in the order of their kind numbers, so that index i can be compared with
    // GetKind below.
    const CDoublePoint corners[3] = {{0, 0}, {4, 0}, {0, 4}};
    CRectangularLaceGrid rect(CDoublePoint(1, 1), 45, 0, 0, 0, 10, 10);
    CCornerLaceGrid corner(CDoublePoint(1, 1), 45, 90, corners);
    CCircularLaceGrid circle(CDoublePoint(1, 1), 45, 0, 360, 3, 10, CDoublePoint(10, 10), 1);
    CEllipticalLaceGrid ellipse(CDoublePoint(10, 10), 45, 10, 8, 3, 1);
    std::vector<CLaceGrid*> grids = {&rect, &corner, &circle, &ellipse};
    CStream* stream = OpenStream(nullptr, 65, FALSE);
    WriteLaceGridList(stream, grids);
    std::vector<BYTE> bytes = Bytes(stream);
    // The list is a count of 4 bytes, then for each section its kind in 4 bytes and its saved
    // form.
    EXPECT_EQ(bytes.size(), 4u + 4 * 4 + 96 + 144 + 140 + 124);

    RewindStream(stream);
    std::vector<CLaceGrid*> loaded;
    ReadLaceGridList(stream, &loaded);
    CloseStream(stream);
    ASSERT_EQ(loaded.size(), 4u);
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(loaded[i]->GetKind(), (int)i);
        EXPECT_EQ(Saved(*loaded[i]), Saved(*grids[i]));
        // The list reader creates the sections and the caller has to delete them.
        delete loaded[i];
    }

    // An unknown kind ends the list; the count is bounded by the data.
    std::vector<BYTE> damaged = Int(1000000);
    std::vector<BYTE> kind = Int(0), rectBytes = Saved(rect), bad = Int(9);
    for (const auto* part : {&kind, &rectBytes, &bad, &kind, &rectBytes})
        damaged.insert(damaged.end(), part->begin(), part->end());
    // The first run holds a good section after the unknown kind 9, which must not be read. The
    // second stops right after the first section, though the count still promises a million.
    for (size_t cut : {damaged.size(), (size_t)4 + 4 + 96})
    {
        stream = OpenStream(nullptr, 65, FALSE);
        WriteBytes(stream, damaged.data(), (int)cut);
        RewindStream(stream);
        // After the first run the vector still holds pointers to deleted sections.
        loaded.clear();
        ReadLaceGridList(stream, &loaded);
        CloseStream(stream);
        EXPECT_EQ(loaded.size(), 1u);
        for (CLaceGrid* g : loaded)
            delete g;
    }
}

TEST(LaceGridPrint, PinsStrictlyInsideThePageAreFilledCircles)
{
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    // A bitmap of 32 bits keeps the colours as drawn, so GetPixel can be compared exactly.
    bitmap.Attach(::CreateBitmap(80, 60, 1, 32, nullptr));
    CBitmap* old = dc.SelectObject(&bitmap);
    dc.FillSolidRect(0, 0, 80, 60, RGB(255, 255, 255));
    COutputDevice device(&dc);
    CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 2);
    // Cells of 10 pixels from column 0, rows from -1; pins on column 0 or
    // on row 2 are not strictly inside and are left out.
    grid.Print(&device, 4, 10, 10, 0, 5, -1, 2, -1);
    // The pin (1, 0) covers (8, 8)-(12, 12); (0, 0) is on the left edge.
    EXPECT_EQ(dc.GetPixel(10, 10), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetPixel(0, 10), RGB(255, 255, 255));
    // The pin (0.5, a) lies inside.
    EXPECT_EQ(dc.GetPixel(5, 15), RGB(0, 0, 0));
    // GDI cannot delete a bitmap that is selected into a device context, and the bitmap is
    // destroyed before dc.
    dc.SelectObject(old);
}

namespace {

// As y grows downwards, growing angles go clockwise on the screen.
CDoublePoint Polar(const CDoublePoint& centre, double angle, double radius)
{
    return CDoublePoint(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
}

void ExpectNear(const CDoublePoint& p, const CDoublePoint& q, double tolerance = 1e-9)
{
    EXPECT_NEAR(p.x, q.x, tolerance);
    EXPECT_NEAR(p.y, q.y, tolerance);
}

} // namespace

TEST(RingLaceGrids, CircularAlignmentMiddleAndSpiders)
{
    const CDoublePoint c(10, 10);
    CCircularLaceGrid grid(CDoublePoint(0, 0), 45, 0, 360, 0, 10, c, 1);
    const double s = grid.GetAngularStep();

    // Nearer the ring of the first point: onto that ring, away from it.
    CDoublePoint from = Polar(c, 0, 5), to = Polar(c, 6 * s, 6);
    grid.AlignToLattice(&from, &to);
    ExpectNear(to, Polar(c, 8 * s, 5));
    ExpectNear(from, Polar(c, 0, 5));
    // Nearer its radial line: onto that line, further out.
    to = Polar(c, 2 * s, 8);
    grid.AlignToLattice(&from, &to);
    ExpectNear(to, Polar(c, 0, 9));

    CDoublePoint middle = Polar(c, 0, 5);
    const CDoublePoint end = Polar(c, 4 * s, 7);
    // The first point is replaced by the middle. The answer here is half the sum of both lattice
    // differences, (2 + 2) / 2 = 2; the elliptical case below has (0 + 2) / 2 = 1.
    EXPECT_NEAR(grid.LatticeMidpoint(&middle, &end), 2, 1e-9);
    ExpectNear(middle, Polar(c, 2 * s, 6));

    // legs[0] is the centre and the call fills the other four. A size of 2.5 reaches two lattice
    // units, or four columns, to either side and half a ring in and out.
    CDoublePoint legs[5] = {Polar(c, 0, 5)};
    ASSERT_TRUE(grid.GetSpiderPoints(legs, 2.5, 0));
    ExpectNear(legs[1], Polar(c, 4 * s, 5.5));
    ExpectNear(legs[2], Polar(c, 4 * s, 4.5));
    ExpectNear(legs[3], Polar(c, -4 * s, 5.5));
    ExpectNear(legs[4], Polar(c, -4 * s, 4.5));
    EXPECT_FALSE(grid.GetSpiderPoints(legs, 2.5, 4)); // no legs left at the full size
    EXPECT_FALSE(grid.GetSpiderPoints(legs, 0.05, 0));
}

TEST(RingLaceGrids, EllipticalAlignmentMiddleAndSpiders)
{
    const CDoublePoint c(20.5, 15);
    CEllipticalLaceGrid grid(c, 45, 20.5, 15, 5, 1);
    // Radii are read back within the search's tolerance.
    const int n = grid.GetColumnCount();
    // Columns may be given below 0, as for the legs on the far side of column 0. The remainder of
    // a negative number is not positive in C++, so n is added before it is taken again: -4 becomes
    // n - 4.
    auto at = [&](int column, double rx, double ry) {
        double t = grid.GetColumnAngle(((column % n) + n) % n);
        return CDoublePoint(c.x + rx * std::cos(t), c.y + ry * std::sin(t));
    };
    // In lattice units these are (1, 0) and (3, 1). The unit round is less than the two rings, so
    // to goes to column 0 at 3 + 1 = 4 rings from 15.5, which is 19.5.
    CDoublePoint from = at(0, 16.5, 11), to = at(2, 18.5, 13);
    grid.AlignToLattice(&from, &to);
    ExpectNear(to, CDoublePoint(c.x + 19.5, c.y), 1e-3);

    CDoublePoint middle = at(0, 16.5, 11);
    const CDoublePoint end = at(4, 16.5, 11);
    EXPECT_NEAR(grid.LatticeMidpoint(&middle, &end), 1, 1e-3);
    ExpectNear(middle, at(2, 16.5, 11), 1e-3);

    CDoublePoint legs[5] = {at(0, 16.5, 11)};
    ASSERT_TRUE(grid.GetSpiderPoints(legs, 2.5, 0));
    ExpectNear(legs[1], at(4, 17, 11.5), 1e-3);
    ExpectNear(legs[2], at(4, 16, 10.5), 1e-3);
    ExpectNear(legs[3], at(-4, 17, 11.5), 1e-3);
    ExpectNear(legs[4], at(-4, 16, 10.5), 1e-3);

    // A point on no column has no alignment.
    CDoublePoint off = at(0, 16.5, 11) + CDoublePoint(0, 0.3), other = at(3, 17, 11.5);
    CDoublePoint before = other;
    grid.AlignToLattice(&off, &other);
    EXPECT_EQ(other, before);
}

TEST(RingLaceGrids, SearchNearTheVerticalAxisEnds)
{
    // Barely off the vertical axis, far out: the first step towards the
    // axis is smaller than the distance to it.
    CEllipticalLaceGrid grid(CDoublePoint(0, 0), 45, 10, 6, 2, 1);
    double rx, ry, t;
    grid.ToEllipticalCoordinates(CDoublePoint(0.002, 1000), &rx, &ry, &t);
    // Inner radii of 8 and 4 fix the difference at 4. Both offsets of the point are positive, so
    // the angle must stay in the first quarter and not pass the axis.
    EXPECT_NEAR(rx - ry, 4, 0.01);
    EXPECT_GT(t, 0);
    EXPECT_LE(t, 1.57079632675);
}

TEST(LaceGridMoves, SectionsTakeTheLaceAnchorAsOrigin)
{
    ActiveLaceAccess access;
    access.getAnchor = [](CDoublePoint* anchor) {
        *anchor = CDoublePoint(2, 3);
        return TRUE;
    };
    // The access is shared by the whole program, so the previous one is kept and put back at the
    // end; otherwise later tests would see the anchor (2, 3).
    ActiveLaceAccess previous = SetActiveLaceAccess(access);

    CRectangularLaceGrid rect(CDoublePoint(0, 0), 45, 0, 1, 1, 4, 2);
    // Offset takes its amounts away: left goes from 1 to 0 and bottom from 3 to 2. The origin is
    // not shifted but read anew from the anchor.
    rect.Offset(1, 1);
    double l, t, r, b;
    rect.GetBounds(&l, &t, &r, &b);
    EXPECT_EQ(rect.GetOrigin(), CDoublePoint(2, 3));
    EXPECT_EQ(l, 0);
    EXPECT_EQ(b, 2);
    rect.Extend(3, 0, 9);
    rect.GetBounds(&l, &t, &r, &b);
    EXPECT_EQ(r, 7);

    CCircularLaceGrid ring(CDoublePoint(0, 0), 45, 0, 360, 3, 10, CDoublePoint(10, 10), 1);
    const double step = ring.GetAngularStep();
    // The centre and the outer radius grow by 2, and the inner radius goes down by the third
    // value, 3 - 1 = 2. With -20 it would become 22, so the whole call is refused and the centre
    // stays too.
    ring.Extend(2, 2, 1);
    EXPECT_EQ(ring.GetCentre(), CDoublePoint(12, 12));
    EXPECT_EQ(ring.GetInnerRadius(), 2);
    EXPECT_EQ(ring.GetOuterRadius(), 12);
    EXPECT_EQ(ring.GetOrigin(), CDoublePoint(2, 3));
    ring.Extend(1, 1, -20); // the inner ring would pass the outer one
    EXPECT_EQ(ring.GetCentre(), CDoublePoint(12, 12));
    // The crop is 16 wide and high, which gives radius 8 about (8, 8). The step is kept although
    // the radii have changed.
    EXPECT_TRUE(ring.CropTo(2, 2, 18, 18));
    EXPECT_EQ(ring.GetOuterRadius(), 8);
    EXPECT_EQ(ring.GetCentre(), CDoublePoint(8, 8));
    EXPECT_EQ(ring.GetAngularStep(), step);

    CEllipticalLaceGrid oval(CDoublePoint(10, 8), 45, 10, 8, 3, 1);
    const int columns = oval.GetColumnCount();
    // The band of 3 had inner radii 7 and 5, and each goes down by 1. Extending and cropping must
    // also leave the number of columns as it was.
    oval.Extend(2, 2, 1);
    EXPECT_EQ(oval.GetInnerRadiusX(), 6);
    EXPECT_EQ(oval.GetInnerRadiusY(), 4);
    EXPECT_TRUE(oval.CropTo(0, 0, 30, 20));
    EXPECT_EQ(oval.GetColumnCount(), columns);
    SetActiveLaceAccess(previous);
}
