/*
 * Checks how lines, knots and beads are deleted by their ends, by distance from a point and by
 * index, and which undo step names this produces. The fixture installs a recorder that appends
 * each step name to a global list, and the tests compare that list and the lines left with what
 * they expect. A test that looks at several designs has to empty the list itself, since the
 * fixture does so only once per test.
 */
#include "lines/line_deleting.h"

#include "document/undo_steps.h"
#include "lines/line_editing.h"
#include "line_editing_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Global because the recorder is a plain function and has no object to write into.
std::vector<std::string> g_deletingSteps;

void RecordDeletingStep(const char* name, BOOL) { g_deletingSteps.push_back(name); }

class LineDeletingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_deletingSteps.clear();
        SetUndoStepRecorder(RecordDeletingStep);
    }
    // Takes the recorder out again so that later tests in the same program do not add to the list.
    void TearDown() override { SetUndoStepRecorder(nullptr); }
};

} // namespace

TEST_F(LineDeletingTest, DeleteLineNearToleranceAndDirection)
{
    struct Case {
        double offset; // in 1/256 cell, added to both ends' x
        bool reversed;
        int left;
    };
    // A shift of 4/256 cell in either direction still matches, 5/256 does not. The exact ends
    // given in reverse order do not match either, so direction counts.
    for (Case c : {Case{4, false, 0}, Case{-4, false, 0}, Case{5, false, 1}, Case{0, true, 1}}) {
        ActiveTestDesign design(1, 10, 10);
        PutLine(design.Document(), 1, 1, 3, 2, 5);
        double d = c.offset / 256.0;
        if (c.reversed)
            DeleteLineNear(CDoublePoint(3, 2), CDoublePoint(1, 1));
        else
            DeleteLineNear(CDoublePoint(1 + d, 1), CDoublePoint(3 + d, 2));
        EXPECT_EQ(design.Document().GetLineCount(), c.left) << c.offset;
    }
}

TEST_F(LineDeletingTest, DeleteLineNearTakesOneLineOrAllCopies)
{
    {
        ActiveTestDesign design(1, 10, 10);
        PutLine(design.Document(), 1, 1, 3, 1, 5);
        PutLine(design.Document(), 1, 1, 3, 1, 6);
        // Without symmetry only the first of two coinciding lines goes: colour 5 is deleted and
        // colour 6 remains.
        DeleteLineNear(CDoublePoint(1, 1), CDoublePoint(3, 1));
        ASSERT_EQ(design.Document().GetLineCount(), 1);
        EXPECT_EQ(LineAt(design.Document(), 0).GetColour(), 6);
    }
    {
        ActiveTestDesign design(1, 20, 20);
        CTavelDoc& doc = design.Document();
        SetSymmetry(doc, 1, 0, 0, 10, 10);
        AddLineSymmetricHalf(HalfCell(12, 10), HalfCell(14, 10), 3, 256, TRUE, TRUE);
        // Half cells (12, 10) to (14, 10) are cells (6, 5) to (7, 5), so this line lies exactly on
        // the symmetric one. With symmetry on, it goes together with all the copies, and no undo
        // step is recorded.
        PutLine(doc, 6, 5, 7, 5, 4);
        PutLine(doc, 1, 1, 2, 2, 4);
        DeleteLineNear(CDoublePoint(6, 5), CDoublePoint(7, 5));
        EXPECT_EQ(HalfLines(doc), (std::vector<Quad>{{2, 2, 4, 4}}));
        EXPECT_TRUE(g_deletingSteps.empty());
    }
}

