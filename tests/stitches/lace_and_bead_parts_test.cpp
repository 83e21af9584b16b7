/*
 * Checks the pin array, outline shape, bead settings and section list that a design or document
 * carries, through the design object itself. Pins are built by AllocateGrid followed by Refresh,
 * so a test calls both before it reads a pin. Saved forms go through a MemoryStream that is
 * written, rewound and read into another object, and comparing whole byte runs catches fields that
 * no getter is asked for. The active document is global state, which the section test sets and
 * clears itself.
 */
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "stitches/bead_settings.h"
#include "stitches/bobbin_lace.h"
#include "stitches/lace_grid_list.h"
#include "stitches/lace_grid_lookup.h"
#include "stitches/lace_grid_rectangular.h"
#include "stitches/torchon_pin_set.h"
#include "support/memory_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

class TestDocument : public CTavelDoc {};

} // namespace

TEST(TorchonPinSetTest, PinsOfATenByFourDesign)
{
    // Rows alternate between 11 pins at x 0 to 10 and 10 pins at x 0.5 to 9.5. Four cells of
    // height hold two rows each, so 8 rows give 4 * (11 + 10) = 84 pins; pin 11 starts the second
    // row and pin 83 ends the last, at y 3.5. The bottom edge at y 4 has no row.
    TestDocument document;
    document.SetDesignType(2048);
    document.AllocateGrid(10, 4);
    document.Refresh();
    ASSERT_EQ(document.GetPinCount(), 84);
    EXPECT_EQ(document.GetPinsInFirstRow(), 11);
    EXPECT_EQ(document.GetRowCount(), 8);
    EXPECT_EQ(document.GetPin(11).x, 0.5);
    EXPECT_NEAR(document.GetPin(83).y, 3.5, 1e-6);

    // Other document types count no pins and keep the old ones.
    document.SetDesignType(1);
    // The 2 by 2 grid allocated under type 1 would make 2 * (3 + 2) = 10 pins; 84 after the type
    // is set back shows that Refresh left the array alone.
    EXPECT_EQ(document.GetPinCount(), 0);
    document.AllocateGrid(2, 2);
    document.Refresh();
    document.SetDesignType(2048);
    EXPECT_EQ(document.GetPinCount(), 84);

    // A design without a document answers its array.
    CDesign design;
    EXPECT_EQ(design.GetPinCount(), 0);
}

TEST(TorchonPinSetTest, SnappingAndNearestPin)
{
    struct Case {
        double x, y, sx, sy;
    };
    // Pins have both coordinates whole or both half. (0.25, 0.25) is equally far from (0, 0) and
    // (0.5, 0.5), and this tie goes to the half pin.
    const Case cases[] = {
        {0.3, 0.1, 0, 0}, {0.5, 0.4, 0.5, 0.5}, {0.9, 0.8, 1, 1}, {0.9, 0.1, 1, 0}, {0.1, 0.9, 0, 1},
        {0.25, 0.25, 0.5, 0.5}, {3.2, 7.1, 3, 7},
    };
    for (const Case& c : cases) {
        CDoublePoint p(c.x, c.y);
        CTorchonPinSet::SnapToPinGrid(&p);
        EXPECT_EQ(p.x, c.sx) << c.x << "," << c.y;
        EXPECT_EQ(p.y, c.sy) << c.x << "," << c.y;
    }

    // Two cells by one make 5 pins: 0 to 2 on the top row, then 3 and 4 at x 0.5 and 1.5 half a
    // cell down. The point passed in is overwritten with the pin found.
    TestDocument document;
    document.SetDesignType(2048);
    document.AllocateGrid(2, 1);
    document.Refresh();
    // (0.5, 0) is as far from pin 0 (0, 0) as from pin 1 (1, 0).
    CDoublePoint p(0.5, 0.0);
    EXPECT_EQ(document.FindNearestPin(&p), 0);
    EXPECT_EQ(p.x, 0.0);
    CDoublePoint q(1.4, 0.6);
    EXPECT_EQ(document.FindNearestPin(&q), 4);
    EXPECT_EQ(q.x, 1.5);

    CDesign empty;
    CDoublePoint r(1, 1);
    EXPECT_EQ(empty.FindNearestPin(&r), -1);
}

