/*
 * Checks the line side of a chart: merging overlapping runs in long stitch designs, parking lines
 * by layer, bounds and counts by colour, and line objects. In a long stitch design a straight run
 * added over older runs on the same carrier line cuts them, and the remaining pieces go to the end
 * of the list, so the tables fix the order as well as the lines. AddByWalk is a plain model of
 * that merge; the final test feeds it and a design the same random lines and outside edits and
 * requires equal lists.
 */
#include "chart/chart.h"
#include "chart/chart_test_helpers.h"

#include "chart/layer_state.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/curve.h"
#include "lines/line_list.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Ends in whole cells plus the colour, enough for the tables below. Layers and positions inside a
// cell are not held, so the random test compares with SameLine instead.
struct LineSpan {
    int x1, y1, x2, y2, colour;
    bool operator==(const LineSpan&) const = default;
};

std::vector<LineSpan> Spans(CChart& chart)
{
    std::vector<LineSpan> runs;
    CLineSegment line;
    for (int i = 0; i < chart.GetLineCount(); i++) {
        chart.GetLine(&line, i);
        runs.push_back({line.GetStartCell().x, line.GetStartCell().y, line.GetEndCell().x, line.GetEndCell().y,
                        line.GetColour()});
    }
    return runs;
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// LineSpan. Without it a failed comparison would print raw bytes.
void PrintTo(const LineSpan& r, std::ostream* os)
{
    *os << "(" << r.x1 << "," << r.y1 << ")-(" << r.x2 << "," << r.y2 << ") c" << r.colour;
}

// The long-stitch merge as a walk over every line of a list, to hold the
// chart's merge against.
void AddByWalk(std::vector<CLineSegment>& lines, const CLineSegment& line)
{
    // Works on a normalized copy so that a run drawn from 8 to 2 overlaps like one from 2 to 8.
    // The line as given is still needed for the case where nothing is cut.
    CLineSegment added = line;
    added.Normalize();
    const int d = added.GetDirection();
    const bool straight = d == LINE_DIR_VERTICAL || d == LINE_DIR_HORIZONTAL || d == LINE_DIR_DIAG_EQUAL ||
                          d == LINE_DIR_DIAG_OPPOSITE;
    bool merged = false;
    // Only vertical, horizontal and 45 degree runs take part. A zero-length line, a knot, neither
    // cuts nor is cut.
    if (straight && !line.IsZeroLength()) {
        CLineSegment c = added;
        // The axis form puts the position along the run into y, and the returned key is the same
        // for runs on one carrier line. Overlap then becomes a comparison of two intervals,
        // whatever the direction.
        const int k = c.ToAxisForm(d);
        // Going backwards keeps the remaining indices valid: erasing at i moves only later
        // entries, and the pieces appended at the end are never visited again.
        for (int i = (int)lines.size() - 1; i >= 0; i--) {
            CLineSegment e = lines[(size_t)i];
            if (e.IsZeroLength() || e.GetDirection() != d)
                continue;
            e.Normalize();
            CLineSegment axis = e;
            const int kE = axis.ToAxisForm(d);
            // Both comparisons are strict, so runs that merely touch stay whole: with an old run
            // from 0 to 4 and a new one from 4 to 9, 4 < 4 fails.
            if (kE != k || !(c.GetStartFixed().y < axis.GetEndFixed().y && c.GetEndFixed().y > axis.GetStartFixed().y))
                continue;
            std::vector<CLineSegment> pieces;
            // The new run goes in once, at the first cut, ahead of that run's pieces. Later cuts
            // append only what is left of their own run.
            if (!merged)
                pieces.push_back(added);
            // An old run from 0 to 10 cut by 2 to 8 leaves 0 to 2 here and 8 to 10 below, both in
            // the old colour. A run covered completely leaves neither and just disappears.
            if (c.GetStartFixed().y > axis.GetStartFixed().y) {
                CLineSegment before = axis;
                before.SetEndFixed(c.GetStartFixed());
                before.FromAxisForm(d, kE);
                pieces.push_back(before);
            }
            if (c.GetEndFixed().y < axis.GetEndFixed().y) {
                CLineSegment after = axis;
                after.SetStartFixed(c.GetEndFixed());
                after.FromAxisForm(d, kE);
                pieces.push_back(after);
            }
            lines.erase(lines.begin() + i);
            lines.insert(lines.end(), pieces.begin(), pieces.end());
            merged = true;
        }
    }
    // An uncut line is stored as drawn, not normalized, so its start and end keep their order.
    if (!merged)
        lines.push_back(line);
}

bool SameLine(const CLineSegment& a, const CLineSegment& b)
{
    // Compares fixed-point ends, not cells, because the random lines also start and end at half
    // cells.
    return a.GetStartFixed() == b.GetStartFixed() && a.GetEndFixed() == b.GetEndFixed() &&
           a.GetColourWord() == b.GetColourWord() && a.GetLayer() == b.GetLayer();
}

// The index of the first line that differs, -1 when the lists agree.
int FirstDifference(CLineList& list, const std::vector<CLineSegment>& expected)
{
    CLineSegment line;
    for (int i = 0; i < (int)expected.size(); i++) {
        if (i >= list.GetCount())
            return i;
        list.GetAt(line, i);
        if (!SameLine(line, expected[(size_t)i]))
            return i;
    }
    // When all expected lines match but the list is longer, the first surplus index is returned.
    return list.GetCount() == (int)expected.size() ? -1 : (int)expected.size();
}

} // namespace

