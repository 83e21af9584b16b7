#include "chart/chart.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "lines/line_list.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A line between cell points, with colour and layer.
CLineSegment Line(int x1, int y1, int x2, int y2, int colour = 1, int layer = 0)
{
    CLineSegment line;
    line.SetStartCell(CShortPoint(x1, y1));
    line.SetEndCell(CShortPoint(x2, y2));
    line.SetColour(colour);
    line.SetLayer(layer);
    return line;
}

struct Span {
    int x1, y1, x2, y2, colour;
    bool operator==(const Span&) const = default;
};

std::vector<Span> Spans(CChart& chart)
{
    std::vector<Span> runs;
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++) {
        chart.GetLine(&line, i);
        runs.push_back({line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x, line.GetEndCell().y,
                        line.GetColour()});
    }
    return runs;
}

void PrintTo(const Span& r, std::ostream* os)
{
    *os << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ") c" << r.colour;
}

} // namespace

TEST(ChartLinesTest, LongStitchMerge)
{
    struct Case {
        const char* name;
        int designType;
        std::vector<CLineSegment> existing;
        CLineSegment added;
        std::vector<Span> expected;
    };
    const int longStitch = 0x40000;
    const Case cases[] = {
        {"inner part of a horizontal run", longStitch, {Line(0, 3, 10, 3, 5)}, Line(2, 3, 8, 3, 7),
         {{2, 3, 8, 3, 7}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}}},
        {"drawn backwards", longStitch, {Line(0, 3, 10, 3, 5)}, Line(8, 3, 2, 3, 7),
         {{2, 3, 8, 3, 7}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}}},
        {"touching end to end", longStitch, {Line(0, 3, 4, 3, 5)}, Line(4, 3, 9, 3, 7),
         {{0, 3, 4, 3, 5}, {4, 3, 9, 3, 7}}},
        {"covering completely", longStitch, {Line(2, 1, 2, 5, 5)}, Line(2, 0, 2, 8, 7), {{2, 0, 2, 8, 7}}},
        {"over two runs", longStitch, {Line(0, 0, 0, 4, 5), Line(0, 6, 0, 10, 6)}, Line(0, 2, 0, 8, 7),
         {{0, 2, 0, 8, 7}, {0, 8, 0, 10, 6}, {0, 0, 0, 2, 5}}},
        {"diagonal", longStitch, {Line(0, 0, 6, 6, 5)}, Line(2, 2, 4, 4, 7),
         {{2, 2, 4, 4, 7}, {0, 0, 2, 2, 5}, {4, 4, 6, 6, 5}}},
        {"other diagonal", longStitch, {Line(0, 6, 6, 0, 5)}, Line(1, 5, 3, 3, 7),
         {{1, 5, 3, 3, 7}, {3, 3, 6, 0, 5}, {0, 6, 1, 5, 5}}},
        {"another row", longStitch, {Line(0, 3, 10, 3, 5)}, Line(2, 4, 8, 4, 7), {{0, 3, 10, 3, 5}, {2, 4, 8, 4, 7}}},
        {"another slope", longStitch, {Line(0, 0, 4, 2, 5)}, Line(0, 0, 4, 2, 7), {{0, 0, 4, 2, 5}, {0, 0, 4, 2, 7}}},
        {"a knot on a run", longStitch, {Line(0, 3, 10, 3, 5)}, Line(4, 3, 4, 3, 7),
         {{0, 3, 10, 3, 5}, {4, 3, 4, 3, 7}}},
        {"a vertical run over a knot", longStitch, {Line(4, 5, 4, 5, 5)}, Line(4, 2, 4, 8, 7),
         {{4, 5, 4, 5, 5}, {4, 2, 4, 8, 7}}},
        {"cross stitch design", 1, {Line(0, 3, 10, 3, 5)}, Line(2, 3, 8, 3, 7), {{0, 3, 10, 3, 5}, {2, 3, 8, 3, 7}}},
    };
    for (const Case& c : cases) {
        CTavelDoc chart;
        chart.SetDesignType(c.designType);
        chart.AllocateGrid(12, 12);
        for (const CLineSegment& line : c.existing)
            chart.AddLine(line);
        chart.AddLine(c.added);
        EXPECT_EQ(Spans(chart), c.expected) << c.name;
    }
}

