// The bobbin-lace object of a design: the sections of each outline shape,
// finding the section at a point, cropping, extending, the corner tool and
// the saved section list.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"
#include "stitches/bobbin_lace.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_corner.h"
#include "stitches/lace_grid_elliptical.h"
#include "stitches/lace_grid_rectangular.h"
#include "support/memory_stream.h"
#include "tools/tool_points.h"

#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

namespace {

class LaceDocument : public CTavelDoc {
public:
    LaceDocument(int width, int height, int type = 8192)
    {
        SetDesignType(type);
        AllocateGrid(width, height);
    }
};

struct Bounds {
    double l, t, r, b;
};

Bounds BoundsOf(const CLaceGrid* grid)
{
    Bounds b{};
    grid->GetBounds(&b.l, &b.t, &b.r, &b.b);
    return b;
}

double Degrees(double radians) { return radians * 180 / LACE_PI; }

const double kTan45 = std::tan(0.785398163375);

} // namespace

TEST(BobbinLaceOutline, EveryShapeBuildsItsSections)
{
    struct Case {
        int shape, width, height, size;
        std::vector<int> kinds;
        std::vector<int> rotations; // degrees
        CDoublePoint anchor;
    };
    const Case cases[] = {
        {1, 20, 30, 0, {0}, {0}, {0, 0}},
        {0, 20, 60, 0, {1, 0, 1}, {0, 0, 0}, {10, 0}},
        {2, 50, 40, 0, {1, 1, 1, 1, 1, 1}, {60, 0, -60, -120, 180, 120}, {20, 20}},
        {3, 40, 40, 7, {2}, {0}, {0, 0}},
        {4, 60, 40, 5, {3}, {0}, {30, 20}},
        {5, 40, 40, 10, {0, 1, 1, 0}, {0, 0, 90, 90}, {10, 30}},
        {6, 40, 40, 10, {0, 1, 1, 1, 1, 0}, {0, 0, 45, 45, 90, 90}, {10, 30}},
        {9, 20, 30, 0, {0}, {0}, {0, 0}},
    };
    for (const Case& c : cases) {
        LaceDocument doc(c.width, c.height);
        doc.SetOutlineShape(c.shape);
        doc.BuildOutline(45, c.size, 1);
        ASSERT_EQ(doc.GetGridCount(), (int)c.kinds.size()) << c.shape;
        for (int i = 0; i < doc.GetGridCount(); i++) {
            EXPECT_EQ(doc.GetGrid(i)->GetKind(), c.kinds[(size_t)i]) << c.shape << " section " << i;
            if (c.kinds[(size_t)i] < 2) {
                EXPECT_NEAR(Degrees(doc.GetGrid(i)->GetRotation()), c.rotations[(size_t)i], 1e-6) << c.shape;
            }
            EXPECT_EQ(doc.GetGrid(i)->GetOrigin(), doc.GetAnchor()) << c.shape;
        }
        EXPECT_EQ(doc.GetAnchor(), c.anchor) << c.shape;
        EXPECT_DOUBLE_EQ(doc.GetFirstGridAngle(), 0.785398163375) << c.shape;
    }

    // Rectangular 20 x 30: the rectangle over the design.
    LaceDocument rect(20, 30);
    rect.BuildOutline(45, 0, 1);
    Bounds b = BoundsOf(rect.GetGrid(0));
    EXPECT_EQ(b.r, 20);
    EXPECT_EQ(b.b, 30);

    // Pointed Bookmark 20 x 60: T = 10 / tan(45 degrees).
    LaceDocument bookmark(20, 60);
    bookmark.SetOutlineShape(0);
    bookmark.BuildOutline(45, 0, 1);
    const double T = 10 / kTan45;
    auto* top = static_cast<CCornerLaceGrid*>(bookmark.GetGrid(0));
    EXPECT_EQ(top->GetCorner(0), CDoublePoint(10, 0));
    EXPECT_EQ(top->GetCorner(1), CDoublePoint(0, T));
    b = BoundsOf(bookmark.GetGrid(1));
    EXPECT_DOUBLE_EQ(b.t, T);
    EXPECT_DOUBLE_EQ(b.b, 60 - T);
    auto* bottom = static_cast<CCornerLaceGrid*>(bookmark.GetGrid(2));
    EXPECT_EQ(bottom->GetCorner(0), CDoublePoint(10, 60));
    EXPECT_EQ(bottom->GetCorner(2), CDoublePoint(20, 60 - T));

    // Hexagon on 50 x 40: r = 20, the width does not enter.
    LaceDocument hexagon(50, 40);
    hexagon.SetOutlineShape(2);
    hexagon.BuildOutline(45, 0, 1);
    auto* first = static_cast<CCornerLaceGrid*>(hexagon.GetGrid(0));
    EXPECT_EQ(first->GetCorner(1), CDoublePoint(20, 0));
    EXPECT_DOUBLE_EQ(first->GetCorner(2).x, 20 + std::sin(1.0471975511666667) * 20);
    EXPECT_DOUBLE_EQ(first->GetCorner(2).y, 10);

    // Circular with size 7: inner radius 3.
    LaceDocument circle(40, 40);
    circle.SetOutlineShape(3);
    circle.BuildOutline(45, 7, 8);
    auto* ring = static_cast<CCircularLaceGrid*>(circle.GetGrid(0));
    EXPECT_EQ(ring->GetInnerRadius(), 3);
    EXPECT_EQ(ring->GetOuterRadius(), 20);
    EXPECT_EQ(ring->GetCentre(), CDoublePoint(20, 20));
    EXPECT_EQ(ring->GetMultiple(), 8);

    // Corner with arms 10 wide on 40 x 40: the bottom arm runs from x = 10
    // to x = H.
    LaceDocument corner(40, 40);
    corner.SetOutlineShape(5);
    corner.BuildOutline(45, 10, 1);
    b = BoundsOf(corner.GetGrid(3));
    EXPECT_EQ(b.l, 10);
    EXPECT_EQ(b.r, 40);
    EXPECT_EQ(b.t, 30);

    // Another index becomes the rectangle, and the shape 1.
    LaceDocument other(20, 30);
    other.SetOutlineShape(-3);
    other.BuildOutline(45, 0, 1);
    EXPECT_EQ(other.GetOutlineShape(), 1);

    // A torchon document's design gets no sections, and loses its old ones.
    LaceDocument torchon(20, 30, 2048);
    torchon.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 0, 1, 1));
    torchon.BuildOutline(45, 0, 1);
    EXPECT_EQ(torchon.GetGridCount(), 0);
}

