/*
 * Checks what the program reads from the design under a mouse pixel: the stitch tool to pick, the
 * colour there, and the area selection made from two pixels. The fixture shows a 10 x 10 design in
 * an active view and swaps the tool button handler for one that records commands, so a pick is
 * seen as a number in a list. Document, view, handler and selection are shared globals, set before
 * each test and put back after it.
 */
#include "document/active_area_selection.h"
#include "document/active_picking.h"

#include "chart/cell.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "shell/current_tool_button.h"
#include "tools/area_selection.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Global because the handler is a plain function with no object to hold its results.
std::vector<int> g_picked;

void RecordPick(int command, BOOL)
{
    g_picked.push_back(command);
}

// Cells of 10 x 10 pixels from (0, 0).
class ActivePickingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_document.AllocateGrid(10, 10);
        SetActiveDocument(&m_document);
        SetActiveView(&m_view);
        m_view.SetCellWidth(10);
        m_view.SetCellHeight(10);
        m_view.SetFirstColumn(0);
        m_view.SetFirstRow(0);
        // The old handler is kept so that TearDown can restore it; otherwise later picks elsewhere
        // would still land in this list.
        m_previous = SetCurrentToolButtonHandler(RecordPick);
        g_picked.clear();
        GetActiveAreaSelection().Clear();
    }
    void TearDown() override
    {
        SetCurrentToolButtonHandler(m_previous);
        GetActiveAreaSelection().Clear();
        SetActiveView(nullptr);
        SetActiveDocument(nullptr);
    }
    // The tool picked at the top-left quarter of cell (1, 1), or 0.
    int PickAt(const CCell& cell, int px = 12, int py = 12)
    {
        // Pixel (12, 12) is 2 pixels into cell (1, 1) both ways, hence its top-left quarter.
        m_document.SetCellAt(1, 1, cell);
        g_picked.clear();
        PickStitchToolAt(px, py);
        return g_picked.empty() ? 0 : g_picked.back();
    }

    CTavelDoc m_document;
    CTavelView m_view;
    CurrentToolButtonHandler m_previous = nullptr;
};

TEST_F(ActivePickingTest, PickingTheToolByTheQuartersOfTheColourUnderThePixel)
{
    // The three cells with one empty quarter each pick a different command, so it matters which
    // quarter is missing and not just how many are set.
    const struct {
        CCell cell;
        int command;
    } cases[] = {
        {CCell(4), 4389},
        {CCell(4, 4, 4, 0), 4395},
        {CCell(4, 4, 0, 4), 4396},
        {CCell(4, 0, 4, 4), 4398},
        {CCell(4, 0, 0, 4), 4408},
        {CCell(4, 0, 0, 0), 4401},
        {CCell(4, 4, 0, 0), 0},  // two quarters on one side: no tool
        {CCell(), 0},
        // Empty under the pixel: the first set quarter's colour decides.
        {CCell(0, 6, 6, 0), 4407},
        {CCell(0, 0, 0, 6), 4400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PickAt(c.cell), c.command) << (int)c.cell.GetTopLeft() << (int)c.cell.GetTopRight()
                                             << (int)c.cell.GetBottomLeft() << (int)c.cell.GetBottomRight();
}

TEST_F(ActivePickingTest, StitchRecordsPickThePartTools)
{
    CStitchCell record;
    record.SetPart5(CCell(3));
    m_document.SetStitchCellAt(1, 1, record);
    g_picked.clear();
    // Both pixels are in the cell that has the record, but only the one in its right half picks a
    // tool, so the part under the pixel decides.
    PickStitchToolAt(17, 12);
    EXPECT_EQ(g_picked, std::vector<int>{4414});
    g_picked.clear();
    PickStitchToolAt(12, 12);
    EXPECT_TRUE(g_picked.empty());
}

// Offsets 1 and 8 within the cell reach each quarter in turn. An empty cell and a pixel beyond the
// last column, 500 being column 50 of 10, both give 0.
TEST_F(ActivePickingTest, ColourUnderThePixel)
{
    m_document.SetCellAt(2, 3, CCell(1, 2, 3, 4));
    EXPECT_EQ(GetActiveDesignColourAt(21, 31), 1);
    EXPECT_EQ(GetActiveDesignColourAt(28, 31), 2);
    EXPECT_EQ(GetActiveDesignColourAt(21, 38), 3);
    EXPECT_EQ(GetActiveDesignColourAt(28, 38), 4);
    m_document.SetCellAt(2, 3, CCell(9));
    EXPECT_EQ(GetActiveDesignColourAt(28, 38), 9);
    EXPECT_EQ(GetActiveDesignColourAt(55, 55), 0);
    EXPECT_EQ(GetActiveDesignColourAt(500, 5), 0);
}

TEST_F(ActivePickingTest, AreaSelectionCommands)
{
    // Reset first so that the later check shows the selection itself marks the document changed.
    m_document.SetChanged(FALSE);
    // Pixels (35, 25) and (12, 48): cells (1, 2) to (3, 4), outside them.
    SetActiveAreaSelection(35, 25, 12, 48, FALSE);
    // A reference to the one shared selection, so each check below sees what the last command did.
    // The corners arrive in mixed order and are sorted per axis: columns 3 and 1, rows 2 and 4.
    // The final FALSE yields an inverted selection, so (2, 3) is out and (0, 0) is in.
    CAreaSelection& selection = GetActiveAreaSelection();
    EXPECT_TRUE(selection.IsActive());
    EXPECT_TRUE(selection.IsInverted());
    EXPECT_FALSE(selection.ContainsCell(2, 3));
    EXPECT_TRUE(selection.ContainsCell(0, 0));
    EXPECT_TRUE(m_document.IsChanged());
    ToggleActiveAreaSelection();
    EXPECT_FALSE(selection.IsActive());
    ToggleActiveAreaSelection();
    EXPECT_TRUE(selection.IsActive());
    ClearActiveAreaSelection();
    EXPECT_FALSE(selection.IsActive());
}

} // namespace
