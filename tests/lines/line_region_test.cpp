#include "lines/line_region.h"

#include "lines/line_list.h"
#include "lines/line_rect_clipping.h"
#include "line_editing_support.h"
#include "stitches/stitch_codes.h"
#include "tools/freehand_outline.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kBeadDesign = 0x200000;

// Each line of a list as (x1, y1, x2, y2) in half cells or 1/256 cell.
std::vector<Quad> HalfLinesOf(const CLineList* list)
{
    std::vector<Quad> out;
    CLineSegment line;
    for (int i = 0; list && i < list->GetCount(); i++) {
        list->GetAt(line, i);
        CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        out.push_back({s.x, s.y, e.x, e.y});
    }
    return out;
}

std::vector<Quad> FixedLinesOf(const CLineList* list)
{
    std::vector<Quad> out;
    CLineSegment line;
    for (int i = 0; list && i < list->GetCount(); i++) {
        list->GetAt(line, i);
        CIntPoint s = line.GetStartFixed(), e = line.GetEndFixed();
        out.push_back({s.x, s.y, e.x, e.y});
    }
    return out;
}

// A cell value in 1/256 cell, rounded as line ends are.
int F(double cells)
{
    CLineSegment line;
    line.SetStart(CDoublePoint(cells, 0));
    return line.GetStartFixed().x;
}

// The square from cell 2 to cell 6 each way as the freehand outline.
void SquareOutline()
{
    SetFreehandOutline({CDoublePoint(2, 2), CDoublePoint(6, 2), CDoublePoint(6, 6), CDoublePoint(2, 6)});
}

} // namespace

TEST(LineRegionTest, RectangleCopyAndCutOfALineAcrossTheRegion)
{
    // Rectangle (2, 2, 5, 5) in cells, line (0, 3)-(8, 3): the copy is
    // (0, 1)-(3, 1) and a cut leaves the two outer parts.
    enum Form { WHOLE, DOUBLE, CUT_RECT };
    for (Form form : {WHOLE, DOUBLE, CUT_RECT}) {
        for (BOOL cut : {FALSE, TRUE}) {
            if (form == CUT_RECT && !cut)
                continue;
            SCOPED_TRACE(form * 10 + cut);
            ActiveTestDesign design(1, 10, 10);
            PutLine(design.Document(), 0, 3, 8, 3, 4, 512);
            std::unique_ptr<CLineList> copied;
            if (form == WHOLE)
                copied.reset(CopyLinesInRegion(2, 2, 5, 5, cut, FALSE));
            else if (form == DOUBLE)
                copied.reset(CopyLinesInRegionDouble(CDoublePoint(2, 2), CDoublePoint(5, 5), cut, FALSE));
            else
                copied.reset(CutLinesInRect(2, 2, 5, 5));
            ASSERT_TRUE(copied);
            EXPECT_EQ(HalfLinesOf(copied.get()), (std::vector<Quad>{{0, 2, 6, 2}}));
            CLineSegment piece;
            copied->GetAt(piece, 0);
            EXPECT_EQ(piece.GetColour(), 4);
            EXPECT_EQ(piece.GetWidth(), 512);
            std::vector<Quad> left = cut ? std::vector<Quad>{{0, 6, 4, 6}, {10, 6, 16, 6}}
                                         : std::vector<Quad>{{0, 6, 16, 6}};
            EXPECT_EQ(HalfLines(design.Document()), left);
        }
    }
}