TEST(BobbinLaceLookup, ThePointGoesToTheNearestSectionWithinReach)
{
    LaceDocument doc(20, 40);
    doc.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 0, 10, 10));  // left
    doc.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 10, 0, 10, 10)); // right
    doc.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 20, 10, 10)); // below
    struct Case {
        CDoublePoint point;
        int section;
    };
    const Case cases[] = {
        {{10, 5}, 0},    // on the shared edge: the first that contains it
        {{15, 5}, 1},    // inside
        {{5, 10.1}, 0},  // 0.1 below the left section only
        {{5, 19.85}, 2}, // 0.15 above the lower section
        {{5, 15}, 0},    // far from every edge: the first
    };
    for (const Case& c : cases)
        EXPECT_EQ(doc.FindGridAt(c.point), doc.GetGrid(c.section)) << c.point.x << "," << c.point.y;

    // The forwarding questions of an empty lace.
    LaceDocument empty(5, 5, 1);
    CDoublePoint p(1.2, 1.3);
    EXPECT_EQ(empty.FindGridAt(p), nullptr);
    EXPECT_EQ(empty.SnapToPin(&p), nullptr);
    EXPECT_EQ(p, CDoublePoint(1.2, 1.3));
    EXPECT_EQ(empty.GetGridAngleAt(p), 0.0);
    EXPECT_EQ(empty.GetColumnPinSpacingAt(p), 0.0);
    int count = 7;
    EXPECT_FALSE(empty.CountPinsAlongColumnAt(p, p, &count));
    EXPECT_EQ(count, 7);
    EXPECT_EQ(empty.RotateWithAngle(p, CDoublePoint(), 1.0, 1), p);
}

