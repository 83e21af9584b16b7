#include "chart/tally.h"

#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_lookup.h"
#include "stitches/lace_grid_rectangular.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<CLaceGrid*> g_grids;

// The active lace of these tests: the grids in g_grids.
class ActiveLace {
public:
    explicit ActiveLace(std::vector<CLaceGrid*> grids)
    {
        g_grids = std::move(grids);
        ActiveLaceAccess access;
        access.findGridAt = [](const CDoublePoint& p) { return FindLaceGridAt(g_grids, p); };
        m_previous = SetActiveLaceAccess(access);
    }
    ~ActiveLace()
    {
        SetActiveLaceAccess(m_previous);
        g_grids.clear();
    }

private:
    ActiveLaceAccess m_previous;
};

void ExpectCentre(const CRotatedRectItem& tally, double x, double y)
{
    EXPECT_NEAR(tally.GetCentre().x, x, 1e-9);
    EXPECT_NEAR(tally.GetCentre().y, y, 1e-9);
}

} // namespace

TEST(TallyLace, WithoutALaceNothingIsPlaced)
{
    CRotatedRectItem tally(0.25, 0.5, CDoublePoint(1.5, 2), 0.3);
    CRotatedRectItem copy = tally;
    copy.SnapToLattice(CDoublePoint(4, 4));
    copy.MakeGridRelative(CDoublePoint(1, 1));
    EXPECT_EQ(copy, tally);
}

TEST(TallyLace, CopyRelativeToTheGridAndPasteBack)
{
    // A straight grid turned by 90 degrees: the tallies take its rotation.
    CRectangularLaceGrid grid(CDoublePoint(0, 0), 45, 90, 0, 0, 20, 20);
    ActiveLace lace({&grid});
    CRotatedRectItem tally(0.25, 0.5, CDoublePoint(3.5, 2.5), 0.3);
    tally.MakeGridRelative(CDoublePoint(3, 2));
    EXPECT_EQ(tally.GetAngle(), 0);
    CDoublePoint expected = grid.ToLattice(CDoublePoint(3.5, 2.5)) - grid.ToLattice(CDoublePoint(3, 2));
    ExpectCentre(tally, expected.x, expected.y);
    // Pasted at another point of the turned grid the tally lies where it
    // lay from the copy's corner: (7, 4) + (0.5, 0.5).
    tally.SnapToLattice(CDoublePoint(7, 4));
    ExpectCentre(tally, 7.5, 4.5);
    EXPECT_NEAR(tally.GetAngle(), 1.57079632675, 1e-12);

    // At 45 degrees without a turn the lattice is the design's frame: the
    // relative centre moved by the paste point is the place in the design.
    CRectangularLaceGrid plain(CDoublePoint(0, 0), 45, 0, 0, 0, 20, 20);
    ActiveLace plainLace({&plain});
    CRotatedRectItem copied(0.25, 0.5, CDoublePoint(3.5, 2.5), 0.3);
    copied.MakeGridRelative(CDoublePoint(3, 2));
    ExpectCentre(copied, 0.5, 0.5);
    copied.SnapToLattice(CDoublePoint(7, 4));
    ExpectCentre(copied, 7.5, 4.5);
    EXPECT_EQ(copied.GetAngle(), 0);
    EXPECT_EQ(copied.GetWidth(), 0.25);
}

TEST(TallyLace, SnapTakesTheGridsAngleAtTheNewCentre)
{
    // On rings the angle is minus the direction of the centre from the
    // ring's middle.
    CCircularLaceGrid ring(CDoublePoint(0, 0), 45, 0, 360, 0, 10, CDoublePoint(10, 10), 1);
    ActiveLace lace({&ring});
    // A copied centre is an offset from the paste point: no offset puts
    // the tally on the point, below the middle.
    CRotatedRectItem tally(0.25, 0.5, CDoublePoint(0, 0), 0);
    tally.SnapToLattice(CDoublePoint(10, 15));
    ExpectCentre(tally, 10, 15);
    EXPECT_NEAR(tally.GetAngle(), -1.57079632675, 1e-6);

    CRotatedRectItem below(0.25, 0.5, CDoublePoint(10, 15), 0);
    below.TransformForPaste(0, 1, 10, 15, 0, 0);
    EXPECT_NEAR(below.GetAngle(), -1.57079632675, 1e-6);
}

TEST(TallyLace, PastePlacesByKind)
{
    // No lace: only the placement. The centre is taken relative to
    // (-dx, -dy), scaled, placed by the kind at (ox, oy).
    struct Case {
        int kind, scale;
        double x, y, angle;
    };
    // Centre (1, 2), dx = 3, dy = 4, ox = 10, oy = 20: relative (4, 6).
    const Case cases[] = {
        {0, 1, 14, 26, 0.5},
        {0, 2, 18, 32, 0.5},
        {0, -2, 12, 23, 0.5},
        {1, 1, 16, 17, 0.5},                   // (y + ox, oy - x + 1)
        {2, 1, 7, 15, 0.5},                    // (ox - x + 1, oy - y + 1)
        {7, 1, 16, 24, 0.5},                   // (y + ox, x + oy)
        {11, 1, -4, 14, 0.5 + 1.57079632675},  // (y + ox - oy, x + oy - ox)
        {18, 1, -4, 14, 0.5 + 1.57079632675},
        {12, 1, 24, 26, 0.5 + 1.57079632675},  // (ox + oy - y, ox + oy - x)
        {14, 1, 24, 26, 0.5 + 1.57079632675},
        {13, 1, 14, 26, 0.5},                  // other codes only move
    };
    for (const Case& c : cases) {
        CRotatedRectItem tally(0.25, 0.5, CDoublePoint(1, 2), 0.5);
        tally.TransformForPaste(c.kind, c.scale, 3, 4, 10, 20);
        EXPECT_DOUBLE_EQ(tally.GetCentre().x, c.x) << c.kind << " " << c.scale;
        EXPECT_DOUBLE_EQ(tally.GetCentre().y, c.y) << c.kind << " " << c.scale;
        EXPECT_DOUBLE_EQ(tally.GetAngle(), c.angle) << c.kind;
    }

    // With a grid at (dx, dy) the centre first goes onto its lattice.
    CRectangularLaceGrid grid(CDoublePoint(0.25, 0), 30, 0, 0, 0, 20, 20);
    ActiveLace lace({&grid});
    CRotatedRectItem tally(0.25, 0.5, CDoublePoint(1, 2), 0.5);
    tally.TransformForPaste(0, 1, 3, 4, 0, 0);
    CDoublePoint snapped = grid.StepInLattice(CDoublePoint(1, 2), CDoublePoint(0, 0));
    ExpectCentre(tally, snapped.x + 3, snapped.y + 4);
    EXPECT_EQ(tally.GetAngle(), 0);
}