TEST(LineRegionTest, KnotsOnTheEdgeAreCopiedAndEmptyRegionsGiveNull)
{
    ActiveTestDesign design(1, 10, 10);
    PutLine(design.Document(), 5, 3, 5, 3, 2);
    PutLine(design.Document(), 2, 2, 2, 2, 2);
    PutLine(design.Document(), 7, 7, 7, 7, 2);
    std::unique_ptr<CLineList> copied(CopyLinesInRegion(2, 2, 5, 5, FALSE, FALSE));
    EXPECT_EQ(HalfLinesOf(copied.get()), (std::vector<Quad>{{6, 2, 6, 2}, {0, 0, 0, 0}}));

    EXPECT_EQ(CopyLinesInRegion(8, 0, 9, 2, TRUE, FALSE), nullptr);
    EXPECT_EQ(CopyLinesInRegionDouble(CDoublePoint(8, 0), CDoublePoint(9, 2), TRUE, FALSE), nullptr);
    EXPECT_EQ(design.Document().GetLineCount(), 3);
}

TEST(LineRegionTest, ChartCopyLeavesTheChartAndTrimKeepsEitherSide)
{
    ActiveTestDesign design(1, 10, 10);
    CTavelDoc other;
    other.AllocateGrid(10, 10);
    PutLine(other, 0, 3, 8, 3, 1);
    std::unique_ptr<CLineList> copied(CopyChartLinesInRect(&other, 2, 2, 5, 5));
    EXPECT_EQ(HalfLinesOf(copied.get()), (std::vector<Quad>{{0, 2, 6, 2}}));
    EXPECT_EQ(HalfLines(other), (std::vector<Quad>{{0, 6, 16, 6}}));

    for (BOOL eraseInside : {FALSE, TRUE}) {
        ActiveTestDesign trimmed(1, 10, 10);
        ActiveTestView view(9);
        PutLine(trimmed.Document(), 0, 3, 8, 3, 1);
        ClearFullRepaintRequest();
        TrimLinesAtRectDouble(CDoublePoint(2, 2), CDoublePoint(5, 5), eraseInside, TRUE);
        std::vector<Quad> expected = eraseInside ? std::vector<Quad>{{0, 6, 4, 6}, {10, 6, 16, 6}}
                                                 : std::vector<Quad>{{4, 6, 10, 6}};
        EXPECT_EQ(HalfLines(trimmed.Document()), expected);
        // A dropped piece asks for a redraw when redraw is set.
        EXPECT_TRUE(IsFullRepaintRequested());
    }
}

TEST(LineRegionTest, NothingWithoutAnActiveDocumentAndTheTargetListIsRestored)
{
    EXPECT_EQ(CopyLinesInRegion(0, 0, 5, 5, TRUE, FALSE), nullptr);
    EXPECT_EQ(CutLinesInRect(0, 0, 5, 5), nullptr);
    TrimLinesAtRect(0, 0, 5, 5, TRUE, TRUE);

    ActiveTestDesign design(1, 10, 10);
    PutLine(design.Document(), 0, 3, 8, 3, 1);
    CLineList outer;
    SetLineTargetList(&outer);
    std::unique_ptr<CLineList> copied(CopyLinesInRegion(2, 2, 5, 5, TRUE, FALSE));
    EXPECT_EQ(GetLineTargetList(), &outer);
    SetLineTargetList(nullptr);
    EXPECT_EQ(outer.GetCount(), 0);
    EXPECT_EQ(design.Document().GetLineCount(), 2);
}