TEST(BobbinLaceLookup, DiamondPinsContinueIntoSectionsOfTheSameRotation)
{
    // Two rectangles one above the other at 45 degrees, then one turned.
    LaceDocument doc(10, 20);
    doc.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 0, 10, 5));
    doc.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 5, 10, 5));
    const double a = 0.5 / kTan45;
    CDoublePoint pins[4] = {CDoublePoint(2.6, 4.45)};
    ASSERT_TRUE(doc.GetDiamondPins(pins));
    // (2.5, 9a) snapped; right-down (3, 10a), down (2.5, 11a) in the lower
    // section, left-down (2, 10a).
    const CDoublePoint expected[4] = {{2.5, 9 * a}, {3, 10 * a}, {2.5, 11 * a}, {2, 10 * a}};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(pins[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(pins[i].y, expected[i].y, 1e-9) << i;
    }

    LaceDocument turned(10, 20);
    turned.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 0, 10, 5));
    turned.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 90, 0, 5, 10, 5));
    CDoublePoint edge[4] = {CDoublePoint(2.6, 4.45)};
    EXPECT_FALSE(turned.GetDiamondPins(edge));
}

TEST(BobbinLaceEditing, CropExtendAndFit)
{
    LaceDocument doc(20, 20);
    doc.BuildOutline(45, 0, 1);
    doc.AllocateGrid(24, 23);
    doc.Extend(2, 2, 2, 1, 0);
    // The first rectangle moves; the margins get rectangles of their own.
    ASSERT_EQ(doc.GetGridCount(), 5);
    EXPECT_EQ(doc.GetAnchor(), CDoublePoint(2, 2));
    Bounds moved = BoundsOf(doc.GetGrid(0));
    EXPECT_EQ(moved.l, 2);
    EXPECT_EQ(moved.t, 2);
    const Bounds expected[4] = {{0, 0, 24, 2}, {0, 2, 2, 22}, {0, 22, 24, 23}, {22, 2, 24, 22}};
    for (int i = 0; i < 4; i++) {
        Bounds b = BoundsOf(doc.GetGrid(i + 1));
        EXPECT_EQ(b.l, expected[i].l) << i;
        EXPECT_EQ(b.t, expected[i].t) << i;
        EXPECT_EQ(b.r, expected[i].r) << i;
        EXPECT_EQ(b.b, expected[i].b) << i;
        EXPECT_EQ(doc.GetGrid(i + 1)->GetOrigin(), CDoublePoint(2, 2));
    }

    LaceDocument leftOnly(20, 20);
    leftOnly.BuildOutline(45, 0, 1);
    leftOnly.AllocateGrid(22, 20);
    leftOnly.Extend(2, 0, 0, 0, 0);
    EXPECT_EQ(leftOnly.GetGridCount(), 2);

    // Cropping: a section wholly outside goes, the others are cut and
    // moved to the new corner with the anchor.
    LaceDocument crop(20, 10);
    crop.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 0, 0, 4, 2));
    crop.AddGrid(new CRectangularLaceGrid(CDoublePoint(), 45, 0, 10, 0, 10, 10));
    crop.CropTo(1, 0, 10, 10);
    ASSERT_EQ(crop.GetGridCount(), 1);
    Bounds cut = BoundsOf(crop.GetGrid(0));
    EXPECT_EQ(cut.l, 0);
    EXPECT_EQ(cut.r, 3);
    EXPECT_EQ(crop.GetAnchor(), CDoublePoint(-1, 0));
    EXPECT_EQ(crop.GetGrid(0)->GetOrigin(), CDoublePoint(-1, 0));
    crop.CropTo(5, 0, 10, 10);
    EXPECT_EQ(crop.GetGridCount(), 0);

    // Fitting: the design becomes the union of the sections plus one.
    LaceDocument fit(40, 40);
    fit.SetAnchor(CDoublePoint(3, 4));
    fit.AddGrid(new CRectangularLaceGrid(CDoublePoint(3, 4), 45, 0, 3, 4, 10, 5.5));
    fit.AddGrid(new CRectangularLaceGrid(CDoublePoint(3, 4), 45, 0, 8, 6, 10, 2));
    EXPECT_EQ(fit.FitDesignToGrids(), CDoublePoint(3, 4));
    EXPECT_EQ(fit.GetWidth(), 16);
    EXPECT_EQ(fit.GetHeight(), 6);
    EXPECT_EQ(fit.GetAnchor(), CDoublePoint(0, 0));
    EXPECT_EQ(BoundsOf(fit.GetGrid(1)).l, 5);
}

