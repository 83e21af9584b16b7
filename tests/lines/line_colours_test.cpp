/*
 * Checks the functions that recolour, remap, remove, measure and draw the lines of the active
 * design, along with those for specialty stitches and line objects. A test makes an
 * ActiveTestDesign, stores items in it, calls a function that takes no document, and compares what
 * is left with a list worked out by hand. Many cases run both with and without a selection,
 * because a line crossing its edge is cut and only the inner part changes. The selection is
 * reached through a global accessor and must be set after the design is filled and cleared before
 * the next case.
 */
#include "lines/line_colours.h"

#include "chart/layer_state.h"
#include "line_editing_support.h"
#include "lines/line_list.h"
#include "support/modal_expectations.h"
#include "platform/windows/message_box.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"
#include "support/sample_stitches.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>

namespace {

constexpr int kBlackworkDesign = 4;

// Each visible line as (x1, y1, x2, y2) in half cells, colour and width.
struct LineView {
    // Ends are doubled cell coordinates, start first: a line put from (0, 3) to (8, 3) reads {0,
    // 6, 16, 6}.
    Quad ends;
    int colour;
    int width;
    // Compares ends, colour and width but not the bead flag, so a test that cares about the flag
    // has to check it separately.
    bool operator==(const LineView&) const = default;
};

// Keeps the design's own line order. Tests where cut pieces may come back in a different order
// sort the result first.
std::vector<LineView> LineViews(CTavelDoc& doc)
{
    std::vector<LineView> out;
    CLineSegment line;
    for (int i = 0; i < doc.GetLineCount(); i++) {
        doc.GetLine(&line, i);
        CShortPoint s = line.GetStartHalf(), e = line.GetEndHalf();
        out.push_back({{s.x, s.y, e.x, e.y}, line.GetColour(), line.GetWidth()});
    }
    return out;
}

// A bead is stored as a line whose two ends coincide, with the flag set. The qualified call runs
// CChart's own AddLine.
void PutBead(CTavelDoc& doc, double x, double y, int colour)
{
    CLineSegment bead;
    bead.SetStart(CDoublePoint(x, y));
    bead.SetEnd(CDoublePoint(x, y));
    bead.SetColour(colour);
    bead.SetBeadFlag(TRUE);
    bead.SetWidth(100);
    doc.CChart::AddLine(bead);
}

// A one-cell specialty stitch with one diagonal.
std::unique_ptr<CStitchDefinition> Cross()
{
    return MakeDiagonalStitch("cross");
}

// Colours come in index order, so a removed stitch shows as a shorter list and a recoloured one as
// a changed value.
std::vector<int> StitchColours(CTavelDoc& doc)
{
    std::vector<int> out;
    for (int i = 0; i < doc.GetSpecialtyStitchCount(); i++)
        out.push_back(doc.GetSpecialtyStitch(i)->GetColour());
    return out;
}

std::vector<int> ObjectColours(CTavelDoc& doc)
{
    std::vector<int> out;
    CLineObject object;
    for (int i = 0; i < doc.GetLineObjectCount(); i++)
        out.push_back(doc.GetLineObject(&object, i)->GetColour());
    return out;
}

class LineColoursTest : public ::testing::Test {
protected:
    // Runs even when a failed ASSERT leaves a test early, so no selection carries over into the
    // next test.
    void TearDown() override { GetActiveAreaSelection().Clear(); }
};

} // namespace