TEST_F(LineDeletingTest, KnotNearPointRecordsOneStepAlsoWithSymmetry)
{
    for (int rotate : {0, 1}) {
        g_deletingSteps.clear();
        ActiveTestDesign design(1, 20, 20);
        CTavelDoc& doc = design.Document();
        SetSymmetry(doc, rotate, 0, 0, 10, 10);
        AddFrenchKnotSymmetricHalf(HalfCell(12, 10), 3, 100, TRUE, TRUE);
        PutLine(doc, 0, 0, 2, 0, 4);
        // The knot at (6, 5) is 0.1 cell away. With rotation on, its copies must go as well, since
        // the expected count leaves room only for the plain line, yet one step covers them all.
        DeleteLinesNearPoint(CDoublePoint(6.1, 5), 0.5, TRUE, TRUE);
        EXPECT_EQ(doc.GetLineCount(), 1);
        EXPECT_EQ(g_deletingSteps, std::vector<std::string>{"delete french knots"});
    }
}

TEST_F(LineDeletingTest, NearPointHonoursKindsAndRadius)
{
    ActiveTestDesign design(1, 20, 20);
    CTavelDoc& doc = design.Document();
    PutLine(doc, 5, 5, 8, 5, 1);     // starts near
    PutLine(doc, 2, 2, 5.3, 5, 2);   // ends near
    PutLine(doc, 5.6, 5, 9, 9, 3);   // 0.6 away
    AddFrenchKnotSymmetricHalf(HalfCell(10, 10), 4, 100, TRUE, TRUE);
    // The final FALSE spares the knot although it sits exactly on the point. Either end of a line
    // may be the near one: the second line ends 0.3 away and goes, the third starts 0.6 away and
    // stays. Each deleted line records its own step.
    DeleteLinesNearPoint(CDoublePoint(5, 5), 0.5, TRUE, FALSE);
    ASSERT_EQ(doc.GetLineCount(), 2);
    EXPECT_EQ(LineAt(doc, 0).GetColour(), 3);
    EXPECT_TRUE(LineAt(doc, 1).IsFrenchKnot());
    EXPECT_EQ(g_deletingSteps, (std::vector<std::string>{"delete backstitch", "delete backstitch"}));
}

TEST_F(LineDeletingTest, StepNamesByDesign)
{
    struct Case {
        int type;
        bool knot;
        bool laceRule;
        const char* name;
    };
    // The rule matters for design type 8192, where it shortens the name to a bare "delete" for
    // knots and lines alike. Types 1 and 0x40000 keep their specific names even with it on.
    for (Case c : {Case{1, true, true, "delete french knots"}, Case{8192, true, true, "delete"},
                   Case{8192, true, false, "delete french knots"}, Case{8192, false, true, "delete"},
                   Case{0x40000, false, true, "delete long stitch"}, Case{1, false, false, "delete backstitch"}}) {
        ActiveTestDesign design(c.type, 10, 10);
        CLineSegment line;
        line.SetStart(CDoublePoint(1, 1));
        line.SetEnd(c.knot ? CDoublePoint(1, 1) : CDoublePoint(2, 1));
        EXPECT_EQ(std::string(GetDeleteLineStepName(line, c.laceRule)), c.name) << c.type;
    }
    ActiveTestDesign design(1, 10, 10);
    CLineSegment bead;
    bead.SetBeadFlag(TRUE);
    EXPECT_EQ(std::string(GetDeleteLineStepName(bead, TRUE)), "delete beads");
}

TEST_F(LineDeletingTest, DeleteLineAtUsesTheOrdinaryNamesEverywhere)
{
    ActiveTestDesign design(8192, 10, 10);
    AddFrenchKnotSymmetricHalf(HalfCell(4, 4), 3, 100, TRUE, TRUE);
    // An index past the end or below zero deletes nothing and records no step.
    DeleteLineAt(5);
    DeleteLineAt(-1);
    EXPECT_EQ(design.Document().GetLineCount(), 1);
    DeleteLineAt(0);
    EXPECT_EQ(design.Document().GetLineCount(), 0);
    // The knot gets its specific name even in design type 8192, as GetDeleteLineStepName gives
    // with the rule off.
    EXPECT_EQ(g_deletingSteps, std::vector<std::string>{"delete french knots"});
}
