// The pattern fill on a working design: tiles cut to the area quarter by
// quarter, tile lines clipped to the area, the area recorded with an
// identifier that the fill's lines carry, and the invalid-grid message.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "palette/palette_bar_colours.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class PatternFillTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document.AllocateGrid(8, 3);
        for (int y = 0; y < 3; y++)
            for (int x = 0; x < 8; x++)
                document.SetCellAt(x, y, CCell(2));
    }
    // A pattern in the document's own colours, so that adopting the
    // active palette keeps its numbers.
    void UsePattern(int width, int height, const std::vector<std::pair<int, int>>& cellsOfColour1)
    {
        CDesign* pattern = document.Clone();
        pattern->AllocateGrid(width, height);
        for (auto [x, y] : cellsOfColour1)
            pattern->SetCellAt(x, y, CCell(1));
        style.SetPattern(pattern);
        delete pattern;
        style.GetSettings().usePattern = 1;
    }
    // A pattern of empty cells with one line, half cells a to b.
    void UseLinePattern(int width, int height, CShortPoint a, CShortPoint b)
    {
        CDesign* pattern = document.Clone();
        pattern->AllocateGrid(width, height);
        pattern->AddLine(CLineSegment(a, b, 1, FALSE));
        style.SetPattern(pattern);
        delete pattern;
        style.GetSettings().usePattern = 1;
    }
    void FillRectangle(int x0, int y0, int x1, int y1, BOOL erase = FALSE)
    {
        CFillArea area;
        area.AddRectangle(CShortPoint((short)x0, (short)y0), CShortPoint((short)x1, (short)y1));
        area.ScanOutline();
        style.Apply(&area, erase, FALSE);
    }
    std::vector<int> Row(int y)
    {
        std::vector<int> colours;
        for (int x = 0; x < document.GetWidth(); x++)
            colours.push_back(document.GetCellAt(x, y)->GetTopLeft());
        return colours;
    }
    CTavelDoc document{1, TRUE};
    CActiveDocumentScope active{&document};
    CFillStyle style;
};

