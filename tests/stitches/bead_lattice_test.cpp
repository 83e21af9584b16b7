// The bead lattice: snapping, neighbours, the area and lines of beads,
// and bead designs drawn and filled with the shape tools of the running
// program.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "motifs/current_motif.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "shell/shell_fixture.h"
#include "stitches/bead_settings.h"
#include "tools/area_selection.h"
#include "tools/bead_flood_fill.h"
#include "tools/clipboard_exchange.h"
#include "tools/current_tool.h"
#include "tools/floating_copy.h"
#include "tools/tool_mouse_event.h"
#include "support/memory_stream.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

namespace {

void ExpectPointNear(const CDoublePoint& a, const CDoublePoint& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

// The beads of the design, as points in thousandths.
std::set<std::pair<long, long>> Beads(CDesign& design)
{
    std::set<std::pair<long, long>> beads;
    CLineSegment line;
    for (int i = 0; i < design.GetLineCount(); i++) {
        design.GetLine(&line, i);
        if (line.GetStart() == line.GetEnd())
            beads.insert({std::lround(line.GetStart().x * 1000), std::lround(line.GetStart().y * 1000)});
    }
    return beads;
}

} // namespace

TEST(BeadLatticeTest, PointsSnapToTheCentresOfTheirRows)
{
    struct Case {
        int pattern;
        CDoublePoint point, snapped;
    };
    const Case cases[] = {
        // Brick, one row per group: row 0 whole, row 1 half.
        {1, {2.3, 0.2}, {2.0, 0.5}},
        {1, {2.3, 1.2}, {2.5, 1.5}},
        // Half-way between two centres of a whole row goes to the lower.
        {1, {2.5, 0.2}, {2.0, 0.5}},
        // Two rows per group: rows 0 and 1 whole, 2 and 3 half.
        {4, {2.3, 1.2}, {2.0, 1.5}},
        {4, {2.3, 2.2}, {2.5, 2.5}},
        // Square turns its rows into columns, every one half a bead along.
        {2, {2.3, 0.2}, {2.5, 0.5}},
    };
    for (const Case& c : cases) {
        CDesign design;
        design.SetPattern(c.pattern);
        CDoublePoint p = c.point;
        design.SnapToBead(&p);
        SCOPED_TRACE(c.pattern);
        ExpectPointNear(p, c.snapped);
    }
}

TEST(BeadLatticeTest, NeighboursFollowThePattern)
{
    CDesign design;
    design.SetArea(-100, -100, 100, 100);
    struct Case {
        int pattern;
        CDoublePoint bead;
        int mask;
    };
    const Case cases[] = {
        {1, {2.0, 0.5}, 63},        // one drop: all six
        {2, {2.5, 0.5}, 1 | 2 | 4 | 8}, // square: never 16 or 32
        {4, {2.0, 1.5}, 1 | 2 | 4 | 8 | 16},
        {6, {2.0, 1.5}, 1 | 2 | 4 | 8}, // three drop, middle row
        {6, {2.0, 2.5}, 1 | 2 | 4 | 8 | 16},
    };
    for (const Case& c : cases) {
        design.SetPattern(c.pattern);
        CDoublePoint out[6];
        EXPECT_EQ(design.GetNeighbours(c.bead, out), c.mask) << c.pattern;
    }
    // Brick, one drop: the rows above and below are half a bead along.
    design.SetPattern(1);
    CDoublePoint out[6];
    design.GetNeighbours(CDoublePoint(2.0, 0.5), out);
    ExpectPointNear(out[0], CDoublePoint(3.0, 0.5));
    ExpectPointNear(out[1], CDoublePoint(2.5, 1.5));
    ExpectPointNear(out[5], CDoublePoint(2.5, -0.5));
    // Only neighbours inside the area count.
    design.SetArea(0, 0, 10, 10);
    EXPECT_EQ(design.GetNeighbours(CDoublePoint(0.0, 0.5), out), 1 | 2);
}

TEST(BeadLatticeTest, AreaEdgesAndCropping)
{
    CDesign design;
    design.SetArea(0, 0, 10, 6);
    EXPECT_TRUE(design.IsInside(CDoublePoint(-0.0004, 6.0004)));
    EXPECT_FALSE(design.IsInside(CDoublePoint(-0.001, 3)));
    design.CropTo(CDoublePoint(2, 3), CDoublePoint(12, 9));
    double left, top, right, bottom;
    design.GetArea(&left, &top, &right, &bottom);
    EXPECT_EQ(std::vector<double>({left, top, right, bottom}), std::vector<double>({0, 0, 10, 6}));
    ExpectPointNear(design.GetOrigin(), CDoublePoint(-2, -3));
}

namespace {

class BeadLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.SetDesignType(0x200000);
        document.AllocateGrid(20, 20);
        document.SetPattern(1);
        document.SetArea(0, 0, 10, 10);
        SetActiveDocument(&document, TRUE);
    }
    void TearDown() override { SetActiveDocument(nullptr); }