TEST_F(LineColoursTest, ReplaceColourEverywhereOrInsideTheSelection)
{
    struct Case {
        const char* name;
        bool selection;
        // 0 removes the matching lines instead of recolouring them.
        int newColour;
        std::vector<LineView> expected;
    };
    const std::vector<Case> cases = {
        {"remove, no selection", false, 0, {{{0, 2, 16, 2}, 4, 256}}},
        {"recolour, no selection", false, 7, {{{0, 6, 16, 6}, 7, 256}, {{0, 2, 16, 2}, 4, 256}, {{18, 18, 18, 18}, 7, 100}}},
        // Selection cells 2..5: the crossing line keeps its parts outside.
        {"remove, selection", true, 0, {{{0, 6, 4, 6}, 3, 256}, {{12, 6, 16, 6}, 3, 256}, {{0, 2, 16, 2}, 4, 256}, {{18, 18, 18, 18}, 3, 100}}},
        {"recolour, selection", true, 7, {{{0, 6, 4, 6}, 3, 256}, {{4, 6, 12, 6}, 7, 256}, {{12, 6, 16, 6}, 3, 256}, {{0, 2, 16, 2}, 4, 256}, {{18, 18, 18, 18}, 3, 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveTestDesign design(1, 10, 10);
        CTavelDoc& doc = design.Document();
        PutLine(doc, 0, 3, 8, 3, 3);
        PutLine(doc, 0, 1, 8, 1, 4);
        PutBead(doc, 9, 9, 3);
        // Cells 2 to 5 inclusive span x 2 to 6, which is 4 to 12 in half cells. The line from 0 to
        // 16 is therefore cut at 4 and 12, while the bead at (9, 9) lies outside and keeps colour
        // 3.
        if (c.selection)
            GetActiveAreaSelection().SetRectangle(2, 2, 5, 5, FALSE);
        // Filling the design may already have marked it as changed. Resetting the mark here ties
        // the later IsChanged check to the replacement alone.
        doc.SetChanged(FALSE);
        ReplaceLineColour(3, c.newColour);
        std::vector<LineView> got = LineViews(doc);
        std::vector<LineView> expected = c.expected;
        // Ordering by ends alone is enough because no two lines of a case share the same ends.
        auto byEnds = [](const LineView& a, const LineView& b) { return a.ends < b.ends; };
        std::sort(got.begin(), got.end(), byEnds);
        std::sort(expected.begin(), expected.end(), byEnds);
        EXPECT_EQ(got, expected);
        EXPECT_TRUE(doc.IsChanged());
        // The bead keeps its flag through a recolouring.
        for (int i = 0; i < doc.GetLineCount(); i++) {
            if (LineAt(doc, i).IsZeroLength()) {
                EXPECT_TRUE(LineAt(doc, i).HasBeadFlag());
            }
        }
        GetActiveAreaSelection().Clear();
    }
}

TEST_F(LineColoursTest, RemapByTableWithAndWithoutSelection)
{
    int table[256];
    // The table is indexed by the old colour and holds the new one. Starting from the identity
    // keeps every colour that is not overridden below.
    std::iota(table, table + 256, 0);
    // Colours 1 and 2 swap, so each line must be mapped exactly once: replacing 1 by 2 and then 2
    // by 1 would leave both lines in colour 1.
    table[1] = 2;
    table[2] = 1;
    table[3] = 0;
    {
        ActiveTestDesign design(1, 10, 10);
        PutLine(design.Document(), 0, 1, 8, 1, 1);
        PutLine(design.Document(), 0, 2, 8, 2, 2);
        // A null selection means the whole design.
        RemapLineColours(table, nullptr);
        EXPECT_EQ(LineViews(design.Document()),
                  (std::vector<LineView>{{{0, 2, 16, 2}, 2, 256}, {{0, 4, 16, 4}, 1, 256}}));
    }
    ActiveTestDesign design(1, 10, 10);
    CTavelDoc& doc = design.Document();
    doc.SetLastColourIndex(3);
    PutLine(doc, 0, 3, 8, 3, 1);
    // Colour 3 maps to 0, which removes. This line lies wholly inside the selection and
    // disappears; the next one, at row 8, is outside and stays as {0, 16, 2, 16}.
    PutLine(doc, 3, 4, 4, 4, 3);
    PutLine(doc, 0, 8, 1, 8, 3);
    // A colour beyond the palette's last one is kept as it is.
    PutLine(doc, 0, 9, 1, 9, 9);
    CAreaSelection selection;
    selection.SetRectangle(2, 2, 5, 5, FALSE);
    RemapLineColours(table, &selection);
    std::vector<LineView> got = LineViews(doc);
    std::sort(got.begin(), got.end(), [](const LineView& a, const LineView& b) { return a.ends < b.ends; });
    EXPECT_EQ(got, (std::vector<LineView>{{{0, 6, 4, 6}, 1, 256},
                                          {{0, 16, 2, 16}, 3, 256},
                                          {{0, 18, 2, 18}, 9, 256},
                                          {{4, 6, 12, 6}, 2, 256},
                                          {{12, 6, 16, 6}, 1, 256}}));
}

TEST_F(LineColoursTest, SpecialtyStitchesAndLineObjectsFollowTheSelection)
{
    ActiveTestDesign design(1, 10, 10);
    CTavelDoc& doc = design.Document();
    // The placed stitches receive a raw pointer, so the test keeps the definition alive while they
    // are in use.
    std::unique_ptr<CStitchDefinition> cross = Cross();
    doc.AppendSpecialtyStitch(CPlacedStitch(1, 1, 3, cross.get()), FALSE);
    doc.AppendSpecialtyStitch(CPlacedStitch(6, 6, 3, cross.get()), FALSE);
    doc.AppendSpecialtyStitch(CPlacedStitch(7, 7, 4, cross.get()), FALSE);
    doc.AddLineObject(CLineObject(1, 1, 3, 0));
    doc.AddLineObject(CLineObject(6, 6, 3, 0));

    // Only the items at (6, 6) and (7, 7) are inside. Replacing 3 by 0 removes the stitch at (6,
    // 6), and replacing 3 by 8 recolours the object there; the colour 3 items at (1, 1) stay.
    GetActiveAreaSelection().SetRectangle(5, 5, 9, 9, FALSE);
    ReplaceSpecialtyStitchColour(3, 0);
    ReplaceLineObjectColour(3, 8);
    EXPECT_EQ(StitchColours(doc), (std::vector<int>{3, 4}));
    EXPECT_EQ(ObjectColours(doc), (std::vector<int>{3, 8}));

    int table[256];
    std::iota(table, table + 256, 0);
    table[3] = 5;
    table[4] = 6;
    table[8] = 9;
    // Inside the selection, the stitch of colour 4 becomes 6 and the object of colour 8 becomes 9.
    // Colour 3 at (1, 1) is untouched although the table maps it to 5.
    RemapSpecialtyStitchColours(table, &GetActiveAreaSelection());
    RemapLineObjectColours(table, &GetActiveAreaSelection());
    EXPECT_EQ(StitchColours(doc), (std::vector<int>{3, 6}));
    EXPECT_EQ(ObjectColours(doc), (std::vector<int>{3, 9}));
    // Without a selection the items at (1, 1) follow too, 3 becoming 5. The earlier results 6 and
    // 9 map to themselves, so a second pass leaves them alone.
    RemapSpecialtyStitchColours(table, nullptr);
    RemapLineObjectColours(table, nullptr);
    EXPECT_EQ(StitchColours(doc), (std::vector<int>{5, 6}));
    EXPECT_EQ(ObjectColours(doc), (std::vector<int>{5, 9}));

    GetActiveAreaSelection().Clear();
    // With the selection cleared, the object at (1, 1) can be reached, and the new colour 0
    // removes it.
    ReplaceLineObjectColour(5, 0);
    EXPECT_EQ(ObjectColours(doc), (std::vector<int>{9}));
}

TEST_F(LineColoursTest, ChangeStitchesExchangesThicknessAndAsksOnceAboutThickerLines)
{
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        ActiveTestDesign design(1, 10, 10);
        CTavelDoc& doc = design.Document();
        PutLine(doc, 0, 1, 8, 1, 1, 256);
        PutLine(doc, 0, 2, 8, 2, 1, 512);
        // Two lines thicker than double, so that asking once per line would show up as two boxes.
        PutLine(doc, 0, 3, 8, 3, 1, 1024);
        PutLine(doc, 0, 4, 8, 4, 1, 1024);
        // French knots keep their size in the width word and are changed
        // like lines: a normal one becomes 512, a large one 256.
        PutLine(doc, 3, 6, 3, 6, 1, 256);
        PutLine(doc, 5, 6, 5, 6, 1, 512);
        ExpectMessageBox box("Some of the backstitch is thicker than double,\n"
                             "do you wish it to be processed as double thickness?",
                             answer);
        // Single and double trade places, so the new width must come from the old one in a single
        // pass: 256 becomes 512 and is not turned back.
        ChangeLineStitches(CHANGE_TO_DOUBLE, CHANGE_TO_SINGLE, 0);
        ASSERT_EQ(box.Seen().size(), 1u);
        // Yes treats 1024 as double, which this call turns into 256; No leaves those lines at
        // 1024.
        const int thicker = answer == IDYES ? 256 : 1024;
        std::vector<int> widths;
        for (const LineView& v : LineViews(doc))
            widths.push_back(v.width);
        EXPECT_EQ(widths, (std::vector<int>{512, 256, thicker, thicker, 512, 256}));
    }
}

TEST_F(LineColoursTest, ChangeStitchesRemovesInsideTheDesignOrTheSelection)
{
    struct Case {
        const char* name;
        // removeKnots is a choice of its own: 1 takes the knot but leaves the bead, and 0 keeps
        // both even when single lines are removed.
        int singleTo, doubleTo, removeKnots;
        bool selection;
        std::vector<Quad> expected;
    };
    // Lines: single (0,1)-(8,1), double (0,2)-(8,2), double (8,5)-(12,5)
    // leaving the design, a knot at (3,3) and a bead at (4,4). Every piece
    // put back stays split where it crossed the border.
    const std::vector<Case> cases = {
        {"double removed", CHANGE_TO_SINGLE, CHANGE_REMOVE, 0, false,
         {{0, 2, 16, 2}, {20, 10, 24, 10}, {6, 6, 6, 6}, {8, 8, 8, 8}}},
        // Knots follow their own choice, not the single line's.
        {"single removed", CHANGE_REMOVE, CHANGE_TO_DOUBLE, 0, false,
         {{0, 4, 16, 4}, {16, 10, 20, 10}, {20, 10, 24, 10}, {6, 6, 6, 6}, {8, 8, 8, 8}}},
        {"knots removed", CHANGE_TO_SINGLE, CHANGE_TO_DOUBLE, 1, false,
         {{0, 2, 16, 2}, {0, 4, 16, 4}, {16, 10, 20, 10}, {20, 10, 24, 10}, {8, 8, 8, 8}}},
        {"double removed in selection", CHANGE_TO_SINGLE, CHANGE_REMOVE, 0, true,
         {{0, 2, 4, 2}, {4, 2, 12, 2}, {12, 2, 16, 2}, {0, 4, 4, 4}, {12, 4, 16, 4}, {16, 10, 24, 10},
          {6, 6, 6, 6}, {8, 8, 8, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActiveTestDesign design(1, 10, 10);
        CTavelDoc& doc = design.Document();
        PutLine(doc, 0, 1, 8, 1, 1, 256);
        PutLine(doc, 0, 2, 8, 2, 1, 512);
        // The design is 10 cells wide, so its border is at half cell 20 and this line splits into
        // 16 to 20 and 20 to 24. Removing doubles takes only the first piece.
        PutLine(doc, 8, 5, 12, 5, 1, 512);
        PutLine(doc, 3, 3, 3, 3, 1, 100);
        PutBead(doc, 4, 4, 1);
        // The selection's edges at half cells 4 and 12 now do the cutting instead of the border.
        // The unchanged single line ends up in three pieces, and the line leaving the design stays
        // whole as {16, 10, 24, 10}.
        if (c.selection)
            GetActiveAreaSelection().SetRectangle(2, 0, 5, 3, FALSE);
        ChangeLineStitches(c.singleTo, c.doubleTo, c.removeKnots);
        std::vector<Quad> got = HalfLines(doc);
        std::vector<Quad> expected = c.expected;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected);
        GetActiveAreaSelection().Clear();
    }
}

TEST_F(LineColoursTest, LinesExtent)
{
    int l = -9, t = -9, r = -9, b = -9;
    {
        ActiveTestDesign design(1, 10, 10);
        EXPECT_FALSE(GetLinesExtent(&l, &t, &r, &b));
        PutLine(design.Document(), 2.5, 3.0, 6.0, 3.0, 1);
        ASSERT_TRUE(GetLinesExtent(&l, &t, &r, &b));
        // Left and top are the cells where the line begins, right and bottom the last cells before
        // its far edge: x 2.5 to 6 gives 2 and 5. A horizontal line at y 3 gives top 3 and bottom
        // 2, so bottom can be less than top.
        EXPECT_EQ((Quad{l, t, r, b}), (Quad{2, 3, 5, 2}));
    }
    // Blackwork designs count the lines of hidden layers too.
    for (int type : {1, kBlackworkDesign}) {
        ActiveTestDesign design(type, 10, 10);
        CLineSegment parked;
        parked.SetStart(CDoublePoint(1, 1));
        parked.SetEnd(CDoublePoint(4, 7));
        design.Document().AddParkedLine(parked);
        // The design has no visible line, so type 1 reports no extent. The outputs are compared
        // only when the call succeeds.
        EXPECT_EQ(GetLinesExtent(&l, &t, &r, &b) != FALSE, type == kBlackworkDesign);
        if (type == kBlackworkDesign) {
            EXPECT_EQ((Quad{l, t, r, b}), (Quad{1, 1, 3, 6}));
        }
    }
}

TEST_F(LineColoursTest, DrawAllLinesLeavesFixedLayerLinesParked)
{
    ActiveTestDesign design(1, 10, 10);
    CTavelDoc& doc = design.Document();
    CLineSegment fixed;
    fixed.SetStart(CDoublePoint(1, 1));
    fixed.SetEnd(CDoublePoint(4, 1));
    fixed.SetLayer(2);
    // The layer must be fixed before the drawing for its parked line to stay behind.
    doc.GetLayerState().SetLayerFixed(2, TRUE);
    doc.AddParkedLine(fixed);
    PutLine(doc, 0, 3, 8, 3, 1);
    // Both counts must still be 1 afterwards: the parked line is neither brought back among the
    // visible lines nor lost.
    DrawAllLines(FALSE);
    EXPECT_EQ(doc.GetLineCount(), 1);
    EXPECT_EQ(doc.GetParkedLineCount(), 1);
}