TEST(LineRegionTest, FreehandCopyInHalfCells)
{
    struct Case {
        const char* name;
        Quad line; // half cells
        BOOL cut;
        std::vector<Quad> copied; // relative to cell (2, 2)
        std::vector<Quad> left;
    };
    const std::vector<Case> cases = {
        {"across, copy", {0, 8, 20, 8}, FALSE, {{0, 4, 8, 4}}, {{0, 8, 20, 8}}},
        // The parts left overlap the copy by one sample at each border.
        {"across, cut", {0, 8, 20, 8}, TRUE, {{0, 4, 8, 4}}, {{0, 8, 4, 8}, {12, 8, 20, 8}}},
        // Touching the corner in one sample takes nothing.
        {"corner only", {0, 8, 8, 0}, TRUE, {}, {{0, 8, 8, 0}}},
        {"knot inside", {8, 8, 8, 8}, TRUE, {{4, 4, 4, 4}}, {}},
        {"knot outside", {2, 2, 2, 2}, TRUE, {}, {{2, 2, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveTestDesign design(1, 12, 12);
        SquareOutline();
        PutLine(design.Document(), c.line[0] / 2.0, c.line[1] / 2.0, c.line[2] / 2.0, c.line[3] / 2.0, 3);
        design.Document().SetChanged(FALSE);
        std::unique_ptr<CLineList> copied(CopyLinesInRegion(2, 2, 6, 6, c.cut, TRUE));
        EXPECT_EQ(HalfLinesOf(copied.get()), c.copied);
        EXPECT_EQ(HalfLines(design.Document()), c.left);
        EXPECT_EQ(design.Document().IsChanged() != FALSE, c.left.size() != 1 || c.left[0] != c.line);
        ClearFreehandOutline();
    }
}

TEST(LineRegionTest, FreehandCutInCellPointsRemovesTheCopiedPartInEveryDesignType)
{
    // Bead designs work on a copy of their lines; a cut must still take
    // the copied part out of the design.
    for (int type : {1, kBeadDesign}) {
        SCOPED_TRACE(type);
        ActiveTestDesign design(type, 12, 12);
        SquareOutline();
        PutLine(design.Document(), 0, 4, 10, 4, 3);
        PutLine(design.Document(), 8, 8, 8, 8, 3);
        std::unique_ptr<CLineList> copied(
            CopyLinesInRegionDouble(CDoublePoint(2, 2), CDoublePoint(6, 6), TRUE, TRUE));
        // Samples every 0.1 cell; those within 0.25 cell of the outline count.
        EXPECT_EQ(FixedLinesOf(copied.get()), (std::vector<Quad>{{F(1.8) - 512, 512, F(6.2) - 512, 512}}));
        std::vector<Quad> left = FixedLines(design.Document());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<Quad>{{0, 1024, F(1.8), 1024}, {F(6.2), 1024, 2560, 1024}, {2048, 2048, 2048, 2048}}));
        ClearFreehandOutline();
    }
}

TEST(LineRegionTest, ClipLineIntoListSnapsUnlessTheCurrentStitchIsAnAnywhereLine)
{
    ActiveTestDesign design(1, 10, 10);
    CLineSegment line;
    line.SetStart(CDoublePoint(0.3, 3.3));
    line.SetEnd(CDoublePoint(8.3, 3.3));
    for (int code : {0xFFFF, 0xFFF9}) {
        SetCurrentStitchCode(code);
        CLineList out;
        ClipLineIntoList(line, &out, CRect(2, 2, 5, 5), KEEP_INSIDE);
        std::vector<Quad> expected = code == 0xFFF9 ? std::vector<Quad>{{512, F(3.3), 1536, F(3.3)}}
                                                    : std::vector<Quad>{{512, 768, 1536, 768}};
        EXPECT_EQ(FixedLinesOf(&out), expected);
        EXPECT_TRUE(GetHalfCellSnap());
    }
}

// An area lifted out of the design (Edit Objects' area) takes the lines
// inside it relative to its own top-left cell: cells (2, 3) to (5, 6) hold
// the design's line (3, 4)-(5, 4), which is (1, 1)-(3, 1) in the area,
// (2, 2)-(6, 2) in half cells; the design keeps none of it.
TEST(LineRegionTest, AnAreaCutFromTheDesignTakesItsLinesRelativeToItsCorner)
{
    ActiveTestDesign design(1, 10, 10);
    PutLine(design.Document(), 3, 4, 5, 4, 4, 512);
    CTavelDoc area;
    area.CutRectangle(&design.Document(), 2, 3, 5, 6);
    EXPECT_EQ(area.GetWidth(), 4);
    EXPECT_EQ(HalfLines(area), (std::vector<Quad>{{2, 2, 6, 2}}));
    EXPECT_TRUE(HalfLines(design.Document()).empty());
}