    CTavelDoc document;
};

} // namespace

TEST_F(BeadLineTest, LinesOfBeadsKeepToTheAreaAndFillGaps)
{
    // Equal ends: one bead where it is, even outside the area.
    document.AddBeadLine(CDoublePoint(12.25, 0.125), CDoublePoint(12.25, 0.125));
    EXPECT_EQ(Beads(document), (std::set<std::pair<long, long>>{{12250, 125}}));
    document.DeleteAllLines();
    // Along row 0 from bead 1 to bead 4.
    document.AddBeadLine(CDoublePoint(1, 0.5), CDoublePoint(4, 0.5));
    EXPECT_EQ(Beads(document), (std::set<std::pair<long, long>>{{1000, 500}, {2000, 500}, {3000, 500}, {4000, 500}}));
    document.DeleteAllLines();
    // Outside the area a line lays nothing.
    document.AddBeadLine(CDoublePoint(12, 0.5), CDoublePoint(15, 0.5));
    EXPECT_TRUE(Beads(document).empty());
    // A step that skips a bead along its row gets the bead between: from
    // (2, 0.5) the next step lands on (3.5, 1.5), so (2.5, 1.5) is added.
    document.AddBeadLine(CDoublePoint(1, 0.5), CDoublePoint(7, 2.5));
    const auto beads = Beads(document);
    EXPECT_TRUE(beads.count({1000, 500}));
    EXPECT_TRUE(beads.count({7000, 2500}));
    EXPECT_TRUE(beads.count({2500, 1500}));
    EXPECT_EQ(beads.size(), 8u);
}

namespace {

class BeadDesignFrameTest : public ShellTest {
protected:
    static constexpr int kCell = 20;

    void SetUp() override
    {
        ShellTest::SetUp();
        if (HasFatalFailure())
            return;
        ModalRecorder beadColours([](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind == ModalKind::Dialog && request.id == 162)
                return IDCANCEL;
            return std::nullopt;
        });
        ASSERT_TRUE(Choose(4721));
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->GetDesignType(), 0x200000);
        view = ::GetActiveView();
        doc->SetLastColourIndex(2);
        doc->GetColourRef(doc->GetChartName(), 2).SetIsBead(TRUE);
        SetCurrentBeadColour(2);
        view->SetViewPosition(ViewPosition{kCell, kCell, 0, 0});
        CRect client;
        view->GetClientRect(&client);
        view->UpdateVisibleCells(client.Width(), client.Height());
        Pump();
    }
    void Send(UINT message, WPARAM buttons, double x, double y)
    {
        view->SendMessage(message, buttons, MAKELPARAM((int)(x * kCell), (int)(y * kCell)));
        Pump();
    }

    CTavelDoc* doc = nullptr;
    CTavelView* view = nullptr;
};

} // namespace

TEST_F(BeadDesignFrameTest, TheAreaIsFittedToTheReferenceBead)
{
    CPaletteColour& reference = doc->GetColourRef(doc->GetChartName(), 1);
    reference.SetBeadLength(2.0);
    reference.SetBeadDiameter(1.5);
    struct Case {
        const char* pattern;
        double right, bottom, originX;
    };
    // 10 beads across and 6 down of beads 2.0 long and 1.5 across.
    const Case cases[] = {{"Brick", 10, 8, 0}, {"Peyote", 14, 6, (14 - 10 / 0.75) / 2}};
    for (const Case& c : cases) {
        doc->SetPatternByName(c.pattern);
        doc->AllocateGrid(10, 6);
        const CDoublePoint size = doc->CBeadSettings::FitToDesign();
        EXPECT_EQ(size, CDoublePoint(c.right, c.bottom)) << c.pattern;
        EXPECT_DOUBLE_EQ(doc->GetAspect(), 0.75);
        EXPECT_NEAR(doc->GetOrigin().x, c.originX, 1e-12) << c.pattern;
        EXPECT_EQ(doc->GetOrigin().y, 0.0);
    }
}