TEST(BobbinLaceEditing, CornerToolBuildsTheCornerSections)
{
    LaceDocument doc(20, 20);
    doc.BuildOutline(45, 0, 1);
    ClearToolDoublePoints();
    const CDoublePoint p1(10, 10), p2(4, 16);
    EXPECT_EQ(doc.PreviewCorner(p1, p2), 1);
    const CDoublePoint e(4, 10 - 6 / kTan45);
    const std::vector<CDoublePoint> outline = {p1, CDoublePoint(10, 16), p2, e, p1};
    EXPECT_EQ(GetToolDoublePoints(), outline);
    ClearToolDoublePoints();

    // The direction codes of the four quadrants.
    struct Case {
        CDoublePoint p2;
        int code;
    };
    for (const Case& c : {Case{{4, 16}, 1}, Case{{4, 10}, 2}, Case{{16, 16}, 4}, Case{{16, 4}, 8}})
        EXPECT_EQ(doc.PreviewCorner(p1, c.p2), c.code) << c.p2.x << "," << c.p2.y;
    ClearToolDoublePoints();

    CRectangularLaceGrid* first = nullptr;
    doc.InsertCorner(p1, p2, &first);
    ASSERT_EQ(doc.GetGridCount(), 4);
    EXPECT_EQ(first, doc.GetGrid(0));
    EXPECT_EQ(doc.GetOutlineShape(), 5);
    EXPECT_EQ(doc.GetAnchor(), p1);
    Bounds r1 = BoundsOf(first);
    EXPECT_EQ(r1.l, 4);
    EXPECT_EQ(r1.r, 10);
    EXPECT_EQ(r1.t, 10);
    EXPECT_EQ(r1.b, 16);
    auto* c1 = static_cast<CCornerLaceGrid*>(doc.GetGrid(1));
    EXPECT_EQ(c1->GetCorner(1), CDoublePoint(4, 10));
    EXPECT_EQ(c1->GetCorner(2), e);
    // Code 1: the second arm is 6 wide up from the inside point, turned a
    // quarter.
    Bounds r2 = BoundsOf(doc.GetGrid(2));
    EXPECT_EQ(r2.l, 10);
    EXPECT_EQ(r2.r, 16);
    EXPECT_EQ(r2.t, 4);
    EXPECT_EQ(r2.b, 10);
    EXPECT_NEAR(Degrees(doc.GetGrid(2)->GetRotation()), 90, 1e-6);

    // At 60 degrees the corner gets a fifth, inserted piece.
    LaceDocument steep(20, 20);
    steep.BuildOutline(60, 0, 1);
    steep.InsertCorner(p1, p2, nullptr);
    ASSERT_EQ(steep.GetGridCount(), 5);
    EXPECT_EQ(steep.GetOutlineShape(), 6);
    EXPECT_NEAR(Degrees(steep.GetGrid(4)->GetRotation()), 135, 1e-6);
}