TEST(ChartLinesTest, LongStitchMerge)
{
    struct Case {
        const char* name;
        int designType;
        std::vector<CLineSegment> existing;
        CLineSegment added;
        std::vector<LineSpan> expected;
    };
    // The merge depends on this design type: the last row adds the same overlapping run with type
    // 1 and both lines stay whole.
    const int longStitch = 0x40000;
    // Expected lines are in list order. For "over two runs" the walk meets the later run first: it
    // leaves 8 to 10 behind the new run, then the earlier one leaves 0 to 2 at the very end. On
    // the falling and rising diagonals the two remaining pieces come in opposite x order.
    const Case cases[] = {
        {"inner part of a horizontal run", longStitch, {ChartLine(0, 3, 10, 3, 5)}, ChartLine(2, 3, 8, 3, 7),
         {{2, 3, 8, 3, 7}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}}},
        {"drawn backwards", longStitch, {ChartLine(0, 3, 10, 3, 5)}, ChartLine(8, 3, 2, 3, 7),
         {{2, 3, 8, 3, 7}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}}},
        {"touching end to end", longStitch, {ChartLine(0, 3, 4, 3, 5)}, ChartLine(4, 3, 9, 3, 7),
         {{0, 3, 4, 3, 5}, {4, 3, 9, 3, 7}}},
        {"covering completely", longStitch, {ChartLine(2, 1, 2, 5, 5)}, ChartLine(2, 0, 2, 8, 7), {{2, 0, 2, 8, 7}}},
        {"over two runs", longStitch, {ChartLine(0, 0, 0, 4, 5), ChartLine(0, 6, 0, 10, 6)}, ChartLine(0, 2, 0, 8, 7),
         {{0, 2, 0, 8, 7}, {0, 8, 0, 10, 6}, {0, 0, 0, 2, 5}}},
        {"diagonal", longStitch, {ChartLine(0, 0, 6, 6, 5)}, ChartLine(2, 2, 4, 4, 7),
         {{2, 2, 4, 4, 7}, {0, 0, 2, 2, 5}, {4, 4, 6, 6, 5}}},
        {"other diagonal", longStitch, {ChartLine(0, 6, 6, 0, 5)}, ChartLine(1, 5, 3, 3, 7),
         {{1, 5, 3, 3, 7}, {3, 3, 6, 0, 5}, {0, 6, 1, 5, 5}}},
        {"another row", longStitch, {ChartLine(0, 3, 10, 3, 5)}, ChartLine(2, 4, 8, 4, 7), {{0, 3, 10, 3, 5}, {2, 4, 8, 4, 7}}},
        {"another slope", longStitch, {ChartLine(0, 0, 4, 2, 5)}, ChartLine(0, 0, 4, 2, 7), {{0, 0, 4, 2, 5}, {0, 0, 4, 2, 7}}},
        {"a knot on a run", longStitch, {ChartLine(0, 3, 10, 3, 5)}, ChartLine(4, 3, 4, 3, 7),
         {{0, 3, 10, 3, 5}, {4, 3, 4, 3, 7}}},
        {"a vertical run over a knot", longStitch, {ChartLine(4, 5, 4, 5, 5)}, ChartLine(4, 2, 4, 8, 7),
         {{4, 5, 4, 5, 5}, {4, 2, 4, 8, 7}}},
        {"cross stitch design", 1, {ChartLine(0, 3, 10, 3, 5)}, ChartLine(2, 3, 8, 3, 7), {{0, 3, 10, 3, 5}, {2, 3, 8, 3, 7}}},
    };
    for (const Case& c : cases) {
        CTavelDoc chart;
        // Set before any line is added, since it decides how AddLine treats overlaps. The existing
        // lines of a row do not overlap each other, so they go in unchanged.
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
    chart.AddLine(ChartLine(0, 0, 1, 0, 1, 0));
    chart.AddLine(ChartLine(0, 1, 1, 1, 2, 3));
    chart.AddLine(ChartLine(0, 2, 1, 2, 3, 5));
    chart.AddParkedLine(ChartLine(0, 3, 1, 3, 4, 3));

    int used[32];
    EXPECT_EQ(chart.GetUsedLayers(used), 3);
    EXPECT_EQ(used[0] + used[3] + used[5], 3);
    EXPECT_EQ(used[1], 0);

    CLayerState state;
    state.SetLayerVisible(3, FALSE);
    state.SetLayerFixed(5, TRUE);
    // Hidden and fixed layers are both parked: only the line on layer 0 stays, while both lines on
    // layer 3 and the one on layer 5 end up parked.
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

    // The array has slots 0 to 31, so layer 40 marks none: three slots stay marked although the
    // call returns 5. The return value is therefore not always the number of marked slots.
    CLineSegment outside = ChartLine(0, 0, 1, 1, 1, 40);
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
    // With no lines the call returns FALSE, and the four variables, still uninitialized, must not
    // be read.
    EXPECT_FALSE(chart.GetLineBounds(&l, &t, &r, &b));
    EXPECT_EQ(chart.GetMeanLineAngle(), 0);

    chart.AddLine(ChartLine(2, 3, 6, 3, 4));
    chart.AddParkedLine(ChartLine(1, 5, 1, 9, 4));
    ASSERT_TRUE(chart.GetLineBounds(&l, &t, &r, &b));
    // Parked lines count: left 1 and bottom 8 come from the parked one. Right and bottom name the
    // last cell covered, so a line ending at x = 6 gives 5 and one ending at y = 9 gives 8.
    EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{1, 3, 5, 8}));

    // Here the parked vertical line does not count, or the mean would not be 0.
    EXPECT_NEAR(chart.GetMeanLineAngle(), 0, 1e-9);
    chart.AddLine(ChartLine(0, 0, 0, 4, 4));
    chart.AddLine(ChartLine(1, 0, 1, 4, 4));
    // One horizontal and two vertical lines, all 4 long: (0 + pi/2 + pi/2) / 3 = pi/3.
    EXPECT_NEAR(chart.GetMeanLineAngle(), 3.1415926535 / 3, 1e-6);

    CLineSegment knot = ChartLine(3, 3, 3, 3, 9);
    CLineSegment bead = ChartLine(4, 4, 4, 4, 8);
    // A bead is also a zero-length line; the flag moves it from the knot count to the bead count,
    // which is why knots[8] stays 0.
    bead.SetBeadFlag(TRUE);
    CLineSegment thick = ChartLine(0, 5, 3, 5, 4);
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
    // Three active lines of length 4 make 12. The parked line has the same colour but is left out,
    // and the thick one goes to the second array.
    EXPECT_DOUBLE_EQ(normal[4], 12);
    EXPECT_DOUBLE_EQ(heavy[4], 3);
    EXPECT_DOUBLE_EQ(normal[9], 0);
}

