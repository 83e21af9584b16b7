// The pattern fill on a working design: tiles cut to the area quarter by
// quarter, tile lines clipped to the area, the area recorded with an
// identifier that the fill's lines carry, and the invalid-grid message.
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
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

TEST_F(PatternFillTest, TileLinesAreCutAtTheAreasEdgeAndCarryItsIdentifier)
{
    // A 4 x 1 tile with a line along the middle of its row, half cells
    // (0, 1) to (8, 1); the area is cells 0..2 of row 0, so the line
    // keeps the samples up to the area's right edge at half cell 6.
    CDesign* pattern = document.Clone();
    pattern->AllocateGrid(4, 1);
    pattern->AddLine(CLineSegment(CShortPoint(0, 1), CShortPoint(8, 1), 1, FALSE));
    style.SetPattern(pattern);
    delete pattern;
    style.GetSettings().usePattern = 1;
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

} // namespace