TEST(TorchonPinSetTest, NearestPinAgreesWithAWalkOverEveryPin)
{
    // The row search must give what comparing every pin in order gives:
    // |dx| + |dy|, the lowest index on ties; inside, on pins, between rows,
    // on exact ties and far outside the design.
    TestDocument document;
    document.SetDesignType(2048);
    document.AllocateGrid(7, 5);
    document.Refresh();
    const int count = document.GetPinCount();
    auto walk = [&](CDoublePoint p) {
        int best = 0;
        double bestDistance = 0;
        for (int i = 0; i < count; i++) {
            CDoublePoint pin = document.GetPin(i);
            double d = std::fabs(pin.x - p.x) + std::fabs(pin.y - p.y);
            if (i == 0 || d < bestDistance) {
                best = i;
                bestDistance = d;
            }
        }
        return best;
    };
    std::vector<CDoublePoint> points = {{0.5, 0.0}, {0.25, 0.25}, {3.0, 2.5}, {6.9, 4.9}, {-3, -2}, {20, 2.2},
                                        {3.5, 9.0}, {1.75, 0.75}, {0.0, 0.25}, {7.0, 0.0}, {2.5, -0.5}};
    // 97 and 71 are primes, so the 200 points do not repeat. x runs from -1 to 8.6 and y from -1
    // to 6, past each side of the 7 by 5 design, and a failure comes back the same on the next
    // run.
    for (int i = 0; i < 200; i++)
        points.emplace_back(-1.0 + (i * 37 % 97) / 10.0, -1.0 + (i * 53 % 71) / 10.0);
    for (CDoublePoint p : points) {
        const int expected = walk(p);
        CDoublePoint moved = p;
        EXPECT_EQ(document.FindNearestPin(&moved), expected) << p.x << "," << p.y;
        EXPECT_EQ(moved, document.GetPin(expected));
    }
}

TEST(TorchonPinSetTest, OlderAngleChunkAndRefusedAngles)
{
    struct Case {
        double first, second, expected;
    };
    // Rows lie 0.5 / tan(angle) apart: about 0.73 at 0.6, but 0.035 at 1.5 and 0.010 at 1.55. The
    // second angle wins if it is usable, else the first, else the design keeps its 45 degrees.
    const Case cases[] = {
        {0.3, 0.6, 0.6},
        {0.6, -1.0, 0.6},      // the second refused, the first stays
        {1.5, 1.55, 0.785398163375}, // rows too close together: both refused
    };
    for (const Case& c : cases) {
        MemoryStream s;
        {
            // The inner block ends the writer's life before the end marker is written, so the
            // marker follows the chunk instead of joining its body.
            CChunkWriter chunk(s.stream, TORCHON_TAG_OLD_ANGLE);
            WriteInt(s.stream, 1);
            WriteInt(s.stream, 2);
            WriteDouble(s.stream, c.first);
            WriteDouble(s.stream, c.second);
        }
        WriteEndOfChunks(s.stream);
        RewindStream(s.stream);
        CDesign design;
        design.CTorchonPinSet::Load(s.stream, TRUE);
        EXPECT_DOUBLE_EQ(design.GetGridAngle(), c.expected) << c.first << " " << c.second;
    }
}

TEST(BobbinLaceTest, OutlineShapesByName)
{
    CDesign design;
    struct Case {
        const char* name;
        int shape;
        BOOL shaped;
    };
    // Case matters: "Corner" is shape 5, while "corner" shares 6 with "insert_corner" and
    // "Rectangular". One design takes the names in turn, so each call must replace what the last
    // one set.
    const Case cases[] = {
        {"Pointed Bookmark", 0, TRUE}, {"6 Section Hexagon", 2, TRUE}, {"Circular", 3, TRUE},
        {"Ellipse", 4, TRUE},          {"Corner", 5, FALSE},          {"insert_corner", 6, FALSE},
        {"corner", 6, FALSE},          {"Rectangular", 6, FALSE},
    };
    for (const Case& c : cases) {
        design.SetOutlineShapeByName(c.name);
        EXPECT_EQ(design.GetOutlineShape(), c.shape) << c.name;
        EXPECT_EQ(design.HasShapedOutline(), c.shaped) << c.name;
    }
}