TEST(ChartLinesTest, ParkingByLayer)
{
    CChart chart;
    chart.AddLine(Line(0, 0, 1, 0, 1, 0));
    chart.AddLine(Line(0, 1, 1, 1, 2, 3));
    chart.AddLine(Line(0, 2, 1, 2, 3, 5));
    chart.AddParkedLine(Line(0, 3, 1, 3, 4, 3));

    int used[32];
    EXPECT_EQ(chart.GetUsedLayers(used), 3);
    EXPECT_EQ(used[0] + used[3] + used[5], 3);
    EXPECT_EQ(used[1], 0);

    CLayerState state;
    state.SetLayerVisible(3, FALSE);
    state.SetLayerFixed(5, TRUE);
    chart.ParkHiddenLayerLines(&state);
    EXPECT_EQ(chart.GetLineCount(), 1);
    EXPECT_EQ(chart.GetParkedLineCount(), 3);

    // Fixed and visible lines come back on restore; hidden ones stay.
    chart.ParkFixedLayerLines(&state, TRUE);
    EXPECT_EQ(chart.GetLineCount(), 2);
    chart.ParkFixedLayerLines(&state, FALSE);
    EXPECT_EQ(chart.GetLineCount(), 1);

    CLayerState all;
    chart.ParkHiddenLayerLines(&all);
    EXPECT_EQ(chart.GetLineCount(), 4);
    EXPECT_EQ(chart.GetParkedLineCount(), 0);

    CLineSegment outside = Line(0, 0, 1, 1, 1, 40);
    chart.AddLine(outside);
    EXPECT_EQ(chart.GetUsedLayers(used), 5);
    int marked = 0;
    for (int u : used)
        marked += u;
    EXPECT_EQ(marked, 3);

    chart.DeleteLines(TRUE);
    EXPECT_EQ(chart.GetLineCount(), 0);
}

TEST(ChartLinesTest, BoundsAngleAndCounts)
{
    CChart chart;
    int l, t, r, b;
    EXPECT_FALSE(chart.GetLineBounds(&l, &t, &r, &b));
    EXPECT_EQ(chart.GetMeanLineAngle(), 0);

    chart.AddLine(Line(2, 3, 6, 3, 4));
    chart.AddParkedLine(Line(1, 5, 1, 9, 4));
    ASSERT_TRUE(chart.GetLineBounds(&l, &t, &r, &b));
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{1, 3, 5, 8}));

    EXPECT_NEAR(chart.GetMeanLineAngle(), 0, 1e-9);
    chart.AddLine(Line(0, 0, 0, 4, 4));
    chart.AddLine(Line(1, 0, 1, 4, 4));
    EXPECT_NEAR(chart.GetMeanLineAngle(), 3.1415926535 / 3, 1e-6);

    CLineSegment knot = Line(3, 3, 3, 3, 9);
    CLineSegment bead = Line(4, 4, 4, 4, 8);
    bead.SetBeadFlag(TRUE);
    CLineSegment thick = Line(0, 5, 3, 5, 4);
    thick.SetThick(TRUE);
    chart.AddLine(knot);
    chart.AddLine(bead);
    chart.AddLine(thick);
    int knots[256], beads[256];
    chart.CountFrenchKnotsByColour(knots);
    chart.CountBeadsByColour(beads);
    EXPECT_EQ(knots[9], 1);
    EXPECT_EQ(knots[8], 0);
    EXPECT_EQ(beads[8], 1);
    double normal[256], heavy[256];
    chart.GetLineLengthsByColour(normal, heavy);
    EXPECT_DOUBLE_EQ(normal[4], 12);
    EXPECT_DOUBLE_EQ(heavy[4], 3);
    EXPECT_DOUBLE_EQ(normal[9], 0);
}

