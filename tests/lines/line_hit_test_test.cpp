/*
 * Checks what a click on a line finds: the nearest line, the line or line ends to delete, the next
 * line sharing an end, and the tool button that fits the line. Clicks are pixels on a view of
 * 10-pixel cells starting at (0, 0), so pixel (30, 20) is the point (3, 2) in cells. Undo steps
 * and button commands are caught by recorders that the tests install as handlers and take out
 * again when done.
 */
#include "lines/line_hit_test.h"

#include "document/undo_steps.h"
#include "lines/line_deleting.h"
#include "lines/line_editing.h"
#include "line_editing_support.h"
#include "shell/current_tool_button.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The recorders are free functions without state of their own, so what they catch is kept here;
// SetUp empties both for each test.
std::vector<std::string> g_hitTestSteps;
std::vector<int> g_buttons;

void RecordHitTestStep(const char* name, BOOL) { g_hitTestSteps.push_back(name); }
void RecordButton(int command, BOOL) { g_buttons.push_back(command); }

// A design of 20 x 20 cells on a view of 10-pixel cells from (0, 0).
class LineHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_hitTestSteps.clear();
        g_buttons.clear();
        SetUndoStepRecorder(RecordHitTestStep);
        SetCurrentToolButtonHandler(RecordButton);
    }
    void TearDown() override
    {
        SetUndoStepRecorder(nullptr);
        SetCurrentToolButtonHandler(nullptr);
    }
    CTavelDoc& Doc() { return m_design.Document(); }

    // Members are built in this order and destroyed in reverse, so the design exists for as long
    // as the view does.
    ActiveTestDesign m_design{1, 20, 20};
    ActiveTestView m_view{10};
};

} // namespace

TEST_F(LineHitTest, NearestLineWithinHalfACell)
{
    EXPECT_EQ(HitTestLine(30, 20, TRUE), -1);
    PutLine(Doc(), 2, 2, 6, 2, 1);
    PutLine(Doc(), 2, 2, 6, 2, 2);
    PutLine(Doc(), 4, 0, 4, 5, 3);
    EXPECT_EQ(HitTestLine(30, 20, TRUE), 0); // the first of two equally near
    // Pixel 24 is 0.4 cell from the line at y = 2 and hits it; pixel 27 is 0.7 cell away, beyond
    // the half cell limit.
    EXPECT_EQ(HitTestLine(30, 24, TRUE), 0);
    EXPECT_EQ(HitTestLine(30, 27, TRUE), -1);
    EXPECT_EQ(HitTestLine(41, 45, TRUE), 2);
    EXPECT_EQ(GetLineColourAtPixel(40, 45), 3);
    EXPECT_EQ(GetLineColourAtPixel(150, 150), 0);
}

// With a direction filter set, the two flags are ignored: a line goes under the any line filter
// with both FALSE, and a knot stays with both TRUE. With no direction, the flags alone choose
// between lines and point objects.
TEST_F(LineHitTest, DeleteAtPixelFilters)
{
    struct Case {
        bool knot;
        BOOL lines, pointObjects;
        int direction;
        bool deleted;
    };
    const Case cases[] = {
        {false, TRUE, TRUE, LINE_FILTER_VERTICAL, false},   {false, TRUE, TRUE, LINE_FILTER_HORIZONTAL, true},
        {false, FALSE, FALSE, LINE_FILTER_ANY_LINE, true},   {true, TRUE, TRUE, LINE_FILTER_ANY_LINE, false},
        {false, FALSE, TRUE, LINE_FILTER_NONE, false},       {false, TRUE, FALSE, LINE_FILTER_NONE, true},
        {true, TRUE, FALSE, LINE_FILTER_NONE, false},        {true, FALSE, TRUE, LINE_FILTER_NONE, true},
    };
    for (const Case& c : cases) {
        g_hitTestSteps.clear();
        Doc().DeleteAllLines();
        // This line far from the click takes index 0, so the target is at index 1.
        PutLine(Doc(), 9, 9, 12, 9, 1);
        if (c.knot)
            PutLine(Doc(), 3, 2, 3, 2, 2);
        else
            PutLine(Doc(), 2, 2, 6, 2, 2);
        // The result is 1 even when the filter spares the line; only the line count and the
        // recorded undo step show a deletion.
        EXPECT_EQ(DeleteLineAtPixel(30, 21, c.lines, c.pointObjects, c.direction), 1);
        EXPECT_EQ(Doc().GetLineCount(), c.deleted ? 1 : 2) << c.direction;
        EXPECT_EQ(g_hitTestSteps.size(), c.deleted ? 1u : 0u);
    }
    EXPECT_LT(DeleteLineAtPixel(150, 30, TRUE, TRUE, 0), 0);
    // The diagonals compare the ends in 1/256 cell.
    Doc().DeleteAllLines();
    // From start to end x changes by 512 and y by -512, so the equal filter spares the line and
    // the opposite one deletes it.
    PutLine(Doc(), 2, 4, 4, 2, 1);
    DeleteLineAtPixel(30, 30, TRUE, TRUE, LINE_FILTER_DIAG_EQUAL);
    EXPECT_EQ(Doc().GetLineCount(), 1);
    DeleteLineAtPixel(30, 30, TRUE, TRUE, LINE_FILTER_DIAG_OPPOSITE);
    EXPECT_EQ(Doc().GetLineCount(), 0);
}

