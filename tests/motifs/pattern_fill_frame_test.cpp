// Pattern fills in the running program: a filled rectangle dragged with
// the mouse lays the tiles of the current fill style, records its area in
// one undo step, survives saving and reopening, and a later line-bounded
// fill over it asks whether to replace it.
#include "tools/frame_tool_fixture.h"

#include "document/open_any_file.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "motifs/fill_area.h"
#include "motifs/fill_area_list.h"
#include "motifs/fill_style.h"
#include "support/modal_expectations.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int kFillRectangles = 4103;
constexpr int kFloodFillToLines = 4134;
constexpr int kUndo = 4144;

class PatternFillFrameTest : public FrameToolTest {
protected:
    // The current style: a 4 x 3 tile with colour 2 in its top-left cell
    // and a line across the top of its second row.
    void UseBrickPattern()
    {
        CDesign* pattern = doc->Clone();
        pattern->AllocateGrid(4, 3);
        pattern->SetCellAt(0, 0, CCell(2));
        pattern->AddLine(CLineSegment(CShortPoint(0, 2), CShortPoint(8, 2), 3, FALSE));
        GetCurrentFillStyle().SetPattern(pattern);
        delete pattern;
        GetCurrentFillStyle().GetSettings().usePattern = 1;
    }
    std::vector<std::pair<int, int>> CellsOf(CTavelDoc* document, int colour)
    {
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < document->GetHeight(); y++)
            for (int x = 0; x < document->GetWidth(); x++)
                if (*document->GetCellAt(x, y) == CCell(colour))
                    cells.push_back({x, y});
        return cells;
    }
    void TearDown() override
    {
        GetCurrentFillStyle() = CFillStyle();
        FrameToolTest::TearDown();
    }
};

TEST_F(PatternFillFrameTest, ADraggedRectangleLaysTheTilesOfTheGrid)
{
    UseBrickPattern();
    Command(kFillRectangles);
    Drag(1, 1, 9, 7);
    // Tiles start every 4 cells across and 3 down from the origin; their
    // top-left cells inside the rectangle 1..9 x 1..7 are (4, 3), (8, 3),
    // (4, 6) and (8, 6).
    EXPECT_EQ(CellsOf(doc, 2), (std::vector<std::pair<int, int>>{{4, 3}, {8, 3}, {4, 6}, {8, 6}}));
    // The tile lines run along y = 1, 4, 7 cells, cut to x 1..10.
    std::vector<std::vector<int>> lines;
    CLineSegment line;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        lines.push_back({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                         line.GetStyle()});
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::vector<int>>{{2, 2, 8, 2, 1},
                                                    {2, 8, 8, 8, 1},
                                                    {2, 14, 8, 14, 1},
                                                    {8, 2, 16, 2, 1},
                                                    {8, 8, 16, 8, 1},
                                                    {8, 14, 16, 14, 1},
                                                    {16, 2, 20, 2, 1},
                                                    {16, 8, 20, 8, 1},
                                                    {16, 14, 20, 14, 1}}));
    ASSERT_EQ(doc->GetFillAreas().GetCount(), 1);

    // Saved and reopened, the tiles and the recorded area come back.
    const std::string path = ::testing::TempDir() + "pattern_fill.wxs";
    ASSERT_TRUE(WriteDesignFile(path.c_str()));
    {
        // The saved file is the open design's: a second copy is asked for.
        ExpectMessageBox second("The file " + path + " is already open, do you wish to load a second copy?", IDYES);
        ASSERT_TRUE(OpenDesignFile(path.c_str(), 0));
    }
    CTavelDoc* reopened = GetActiveDocument();
    ASSERT_NE(reopened, doc);
    EXPECT_EQ(CellsOf(reopened, 2), CellsOf(doc, 2));
    ASSERT_EQ(reopened->GetFillAreas().GetCount(), 1);
    EXPECT_EQ(reopened->GetFillAreas().GetNextId(), 1);
    EXPECT_EQ(reopened->GetFillAreas().FindTopmostId(9, 7), 1);
    EXPECT_EQ(reopened->GetFillAreas().FindTopmostId(10, 7), -1);
    EXPECT_TRUE(reopened->GetFillAreas().GetAt(0)->GetFillStyle()->HasPattern());
}

TEST_F(PatternFillFrameTest, OneUndoStepTakesTheFillAndItsRecordAway)
{
    UseBrickPattern();
    Command(kFillRectangles);
    Drag(1, 1, 9, 7);
    ASSERT_FALSE(CellsOf(doc, 2).empty());
    Command(kUndo);
    EXPECT_TRUE(CellsOf(doc, 2).empty());
    EXPECT_EQ(doc->GetLineCount(), 0);
    EXPECT_EQ(doc->GetFillAreas().GetCount(), 0);
}

TEST_F(PatternFillFrameTest, FillingOverAPatternAsksWhetherToReplaceIt)
{
    UseBrickPattern();
    Command(kFillRectangles);
    Drag(1, 1, 9, 7);
    const int before = doc->GetLineCount();
    // Cancel leaves everything as it was.
    Command(kFloodFillToLines);
    {
        ExpectMessageBox box("Do you wish to replace the existing pattern?", IDCANCEL);
        Click(2, 2);
    }
    EXPECT_EQ(doc->GetLineCount(), before);
    EXPECT_EQ(doc->GetFillAreas().GetCount(), 1);
    // Yes removes the old pattern's lines before the new fill lays its own.
    {
        ExpectMessageBox box("Do you wish to replace the existing pattern?", IDYES);
        Click(2, 2);
    }
    CLineSegment line;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        EXPECT_NE(line.GetStyle(), 1) << i;
    }
    EXPECT_EQ(doc->GetFillAreas().GetCount(), 2);
}

TEST_F(PatternFillFrameTest, ChangeLayerOfFillMovesTheLinesOfTheFillUnderThePointer)
{
    UseBrickPattern();
    Command(kFillRectangles);
    Drag(1, 1, 9, 7);
    // A line of the user's own, not laid by the fill, stays where it is.
    doc->AddLine(CLineSegment(CShortPoint(2, 20), CShortPoint(10, 20), 1, TRUE));
    doc->GetLayerState().ShowLayer(5, FALSE);
    Command(4502);
    ASSERT_EQ(GetCurrentToolId(), 155);
    // Outside every fill area nothing moves.
    Click(14, 14);
    CLineSegment line;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        EXPECT_NE(line.GetLayer(), 5);
    }
    Click(5, 5);
    int moved = 0;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        EXPECT_EQ(line.GetLayer() == 5, line.GetStyle() == 1) << i;
        moved += line.GetLayer() == 5;
    }
    EXPECT_EQ(moved, 9);
    // One undo step puts them back on their layer.
    Command(kUndo);
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        EXPECT_NE(line.GetLayer(), 5);
    }
}

} // namespace