TEST(ChartLinesTest, EmptyOrVerticalOnly)
{
    CChart chart;
    chart.AllocateGrid(5, 5);
    EXPECT_TRUE(chart.IsEmptyOrVerticalLineOnly());
    chart.AddLine(Line(2, 0, 2, 3));
    chart.AddLine(Line(2, 4, 2, 1));
    EXPECT_TRUE(chart.IsEmptyOrVerticalLineOnly());
    chart.AddLine(Line(3, 0, 3, 1));
    EXPECT_FALSE(chart.IsEmptyOrVerticalLineOnly());
    chart.DeleteAllLines();
    chart.AddLineObject(CLineObject(1, 1, 2, 0));
    EXPECT_FALSE(chart.IsEmptyOrVerticalLineOnly());
    chart.DeleteAllLineObjects();
    chart.SetCellAt(4, 4, CCell(1));
    EXPECT_FALSE(chart.IsEmptyOrVerticalLineOnly());
}

TEST(ChartLinesTest, LineObjectsReplaceBySameCellAndOrientation)
{
    CTavelDoc chart;
    chart.AllocateGrid(10, 10);
    chart.AddLineObjectReplacing(CLineObject(2, 2, 1, 0), FALSE);
    chart.AddLineObjectReplacing(CLineObject(2, 2, 3, 1), FALSE);
    chart.AddLineObjectReplacing(CLineObject(2, 2, 4, 0), FALSE);
    ASSERT_EQ(chart.GetLineObjectCount(), 2);
    CLineObject object;
    EXPECT_EQ(chart.GetLineObject(&object, 1)->GetColour(), 4);
    EXPECT_TRUE(chart.IsChanged());

    chart.OffsetLineObjects(3, 1);
    EXPECT_EQ(chart.GetLineObject(&object, 0)->GetX(), 5);
    EXPECT_FALSE(chart.AnyLineObjectOutside(0, 0, 10, 10));
    EXPECT_TRUE(chart.AnyLineObjectOutside(0, 0, 4, 4));

    CChart copy;
    copy.AllocateGrid(10, 10);
    copy.CopyLineObjectsInRect(&chart, 4, 2, 8, 6, TRUE);
    EXPECT_EQ(copy.GetLineObjectCount(), 2);
    EXPECT_EQ(copy.GetLineObject(&object, 0)->GetX(), 1);
    EXPECT_EQ(chart.GetLineObjectCount(), 0);
    copy.DeleteLineObjectsAt(1, 1);
    EXPECT_EQ(copy.GetLineObjectCount(), 0);

    // Into the active design, turned a quarter and moved.
    CChart source;
    source.AddLineObject(CLineObject(2, 0, 1, 0));
    EXPECT_EQ(source.TransformLineObjectsToDesign(0, 1, 1, 1), 1);
    SetActiveDocument(&chart);
    EXPECT_EQ(source.TransformLineObjectsToDesign(0, 1, 1, 1), 1);
    SetActiveDocument(nullptr);
    ASSERT_EQ(chart.GetLineObjectCount(), 1);
    EXPECT_EQ(chart.GetLineObject(&object, 0)->GetX(), 3);
}

TEST(ChartLinesTest, LongStitchMergeMarksTheActiveDocumentChanged)
{
    CTavelDoc design;
    design.SetDesignType(0x40000);
    design.AllocateGrid(10, 10);
    design.AddLine(Line(0, 1, 8, 1));
    design.SetChanged(FALSE);
    SetActiveDocument(&design);
    design.AddLine(Line(2, 1, 4, 1));
    SetActiveDocument(nullptr);
    EXPECT_EQ(design.GetLineCount(), 3);
    EXPECT_TRUE(design.IsChanged());
}