TEST_F(LineHitTest, DeleteLinesWithAnEndAtTheClickedPosition)
{
    PutLine(Doc(), 2, 2, 5, 2, 1);
    PutLine(Doc(), 0, 0, 2, 2, 2);
    PutLine(Doc(), 2, 2, 2, 2, 3);
    PutLine(Doc(), 3, 3, 4, 4, 4);
    // Either end may match: the first line starts at (2, 2) and the second ends there. The knot at
    // the same place is left for the second call, and each deleted line records its own undo step.
    DeleteLinesWithEndAt(CPoint(20, 20), TRUE, FALSE);
    ASSERT_EQ(Doc().GetLineCount(), 2);
    EXPECT_TRUE(LineAt(Doc(), 0).IsFrenchKnot());
    EXPECT_EQ(g_hitTestSteps, (std::vector<std::string>{"delete backstitch", "delete backstitch"}));
    DeleteLinesWithEndAt(CPoint(20, 20), FALSE, TRUE);
    EXPECT_EQ(Doc().GetLineCount(), 1);
}

TEST_F(LineHitTest, FindLineEndFreshAndContinuing)
{
    PutLine(Doc(), 1, 2, 2, 2, 1);
    PutLine(Doc(), 2, 2, 2, 2, 2);
    PutLine(Doc(), 4, 2, 5, 2, 3);
    PutLine(Doc(), 2, 2, 2, 5, 4);
    CShortPoint point;
    CDoublePoint start, end;
    // Three ends lie one cell from the pixel; the first met is kept.
    EXPECT_EQ(FindLineEnd(LINE_KIND_ALL, LINE_END_FRESH_SEARCH, &point, &start, &end, 30, 20), 0);
    EXPECT_EQ(point, HalfCell(4, 4));
    EXPECT_EQ(start, CDoublePoint(1, 2));
    EXPECT_EQ(end, CDoublePoint(2, 2));
    EXPECT_EQ(FindLineEnd(LINE_KIND_LINES, 0, &point, &start, &end, 0, 0), 3);
    EXPECT_EQ(end, CDoublePoint(2, 5));
    EXPECT_EQ(FindLineEnd(LINE_KIND_KNOTS, 0, &point, &start, &end, 0, 0), 1);
    EXPECT_EQ(FindLineEnd(LINE_KIND_ALL, 3, &point, &start, &end, 0, 0), -1);
    EXPECT_EQ(FindLineEnd(LINE_KIND_BEADS, LINE_END_FRESH_SEARCH, &point, &start, &end, 30, 20), -1);
}

TEST_F(LineHitTest, PickLineToolChoosesTheButtonOfTheLine)
{
    PutLine(Doc(), 1.5, 1, 3.5, 1, 1, 512); // thick, half positions
    PutLine(Doc(), 1, 4, 4, 4, 1);          // single, whole cells
    PutLine(Doc(), -1.5, 3, 1, 3, 1);       // a negative odd half cell does not count
    PutLine(Doc(), 1, 6, 3, 6, 1, 512);     // thick, whole cells
    AddFrenchKnotSymmetricHalf(HalfCell(12, 12), 2, 100, TRUE, TRUE);
    AddBeadSymmetricHalf(HalfCell(16, 16), 2, 100, TRUE, TRUE);
    for (auto [x, y] : {std::pair{25, 10}, std::pair{25, 40}, std::pair{5, 30}, std::pair{20, 60},
                        std::pair{60, 60}, std::pair{80, 80}})
        EXPECT_TRUE(PickLineTool(x, y)) << x << "," << y;
    // Thick lines give 4393 when on half positions and 4392 on whole cells. The line from -1.5
    // gives 4390, the same as the single line on whole cells.
    EXPECT_EQ(g_buttons, (std::vector<int>{4393, 4390, 4390, 4392, 4394, 4230}));
    g_buttons.clear();
    EXPECT_FALSE(PickLineTool(150, 150));
    EXPECT_TRUE(g_buttons.empty());
}

TEST(LineHitTestLongStitch, PickTakesTheDirectionButton)
{
    std::vector<int> buttons;
    static std::vector<int>* sink = nullptr;
    // The lambda captures nothing, so it reaches the local vector through this static pointer; the
    // handler is removed before the vector goes out of scope.
    sink = &buttons;
    SetCurrentToolButtonHandler([](int command, BOOL) { sink->push_back(command); });
    {
        ActiveTestDesign design(0x40000, 20, 20);
        ActiveTestView view(10);
        PutLine(design.Document(), 1, 1, 5, 1, 1);
        PutLine(design.Document(), 8, 1, 8, 5, 1);
        PutLine(design.Document(), 1, 9, 4, 12, 1);
        PutLine(design.Document(), 1, 18, 4, 15, 1);
        PutLine(design.Document(), 10, 10, 14, 12, 1);
        for (auto [x, y] : {std::pair{30, 10}, std::pair{80, 30}, std::pair{25, 105}, std::pair{25, 165},
                            std::pair{120, 110}})
            EXPECT_TRUE(PickLineTool(x, y));
    }
    SetCurrentToolButtonHandler(nullptr);
    // In click order: horizontal, vertical, the diagonal where x and y grow together, the diagonal
    // where y falls as x grows, and a slope that is none of these.
    EXPECT_EQ(buttons, (std::vector<int>{4512, 4511, 4541, 4540, 4510}));
}