TEST(ChartLinesTest, EmptyOrVerticalOnly)
{
    CChart chart;
    chart.AllocateGrid(5, 5);
    EXPECT_TRUE(chart.IsEmptyOrVerticalLineOnly());
    chart.AddLine(ChartLine(2, 0, 2, 3));
    chart.AddLine(ChartLine(2, 4, 2, 1));
    EXPECT_TRUE(chart.IsEmptyOrVerticalLineOnly());
    // Vertical is not enough: the two lines before share column 2 whatever way they are drawn, and
    // this one in column 3 ends the match. The deletions below clear it so that a line object and
    // a cell are each tested alone.
    chart.AddLine(ChartLine(3, 0, 3, 1));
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
    // Same cell and orientation as the first object, so that one is replaced and the new one goes
    // last. The object with orientation 1 survives at index 0.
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
    // Copied objects are placed relative to the rectangle's corner: (5, 3) minus (4, 2) is (1, 1).
    // Passing TRUE also takes them out of the source chart.
    copy.CopyLineObjectsInRect(&chart, 4, 2, 8, 6, TRUE);
    EXPECT_EQ(copy.GetLineObjectCount(), 2);
    EXPECT_EQ(copy.GetLineObject(&object, 0)->GetX(), 1);
    EXPECT_EQ(chart.GetLineObjectCount(), 0);
    copy.DeleteLineObjectsAt(1, 1);
    EXPECT_EQ(copy.GetLineObjectCount(), 0);

    // Into the active design, turned a quarter and moved.
    CChart source;
    source.AddLineObject(CLineObject(2, 0, 1, 0));
    // Without an active design the call still returns 1 but adds nothing to this chart, which is
    // why a single object is expected after the second call.
    EXPECT_EQ(source.TransformLineObjectsToDesign(0, 1, 1, 1), 1);
    SetActiveDocument(&chart);
    EXPECT_EQ(source.TransformLineObjectsToDesign(0, 1, 1, 1), 1);
    // Cleared before the ASSERT below, which could return early and leave the pointer to a local
    // document set.
    SetActiveDocument(nullptr);
    ASSERT_EQ(chart.GetLineObjectCount(), 1);
    EXPECT_EQ(chart.GetLineObject(&object, 0)->GetX(), 3);
}