TEST_F(BeadDesignFrameTest, AFilledRectangleIsOutlinedAndFilledWithBeads)
{
    const CDoublePoint area = doc->GetAreaSize();
    EXPECT_EQ(area.x, doc->GetWidth());
    EXPECT_EQ(area.y, doc->GetHeight());
    ASSERT_GE(area.x, 8);
    ASSERT_GE(area.y, 8);

    frame->SendMessage(WM_COMMAND, 4103, 0);
    Pump();
    EXPECT_EQ(GetCurrentToolId(), 62);
    EXPECT_EQ(GetCurrentToolMode(), 2);
    CDoublePoint a(1.2, 1.2), b(5.2, 5.2);
    doc->SnapToBead(&a);
    doc->SnapToBead(&b);
    Send(WM_MOUSEMOVE, 0, 1.2, 1.2);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 1.2, 1.2);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 5.2, 5.2);
    Send(WM_LBUTTONUP, 0, 5.2, 5.2);
    // Every bead position inside the rectangle's outline holds a bead.
    const auto beads = Beads(*doc);
    int inside = 0;
    for (double y = a.y; y <= b.y + 1e-6; y += 1) {
        for (double x = a.x - 1; x <= b.x + 1; x += 0.5) {
            CDoublePoint p(x, y);
            doc->SnapToBead(&p);
            if (p.x < a.x - 1e-6 || p.x > b.x + 1e-6 || p.y < a.y - 1e-6 || p.y > b.y + 1e-6)
                continue;
            inside++;
            EXPECT_TRUE(beads.count({std::lround(p.x * 1000), std::lround(p.y * 1000)})) << p.x << "," << p.y;
        }
    }
    EXPECT_GT(inside, 10);
    // The outline holds the fill in.
    CDoublePoint outside(b.x + 2.2, b.y + 2.2);
    doc->SnapToBead(&outside);
    EXPECT_FALSE(beads.count({std::lround(outside.x * 1000), std::lround(outside.y * 1000)}));
    // The beads have the current bead colour.
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetColour(), 2);
}

// An install without a bead chart has no bead colour (-1): a filled arc
// is still drawn, and its fill stops at the arc and its chord instead of
// covering the design. The arc from (2.2, 6.2) to (8.2, 6.2) through
// (5.2, 3.2) is the upper half of the circle of radius 3 about (5.2, 6.2).
TEST_F(BeadDesignFrameTest, AFilledArcWithNoBeadColourStopsAtItsOutline)
{
    SetCurrentBeadColour(-1);
    frame->SendMessage(WM_COMMAND, 4107, 0);
    Pump();
    Send(WM_MOUSEMOVE, 0, 2.2, 6.2);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 2.2, 6.2);
    Send(WM_MOUSEMOVE, MK_LBUTTON, 8.2, 6.2);
    Send(WM_LBUTTONUP, 0, 8.2, 6.2);
    Send(WM_MOUSEMOVE, 0, 5.2, 3.2);
    Send(WM_LBUTTONDOWN, MK_LBUTTON, 5.2, 3.2);
    Send(WM_LBUTTONUP, 0, 5.2, 3.2);
    const auto beads = Beads(*doc);
    // Inside the half disc, a cell above the centre, is filled; two cells
    // below the chord, outside the circle at its top left and the design's
    // far corner are not.
    const struct {
        CDoublePoint at;
        size_t want;
    } cases[] = {{{5.2, 5.0}, 1},
                 {{5.2, 8.2}, 0},
                 {{1.2, 1.2}, 0},
                 {{doc->GetAreaSize().x - 1, doc->GetAreaSize().y - 1}, 0}};
    for (const auto& c : cases) {
        CDoublePoint p = c.at;
        doc->SnapToBead(&p);
        EXPECT_EQ(beads.count({std::lround(p.x * 1000), std::lround(p.y * 1000)}), c.want) << p.x << "," << p.y;
    }
}