TEST(BobbinLaceFile, SavedFormAndDamagedLists)
{
    // A design without sections: the 44 bytes of its chunk 748 body.
    CDesign design;
    MemoryStream empty;
    design.CBobbinLace::Save(empty.stream);
    std::vector<BYTE> expected = {0x13, 0x11, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0x15, 0x11, 0, 0, 20, 0, 0, 0};
    expected.resize(expected.size() + 16, 0);
    for (BYTE b : {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF})
        expected.push_back(b);
    EXPECT_EQ(empty.Bytes(), expected);

    // A bookmark's three sections: count, then kind and chunk list each.
    LaceDocument doc(20, 60);
    doc.SetOutlineShape(0);
    doc.BuildOutline(45, 0, 1);
    MemoryStream saved;
    doc.CBobbinLace::Save(saved.stream);
    std::vector<BYTE> bytes = saved.Bytes();
    // 4371: 4 + (4 + 144) + (4 + 96) + (4 + 144) bytes.
    int length = 0;
    std::memcpy(&length, &bytes[4], 4);
    EXPECT_EQ(length, 4 + 148 + 100 + 148);
    EXPECT_EQ(bytes[8], 3);
    EXPECT_EQ(bytes[12], 1);
    EXPECT_EQ(bytes[12 + 148], 0);
    EXPECT_EQ(bytes.size(), (size_t)(8 + length + 28 + 4));

    LaceDocument loaded(20, 60);
    RewindStream(saved.stream);
    loaded.CBobbinLace::Load(saved.stream);
    ASSERT_EQ(loaded.GetGridCount(), 3);
    EXPECT_EQ(loaded.GetOutlineShape(), 0);
    EXPECT_EQ(loaded.GetAnchor(), CDoublePoint(10, 0));
    MemoryStream again;
    loaded.CBobbinLace::Save(again.stream);
    EXPECT_EQ(again.Bytes(), bytes);

    // A kind the format does not know ends the list; the sections before
    // it stay. A count beyond the data reads what is there.
    struct Case {
        std::vector<BYTE> body;
        int sections;
    };
    const std::vector<BYTE> rectangle(bytes.begin() + 12 + 148, bytes.begin() + 12 + 248);
    auto listOf = [&](std::vector<BYTE> head, int copies, std::vector<BYTE> tail) {
        for (int i = 0; i < copies; i++)
            head.insert(head.end(), rectangle.begin(), rectangle.end());
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    // Five thousand empty sections: the list stops at the most a design
    // takes.
    std::vector<BYTE> many = {0x88, 0x13, 0, 0};
    for (int i = 0; i < 5000; i++)
        many.insert(many.end(), {0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    const Case cases[] = {
        {many, 4096},
        {listOf({2, 0, 0, 0}, 1, {7, 0, 0, 0}), 1},
        {listOf({0xFF, 0xFF, 0xFF, 0x7F}, 2, {}), 2},
        {listOf({0xF0, 0xFF, 0xFF, 0xFF}, 1, {}), 0},
        {{1, 0}, 0},
    };
    for (const Case& c : cases) {
        MemoryStream s;
        {
            CChunkWriter chunk(s.stream, BOBBIN_LACE_TAG_GRIDS);
            WriteBytes(s.stream, c.body.data(), (int)c.body.size());
        }
        WriteEndOfChunks(s.stream);
        RewindStream(s.stream);
        LaceDocument target(5, 5);
        target.CBobbinLace::Load(s.stream);
        EXPECT_EQ(target.GetGridCount(), c.sections) << c.body.size();
    }
}

TEST(BobbinLaceFile, TorchonDesignConvertsToOneRectangle)
{
    LaceDocument doc(12, 8, 2048);
    doc.ConvertToBobbinLace();
    EXPECT_EQ(doc.GetDesignType(), 8192);
    ASSERT_EQ(doc.GetGridCount(), 1);
    Bounds b = BoundsOf(doc.GetGrid(0));
    EXPECT_EQ(b.r, 12);
    EXPECT_EQ(b.b, 8);
    EXPECT_EQ(doc.GetOutlineShape(), 1);
}