TEST_F(PatternFillTest, TilesReplaceTheQuartersInsideTheAreaOnly)
{
    // A 2 x 1 tile: colour 1, then an empty cell, which clears the
    // design's cell inside the area.
    UsePattern(2, 1, {{0, 0}});
    FillRectangle(1, 1, 5, 1);
    EXPECT_EQ(Row(0), std::vector<int>({2, 2, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(Row(1), std::vector<int>({2, 0, 1, 0, 1, 0, 2, 2}));
    EXPECT_EQ(Row(2), std::vector<int>({2, 2, 2, 2, 2, 2, 2, 2}));
    // One area recorded, identifier 1, holding only its own cells.
    CFillAreaList& list = document.GetFillAreas();
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetId(), 1);
    EXPECT_EQ(list.GetNextId(), 1);
    EXPECT_EQ(list.FindTopmostId(3, 1), 1);
    EXPECT_EQ(list.FindTopmostId(6, 1), -1);
    EXPECT_EQ(list.GetAt(0)->GetWidth(), 10);
}

TEST_F(PatternFillTest, ATileIsPlacedColumnsAcrossAndRowsDown)
{
    // A 2 x 2 tile with colour 1 in its top-right cell only, from the grid
    // origin (0, 0): row 0 takes colour 1 in the odd columns, row 1 none
    // (worked by hand; a tile read transposed would colour row 1 instead).
    UsePattern(2, 2, {{1, 0}});
    FillRectangle(0, 0, 7, 1);
    EXPECT_EQ(Row(0), std::vector<int>({0, 1, 0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(Row(1), std::vector<int>({0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Row(2), std::vector<int>({2, 2, 2, 2, 2, 2, 2, 2}));
}

TEST_F(PatternFillTest, TileLinesAreCutAtTheAreasEdgeAndCarryItsIdentifier)
{
    // A 4 x 1 tile with a line along the middle of its row, half cells
    // (0, 1) to (8, 1); the area is cells 0..2 of row 0, so the line
    // keeps the samples up to the area's right edge at half cell 6.
    UseLinePattern(4, 1, CShortPoint(0, 1), CShortPoint(8, 1));
    FillRectangle(0, 0, 2, 0);
    std::vector<std::vector<int>> lines;
    CLineSegment line;
    for (int i = 0; i < document.GetLineCount(); i++) {
        document.GetLine(&line, i);
        lines.push_back({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                         line.GetStyle()});
    }
    EXPECT_EQ(lines, std::vector<std::vector<int>>({{0, 1, 6, 1, 1}}));
    // Lines made afterwards carry no area.
    EXPECT_EQ(CLineSegment().GetStyle(), 0);
}

// The fill's lines as half-cell ends and style, in list order, from index
// from on.
std::vector<std::vector<int>> HalfCellLinesFrom(CTavelDoc& document, int from)
{
    std::vector<std::vector<int>> lines;
    CLineSegment line;
    for (int i = from; i < document.GetLineCount(); i++) {
        document.GetLine(&line, i);
        lines.push_back({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                         line.GetStyle()});
    }
    return lines;
}

TEST_F(PatternFillTest, TileLinesJoiningExistingLinesAreCutBackToThemInTheirOrder)
{
    // A 4 x 1 tile whose line runs along the middle of its row; the area
    // is cells 0..3 by rows 0..2, so each row gets the piece from x = 0 to
    // x = 4 (cells) before trimming.
    UseLinePattern(4, 1, CShortPoint(0, 1), CShortPoint(8, 1));
    const std::vector<std::vector<int>> existing = {
        {2, 0, 2, 2},   // x = 1, rows 0..1: the first row's piece starts here
        {6, 0, 6, 4},   // x = 3, rows 0..2: the first two pieces end here
        {6, 0, 6, 4},   // the same line again changes nothing
        {0, 3, 7, 3},   // along the second row's piece once it is cut back
        {4, -2, 4, 2},  // x = 2 from above the area: as near as the end
        {14, 0, 14, 4}, // beyond the area
    };
    for (const std::vector<int>& l : existing)
        document.AddLine(CLineSegment(CShortPoint((short)l[0], (short)l[1]), CShortPoint((short)l[2], (short)l[3]),
                                      1, FALSE));
    CFillArea area;
    area.AddRectangle(CShortPoint(0, 0), CShortPoint(3, 2));
    area.ScanOutline();
    style.Apply(&area, FALSE, TRUE);
    // Row 0, (0, 0.5)-(4, 0.5): x = 1 moves the start (nearer), x = 3 the
    // end, the copy finds the end there already, and x = 2, as near to
    // both, moves the end: (1, 0.5)-(2, 0.5). Row 1: cut at x = 3, it
    // then lies wholly on the horizontal line and is dropped; before that
    // cut its end at x = 4 was not on it. Row 2 crosses nothing and stays
    // whole.
    EXPECT_EQ(HalfCellLinesFrom(document, (int)existing.size()),
              std::vector<std::vector<int>>({{2, 1, 4, 1, 1}, {0, 5, 8, 5, 1}}));
}

TEST_F(PatternFillTest, KnotsAndBeadsDoNotCutTheLinesOfAFillThatJoinsLines)
{
    // A 3 x 3 tile with a diagonal; the area is three quarters of a cell
    // round half cell (2, 2), so the diagonal keeps the half-cell step
    // (1, 1)-(1.5, 1.5), shorter than three quarters of a cell.
    UseLinePattern(3, 3, CShortPoint(0, 0), CShortPoint(6, 6));
    // A knot beside the step's end and a bead at the far side of the
    // design: points, not lines the step could cross.
    document.AddLine(CLineSegment(CShortPoint(4, 4), CShortPoint(4, 4), 1, FALSE));
    CLineSegment bead(CShortPoint(15, 5), CShortPoint(15, 5), 1, FALSE);
    bead.SetBeadFlag(TRUE);
    document.AddLine(bead);
    CFillArea area;
    for (auto [hx, hy] : {std::pair(2, 2), std::pair(1, 2), std::pair(2, 1)})
        area.SetHalfCell(hx, hy);
    style.Apply(&area, FALSE, TRUE);
    EXPECT_EQ(HalfCellLinesFrom(document, 2), std::vector<std::vector<int>>({{2, 2, 3, 3, 1}}));
}

TEST_F(PatternFillTest, TileLinesOfOneInsideSampleGoUnlessTheyArePoints)
{
    // Area: cells 0..1 of row 0, half cells 0..3 by 0..1. A 4 x 1 tile
    // holds a line that only touches the area at its end, half cell
    // (4, 1), and a knot at (2, 1) inside.
    CDesign* pattern = document.Clone();
    pattern->AllocateGrid(4, 1);
    pattern->AddLine(CLineSegment(CShortPoint(4, 1), CShortPoint(8, 1), 1, FALSE));
    pattern->AddLine(CLineSegment(CShortPoint(2, 1), CShortPoint(2, 1), 1, FALSE));
    style.SetPattern(pattern);
    delete pattern;
    style.GetSettings().usePattern = 1;
    FillRectangle(0, 0, 1, 0);
    EXPECT_EQ(HalfCellLinesFrom(document, 0), std::vector<std::vector<int>>({{2, 1, 2, 1, 1}}));
}

TEST_F(PatternFillTest, AKnittingDesignKnitsAOneColourPatternInTheCurrentYarn)
{
    document.SetDesignType(DESIGN_KNITTING);
    const int yarn = GetCurrentThreadColour();
    SetCurrentThreadColour(3);
    // Colour 1, then an empty cell, which takes the background: 0 in a
    // plain knitting design, the garment's colour 5 in a garment piece.
    UsePattern(2, 1, {{0, 0}});
    FillRectangle(0, 0, 3, 0);
    EXPECT_EQ(Row(0), std::vector<int>({3, 0, 3, 0, 2, 2, 2, 2}));
    CTavelDoc garment{1, TRUE};
    document.SetGarmentPieceOwner(&garment);
    document.SetPieceBackgroundColour(5);
    FillRectangle(0, 1, 3, 1);
    document.DetachFromGarmentPiece();
    SetCurrentThreadColour(yarn);
    EXPECT_EQ(Row(1), std::vector<int>({3, 5, 3, 5, 2, 2, 2, 2}));
}

TEST_F(PatternFillTest, EraseRecordsNothing)
{
    UsePattern(2, 1, {{0, 0}});
    FillRectangle(0, 0, 1, 0, TRUE);
    EXPECT_EQ(Row(0), std::vector<int>({0, 0, 2, 2, 2, 2, 2, 2}));
    EXPECT_EQ(document.GetFillAreas().GetCount(), 0);
    EXPECT_EQ(document.GetFillAreas().GetNextId(), 0);
}

TEST_F(PatternFillTest, AGridOfNoStepsSaysSoAndDrawsNoTiles)
{
    UsePattern(2, 1, {{0, 0}});
    style.GetSettings().style = REPEAT_MANUAL_GRID;
    ExpectMessageBox expect("Invalid repeat pattern - a line will be generated\nThe repeat pattern must generate a "
                            "grid.\nPlease adjust the settings using the Fill Style",
                            IDOK);
    FillRectangle(0, 0, 3, 0);
    EXPECT_EQ(Row(0), std::vector<int>({2, 2, 2, 2, 2, 2, 2, 2}));
}

// A fill into a design that is not the active one (a text effect's
// layout): a plain fill and an erase reach every quarter of the area,
// the area's last cell included, and nothing outside it.
TEST_F(PatternFillTest, APlainFillIntoAnotherDesignCoversTheWholeAreaOnly)
{
    const int thread = GetCurrentThreadColour();
    SetCurrentThreadColour(4);
    style.GetSettings().usePattern = 0;
    for (const BOOL erase : {FALSE, TRUE}) {
        CDesign target;
        target.AllocateGrid(6, 2);
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 6; x++)
                target.SetCellAt(x, y, CCell(2));
        // Cells 1..7 of row 1: the area runs past the design's right edge.
        CFillArea area;
        area.AddRectangle(CShortPoint(1, 1), CShortPoint(7, 1));
        area.ScanOutline();
        style.ApplyTo(&target, &area, erase);
        const int inside = erase ? 0 : 4;
        for (int x = 0; x < 6; x++) {
            EXPECT_TRUE(target.GetCellAt(x, 0)->IsAll(2)) << x;
            EXPECT_TRUE(target.GetCellAt(x, 1)->IsAll(x == 0 ? 2 : inside)) << x << " erase " << erase;
        }
    }
    SetCurrentThreadColour(thread);
    EXPECT_TRUE(document.GetCellAt(3, 1)->IsAll(2)) << "the active design is left alone";
}

} // namespace