TEST(ChartLinesTest, LongStitchMergeMarksTheActiveDocumentChanged)
{
    CTavelDoc design;
    design.SetDesignType(0x40000);
    design.AllocateGrid(10, 10);
    design.AddLine(ChartLine(0, 1, 8, 1));
    // Clears the flag after the first add, so only the add that cuts can set it. Cutting 0 to 8 by
    // 2 to 4 makes the three lines expected.
    design.SetChanged(FALSE);
    SetActiveDocument(&design);
    design.AddLine(ChartLine(2, 1, 4, 1));
    SetActiveDocument(nullptr);
    EXPECT_EQ(design.GetLineCount(), 3);
    EXPECT_TRUE(design.IsChanged());
}

TEST(ChartLinesTest, LongStitchMergeSeesOutsideEdits)
{
    struct Case {
        const char* name;
        std::function<void(CLineList&)> edit;
        std::vector<LineSpan> expected;
    };
    // Each design starts from two runs and has the run (2, 3)-(8, 3) added
    // after the edit.
    const Case cases[] = {
        {"a removed line is not cut", [](CLineList& l) { l.RemoveAt(0); }, {{0, 5, 10, 5, 6}, {2, 3, 8, 3, 7}}},
        {"a moved line is not cut", [](CLineList& l) { l.SetAt(0, ChartLine(0, 4, 10, 4, 5)); },
         {{0, 4, 10, 4, 5}, {0, 5, 10, 5, 6}, {2, 3, 8, 3, 7}}},
        {"a line moved onto the row is cut", [](CLineList& l) { l.SetAt(1, ChartLine(0, 3, 4, 3, 6)); },
         {{2, 3, 8, 3, 7}, {0, 3, 2, 3, 6}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}}},
        {"a line put in front shifts the others", [](CLineList& l) { l.InsertAt(0, ChartLine(0, 3, 4, 3, 8)); },
         {{0, 5, 10, 5, 6}, {2, 3, 8, 3, 7}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}, {0, 3, 2, 3, 8}}},
        {"a line appended is cut too", [](CLineList& l) { l.Add(ChartLine(6, 3, 12, 3, 9)); },
         {{0, 5, 10, 5, 6}, {2, 3, 8, 3, 7}, {8, 3, 12, 3, 9}, {0, 3, 2, 3, 5}, {8, 3, 10, 3, 5}}},
        {"an emptied list", [](CLineList& l) { l.RemoveAll(); }, {{2, 3, 8, 3, 7}}},
        {"a list replaced", [](CLineList& l) { l = CLineList(); l.Add(ChartLine(0, 3, 3, 3, 4)); l.Add(ChartLine(5, 5, 6, 5, 4)); },
         {{5, 5, 6, 5, 4}, {2, 3, 8, 3, 7}, {0, 3, 2, 3, 4}}},
    };
    // The edit is seen by the add right after it, and by an add that
    // follows another one.
    const LineSpan spacer{0, 9, 1, 9, 2};
    for (bool withSpacer : {false, true}) {
        for (const Case& c : cases) {
            CTavelDoc design;
            design.SetDesignType(0x40000);
            design.AllocateGrid(14, 14);
            // Each repeat covers its earlier copy completely and replaces it, so after every pass
            // the list again holds row 3 at index 0 and row 5 at index 1. The edits rely on those
            // indices.
            for (int i = 0; i < 3; i++) {
                design.AddLine(ChartLine(0, 3, 10, 3, 5));
                design.AddLine(ChartLine(0, 5, 10, 5, 6));
            }
            // Changes the list directly, past AddLine, so the next merge has to work on the list
            // as it is now and not as the last add left it.
            c.edit(*design.GetLines());
            if (withSpacer)
                design.AddLine(ChartLine(spacer.x1, spacer.y1, spacer.x2, spacer.y2, spacer.colour));
            design.AddLine(ChartLine(2, 3, 8, 3, 7));
            std::vector<LineSpan> expected = c.expected;
            if (withSpacer) {
                // The spacer overlaps nothing. Lines left uncut keep their place ahead of the new
                // run, so the spacer belongs directly before it.
                auto added = std::find(expected.begin(), expected.end(), LineSpan{2, 3, 8, 3, 7});
                expected.insert(added, spacer);
            }
            EXPECT_EQ(Spans(design), expected) << c.name << (withSpacer ? ", after another add" : "");
        }
    }
}