TEST(BeadSettingsTest, PatternsAreaAndSavedForm)
{
    CDesign design;
    EXPECT_EQ(design.GetPattern(), 0);
    EXPECT_DOUBLE_EQ(design.GetAngle(), 1.57079632675);
    struct Case {
        const char* name;
        int pattern, rows;
        double angle;
    };
    const Case cases[] = {
        {"Brick", 1, 1, 0.0},         {"Square", 2, 0, 1.57079632675},    {"Two drop brick", 4, 2, 0.0},
        {"Three drop peyote", 5, 3, 1.57079632675}, {"peyote", 5, 3, 1.57079632675},
    };
    for (const Case& c : cases) {
        design.SetPatternByName(c.name);
        EXPECT_EQ(design.GetPattern(), c.pattern) << c.name;
        EXPECT_EQ(design.GetRowsPerOffsetGroup(), c.rows) << c.name;
        EXPECT_DOUBLE_EQ(design.GetAngle(), c.angle) << c.name;
    }
    design.SetPattern(9);
    EXPECT_EQ(design.GetPattern(), 5);

    design.SetPattern(1);
    design.SetAspect(0.75);
    EXPECT_DOUBLE_EQ(design.GetBeadCellHeight(), 1.0 / 0.75);
    EXPECT_DOUBLE_EQ(design.GetBeadCellWidth(), 1.0);
    // The crop moves the area back to (0, 0): 12 - 2 = 10 wide and 9 - 3 = 6 high, with the origin
    // shifted by the same (-2, -3).
    design.SetArea(0, 0, 20, 12);
    design.CropTo(CDoublePoint(2, 3), CDoublePoint(12, 9));
    double left, top, right, bottom;
    design.GetArea(&left, &top, &right, &bottom);
    EXPECT_EQ(right, 10.0);
    EXPECT_EQ(bottom, 6.0);
    EXPECT_EQ(design.GetOrigin().x, -2.0);
    EXPECT_TRUE(design.IsInside(CDoublePoint(10.0004, 3)));
    EXPECT_FALSE(design.IsInside(CDoublePoint(10.001, 3)));
    // Extend takes left, right, top, bottom, unlike SetArea's left, top, right, bottom: 10 + 1 + 2
    // = 13 across and 6 + 3 + 4 = 13 down.
    design.Extend(1, 2, 3, 4);
    EXPECT_EQ(design.GetAreaSize().x, 13.0);
    EXPECT_EQ(design.GetAreaSize().y, 13.0);

    // Chunk 4390 of 72 bytes: origin x and y, pattern, rows per group,
    // left, top, right, bottom, angle and aspect; then the end marker. The
    // fields hold values of their own, so that two swapped in both Save and
    // Load fail.
    design.SetPattern(4);
    design.SetArea(1, 2, 14, 15);
    MemoryStream s;
    design.CBeadSettings::Save(s.stream);
    std::vector<BYTE> bytes = s.Bytes();
    ASSERT_EQ(bytes.size(), 4u + 4u + 72u + 4u);
    // Offsets count from the start of the stream, so tag and length shift the body by 8: the
    // pattern follows the two origin doubles at 8 + 16 = 24.
    auto intAt = [&bytes](size_t at) {
        int value = 0;
        std::memcpy(&value, &bytes[at], sizeof value);
        return value;
    };
    auto doubleAt = [&bytes](size_t at) {
        double value = 0;
        std::memcpy(&value, &bytes[at], sizeof value);
        return value;
    };
    EXPECT_EQ(intAt(0), 4390);
    EXPECT_EQ(intAt(4), 72);
    EXPECT_EQ(doubleAt(8), -1.0); // -2 after the crop, +1 by the extension
    EXPECT_EQ(doubleAt(16), 0.0); // -3 after the crop, +3
    EXPECT_EQ(intAt(24), 4);
    EXPECT_EQ(intAt(28), 2);
    EXPECT_EQ(doubleAt(32), 1.0);
    EXPECT_EQ(doubleAt(40), 2.0);
    EXPECT_EQ(doubleAt(48), 14.0);
    EXPECT_EQ(doubleAt(56), 15.0);
    EXPECT_EQ(doubleAt(64), 0.0);
    EXPECT_EQ(doubleAt(72), 0.75);
    EXPECT_EQ(intAt(80), -1);
    RewindStream(s.stream);
    CDesign loaded;
    loaded.CBeadSettings::Load(s.stream);
    EXPECT_EQ(loaded.GetPattern(), 4);
    double loadedLeft, loadedTop, loadedRight, loadedBottom;
    loaded.GetArea(&loadedLeft, &loadedTop, &loadedRight, &loadedBottom);
    EXPECT_EQ(loadedLeft, 1.0);
    EXPECT_EQ(loadedTop, 2.0);
    EXPECT_EQ(loadedRight, 14.0);
    EXPECT_EQ(loadedBottom, 15.0);
    EXPECT_EQ(loaded.GetOrigin(), CDoublePoint(-1.0, 0.0));
    EXPECT_DOUBLE_EQ(loaded.GetAspect(), 0.75);
    // Saving the loaded copy again covers what is not read back above, such as the rows per group
    // and the angle.
    MemoryStream again;
    loaded.CBeadSettings::Save(again.stream);
    EXPECT_EQ(again.Bytes(), bytes);
}