// The square polygon dragged along its first side from (2.2, 6.2) to
// (5.2, 6.2) stands above it: corners (2.2, 6.2), (5.2, 6.2), (5.2, 3.2)
// and (2.2, 3.2), the fill starting from the middle of the corners,
// (3.7, 4.7).
TEST_F(BeadDesignFrameTest, APolygonIsFittedToTheDraggedSideInBeadLines)
{
    struct Case {
        int command;
        bool filled;
    };
    for (const Case c : {Case{4118, false}, Case{4128, true}}) {
        SCOPED_TRACE(c.command);
        doc->DeleteLines(FALSE);
        frame->SendMessage(WM_COMMAND, (WPARAM)c.command, 0);
        Pump();
        ASSERT_EQ(GetCurrentToolId(), 94);
        Send(WM_MOUSEMOVE, 0, 2.2, 6.2);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, 2.2, 6.2);
        Send(WM_MOUSEMOVE, MK_LBUTTON, 5.2, 6.2);
        Send(WM_LBUTTONUP, 0, 5.2, 6.2);
        const auto beads = Beads(*doc);
        auto has = [&](double x, double y) {
            CDoublePoint p(x, y);
            doc->SnapToBead(&p);
            return beads.count({std::lround(p.x * 1000), std::lround(p.y * 1000)}) != 0;
        };
        for (const CDoublePoint corner : {CDoublePoint(2.2, 6.2), CDoublePoint(5.2, 6.2), CDoublePoint(5.2, 3.2),
                                          CDoublePoint(2.2, 3.2)})
            EXPECT_TRUE(has(corner.x, corner.y)) << corner.x << "," << corner.y;
        EXPECT_TRUE(has(3.7, 3.2));
        EXPECT_TRUE(has(5.2, 4.7));
        EXPECT_EQ(has(3.7, 4.7), c.filled);
        EXPECT_FALSE(has(7.2, 4.7));
        EXPECT_FALSE(has(3.7, 1.2));
        // The tool waits for the next polygon.
        EXPECT_EQ(GetCurrentToolId(), 94);
        EXPECT_EQ(GetCurrentToolGroup(), 26);
    }
}

// Fill Polylines in a bead design: four clicks and the right button close
// the outline in bead lines and fill it from a point inside.
TEST_F(BeadDesignFrameTest, AFilledPolyLineIsClosedAndFilledWithBeads)
{
    frame->SendMessage(WM_COMMAND, 4132, 0);
    Pump();
    ASSERT_EQ(GetCurrentToolId(), 93);
    for (const CDoublePoint p : {CDoublePoint(1.2, 1.2), CDoublePoint(6.2, 1.2), CDoublePoint(6.2, 5.2),
                                 CDoublePoint(1.2, 5.2)}) {
        Send(WM_MOUSEMOVE, 0, p.x, p.y);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y);
        Send(WM_LBUTTONUP, 0, p.x, p.y);
    }
    Send(WM_RBUTTONDOWN, MK_RBUTTON, 1.2, 5.2);
    Send(WM_RBUTTONUP, 0, 1.2, 5.2);
    const auto beads = Beads(*doc);
    auto has = [&](double x, double y) {
        CDoublePoint p(x, y);
        doc->SnapToBead(&p);
        return beads.count({std::lround(p.x * 1000), std::lround(p.y * 1000)}) != 0;
    };
    EXPECT_TRUE(has(1.2, 3.2)); // the closing side
    EXPECT_TRUE(has(6.2, 5.2));
    EXPECT_TRUE(has(3.7, 3.2)); // filled
    EXPECT_FALSE(has(8.2, 3.2));
    EXPECT_FALSE(has(3.7, 7.2));
    EXPECT_EQ(GetCurrentToolGroup(), 4);
}

TEST(BeadLatticeTest, DamagedSettingsFallBackToASoundLattice)
{
    // Chunk 4390 with pattern 9, rows per group 7 and an aspect of 0: the
    // lattice would have rows of no height, walked without end.
    struct Case {
        int pattern, rows;
        double aspect;
        int wantPattern;
        double wantAspect;
    };
    const Case cases[] = {{9, 7, 0.0, 0, 1.0}, {1, 1, 1e-300, 1, 1.0}, {4, 2, 0.75, 4, 0.75}};
    for (const Case& c : cases) {
        std::vector<BYTE> body(72, 0);
        std::memcpy(&body[16], &c.pattern, 4);
        std::memcpy(&body[20], &c.rows, 4);
        std::memcpy(&body[64], &c.aspect, 8);
        std::vector<BYTE> bytes = {0x26, 0x11, 0, 0, 72, 0, 0, 0};
        bytes.insert(bytes.end(), body.begin(), body.end());
        bytes.insert(bytes.end(), 4, 0xFF);
        MemoryStream memory(bytes);
        CDesign design;
        design.CBeadSettings::Load(memory.stream);
        EXPECT_EQ(design.GetPattern(), c.wantPattern) << c.pattern;
        EXPECT_EQ(design.GetAspect(), c.wantAspect) << c.aspect;
        CDoublePoint p(3.3, 4.4);
        design.SnapToBead(&p);
    }
}