TEST(ChartLinesTest, LongStitchMergeMatchesTheWalkOverEveryLine)
{
    // Random runs in every direction on a small grid, so that most adds
    // cut earlier ones, with knots, other slopes and now and then an edit
    // of the list from outside.
    std::mt19937 random(20261212);
    // Gives 0 to 60 half cells of 128 units, the full width of the 30-cell grid.
    auto coordinate = [&](int cells) { return (int)(random() % (unsigned)(2 * cells + 1)) * 128; };
    auto randomLine = [&]() {
        CLineSegment line;
        const int x = coordinate(30), y = coordinate(30);
        const int length = (int)(random() % 12 + 1) * 128 * ((random() & 1) ? 1 : -1);
        int dx = 0, dy = 0;
        // Out of ten values eight give a straight run, one a slope of 2 to 1 and one a knot. Runs
        // are 1 to 12 half cells long in either sense, so they may reach up to six cells beyond
        // the grid.
        switch (random() % 10) {
        case 0: case 1: dx = length; break;
        case 2: case 3: dy = length; break;
        case 4: case 5: dx = dy = length; break;
        case 6: case 7: dx = length, dy = -length; break;
        case 8: dx = length, dy = length / 2; break;
        default: break;
        }
        line.SetStartFixed(CIntPoint(x, y));
        line.SetEndFixed(CIntPoint(x + dx, y + dy));
        line.SetColour((int)(random() % 255) + 1);
        line.SetLayer((int)(random() % 4));
        return line;
    };
    CTavelDoc design;
    design.SetDesignType(0x40000);
    design.AllocateGrid(30, 30);
    std::vector<CLineSegment> expected;
    int longest = 0;
    for (int step = 0; step < 6000; step++) {
        // Since 97 leaves 1 when divided by 3, the edits rotate: step 97 replaces, 194 inserts,
        // 291 removes. Step 0 is skipped because the list is still empty.
        if (step % 97 == 0 && !expected.empty()) {
            CLineList& lines = *design.GetLines();
            // One index serves both lists, which works only while they agree; each edit is made to
            // both.
            const int at = (int)(random() % expected.size());
            const CLineSegment line = randomLine();
            switch (step % 3) {
            case 0:
                lines.RemoveAt(at);
                expected.erase(expected.begin() + at);
                break;
            case 1:
                lines.SetAt(at, line);
                expected[(size_t)at] = line;
                break;
            default:
                lines.InsertAt(at, line);
                expected.insert(expected.begin() + at, line);
                break;
            }
        }
        const CLineSegment line = randomLine();
        design.AddLine(line);
        AddByWalk(expected, line);
        longest = std::max(longest, (int)expected.size());
        // A full comparison walks the whole list, so it runs only every 64 steps. Step 5999 is not
        // a multiple of 64 and is named so that the end is checked too.
        if (step % 64 == 0 || step == 5999) {
            ASSERT_EQ(FirstDifference(*design.GetLines(), expected), -1) << "after step " << step;
        }
    }
    // Guards the test itself: if nearly every line were swallowed, the merge would never have been
    // tried on a long list.
    EXPECT_GT(longest, 2000);
}