TEST(BobbinLaceTest, SectionsReadFromTheSavedListAnswerTheActiveDesign)
{
    // Two sections side by side, saved as a design's section list.
    CRectangularLaceGrid left(CDoublePoint(0, 0), 45, 0, 0, 0, 4, 4);
    // Left 6 and width 4 put this section at x 6 to 10 and the other at 0 to 4, so (7, 2) lies in
    // this one alone and a left bound of 6 tells which was found.
    CRectangularLaceGrid right(CDoublePoint(0, 0), 45, 0, 6, 0, 4, 4);
    MemoryStream lace;
    {
        CChunkWriter chunk(lace.stream, BOBBIN_LACE_TAG_GRIDS);
        WriteLaceGridList(lace.stream, {&left, &right});
    }
    WriteEndOfChunks(lace.stream);
    RewindStream(lace.stream);
    TestDocument document;
    document.AllocateGrid(12, 6);
    document.CBobbinLace::Load(lace.stream);
    EXPECT_EQ(document.GetGridCount(), 2);

    // The first document of a run becomes active as it is made.
    SetActiveDocument(nullptr);
    EXPECT_EQ(FindActiveLaceGridAt(CDoublePoint(7, 2)), nullptr);
    SetActiveDocument(&document);
    CLaceGrid* found = FindActiveLaceGridAt(CDoublePoint(7, 2));
    ASSERT_NE(found, nullptr);
    double l = 0, t = 0, r = 0, b = 0;
    found->GetBounds(&l, &t, &r, &b);
    EXPECT_DOUBLE_EQ(l, 6);
    CDoublePoint anchor;
    EXPECT_TRUE(GetActiveLaceAnchor(&anchor));
    // The document is a local, so it must not stay the active one once the test ends.
    SetActiveDocument(nullptr);

    // The list is written back as it was read.
    MemoryStream again;
    document.CBobbinLace::Save(again.stream);
    std::vector<BYTE> before((size_t)GetStreamLength(lace.stream));
    ReadBytesAt(lace.stream, 0, before.data(), (int)before.size());
    std::vector<BYTE> after = again.Bytes();
    // The last 4 bytes read are the end marker. Save may write further chunks after the list, so
    // the comparison stops before the marker and allows a longer result.
    ASSERT_GE(after.size(), before.size() - 4);
    EXPECT_TRUE(std::equal(before.begin(), before.end() - 4, after.begin()));
}

TEST(BeadSettingsTest, BeadUnitsCountBeadsFromTheOrigin)
{
    TestDocument document;
    document.SetAspect(0.5);
    // With the origin at (1, 2) the point (5, 4) is (4, 2) away. Pattern 0 halves x to 2, pattern
    // 1 halves y to 1. The way back divides by the aspect before it adds the origin: 1 / 0.5 + 2 =
    // 4.
    document.OffsetOrigin(1, 2);
    // Column patterns scale across, brick patterns down.
    document.SetPattern(0);
    CDoublePoint u = document.DesignToBeadUnits(CDoublePoint(5, 4));
    EXPECT_DOUBLE_EQ(u.x, 2);
    EXPECT_DOUBLE_EQ(u.y, 2);
    document.SetPattern(1);
    u = document.DesignToBeadUnits(CDoublePoint(5, 4));
    EXPECT_DOUBLE_EQ(u.x, 4);
    EXPECT_DOUBLE_EQ(u.y, 1);
    CDoublePoint p = document.BeadUnitsToDesign(u);
    EXPECT_DOUBLE_EQ(p.x, 5);
    EXPECT_DOUBLE_EQ(p.y, 4);
    // Moving by one bead down a brick pattern moves by 1 / aspect cells.
    p = document.OffsetInBeadUnits(CDoublePoint(0, 1), CDoublePoint(5, 4));
    EXPECT_DOUBLE_EQ(p.y, 6);
}