TEST_F(BeadDesignFrameTest, AFillOutsideTheEditedAreaEnds)
{
    // Beads outside the area selection are refused: the fill must not walk
    // the same refused positions again and again.
    GetActiveAreaSelection().SetRectangle(0, 0, 2, 2, FALSE);
    CDoublePoint start(6.2, 6.2);
    doc->SnapToBead(&start);
    FloodFillBeads(start, GetCurrentBeadColour(), TRUE);
    EXPECT_FALSE(Beads(*doc).count({std::lround(start.x * 1000), std::lround(start.y * 1000)}));
    GetActiveAreaSelection().Clear();
}

// Motif Lines in a bead design: the rubber band shows the motif's copies,
// and the click that ends the segment stamps them, as in any other design,
// instead of laying a line of beads. A 1 x 1 motif with 3 cells between
// copies steps 4 cells; a segment of dx cells gets max(dx / 4, 1) steps
// and a copy at each of their ends.
TEST_F(BeadDesignFrameTest, MotifLinesStampTheMotifAlongTheSegment)
{
    const CDoublePoint area = doc->GetAreaSize();
    ASSERT_GE(area.x, 20);
    ASSERT_GE(area.y, 12);
    const int distance = GetMotifBorderDistance();
    SetMotifBorderDistance(3);
    CDesign* motif = doc->Clone();
    motif->AllocateGrid(1, 1);
    motif->CChart::AddLine(CLineSegment(CShortPoint(0, 0), CShortPoint(2, 0), 3, FALSE));
    ReplaceFloatingCopy(motif);
    SetMotifFromLibraryFlag(TRUE);
    frame->SendMessage(WM_COMMAND, 4037, 0);
    Pump();
    SetMotifFromLibraryFlag(FALSE);
    ASSERT_EQ(GetCurrentToolId(), 60);
    ASSERT_EQ(GetCurrentToolMode(), 1);

    for (const CDoublePoint p : {CDoublePoint(5.2, 8.2), CDoublePoint(15.2, 8.2)}) {
        Send(WM_MOUSEMOVE, 0, p.x, p.y);
        Send(WM_LBUTTONDOWN, MK_LBUTTON, p.x, p.y);
        Send(WM_LBUTTONUP, 0, p.x, p.y);
    }
    CDoublePoint a(5.2, 8.2), b(15.2, 8.2);
    doc->SnapToBead(&a);
    doc->SnapToBead(&b);
    const int dx = std::abs((int)std::floor(b.x) - (int)std::floor(a.x));
    const int copies = std::max(dx / 4, 1) + 1;
    ASSERT_GE(copies, 3);
    EXPECT_TRUE(Beads(*doc).empty());
    EXPECT_EQ(doc->GetLineCount(), copies);
    SetMotifBorderDistance(distance);
    ReplaceFloatingCopy(nullptr);
}

namespace {

// Paste into a bead design asks first when the beads on the clipboard lie
// on another pattern than the design's; No leaves the paste unstarted.
TEST_F(BeadDesignFrameTest, PasteAsksBeforeBeadsOfAnotherPattern)
{
    const int own = doc->GetPattern();
    ASSERT_TRUE(CopyAreaToClipboard(1, 1, 4, 4, FALSE, FALSE));
    ASSERT_TRUE(Choose(4013));
    EXPECT_EQ(GetCurrentToolId(), 46);
    ToolMouseEvent(0, 0, 0, 0, TRUE);

    doc->SetPattern(own == 1 ? 2 : 1);
    const std::string question = "Current bead pattern is different from paste pattern\nDo you wish to continue?";
    {
        ExpectMessageBox box(question, IDNO);
        ASSERT_TRUE(Choose(4013));
        ASSERT_EQ(box.Seen().size(), 1u);
        EXPECT_EQ(box.Seen()[0].caption, "Bead Warning");
    }
    EXPECT_NE(GetCurrentToolId(), 46);
    {
        ExpectMessageBox box(question, IDYES);
        ASSERT_TRUE(Choose(4013));
    }
    EXPECT_EQ(GetCurrentToolId(), 46);
    ToolMouseEvent(0, 0, 0, 0, TRUE);
}

} // namespace
