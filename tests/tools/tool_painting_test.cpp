// The cell tools driven through the view's mouse: full, half and quarter
// stitches, the right button, brushes, the area selection and the undo
// steps of a stroke.
#include "tool_view_fixture.h"

#include "chart/cell.h"
#include "lines/line_object.h"
#include "tools/auto_repeat_settings.h"

TEST_F(ToolViewTest, FullStitchDragPaintsTheCellsUnderItAndOnlyThose)
{
    // One cell to the right, then a fast diagonal move of six columns and
    // four rows in one message: the view breaks it into one event per
    // column, the row of each interpolated with integer division.
    mouse.Drag({Inside(2, 2), Inside(3, 2), Inside(9, 6)});
    const Cells expected = {{2, 2}, {3, 2}, {4, 2}, {5, 3}, {6, 4}, {7, 4}, {8, 5}, {9, 6}};
    EXPECT_EQ(StitchedCells(), expected);
    for (const CPoint& p : expected)
        EXPECT_EQ(Cell(p.x, p.y), CCell(1)) << p.x << "," << p.y;
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_TRUE(doc->IsChanged());
}

TEST_F(ToolViewTest, SteepDragIsBrokenUpAlongTheRows)
{
    mouse.Drag({Inside(10, 20), Inside(12, 14)});
    // Rows 14..20 from (12, 14): column 12 + (k * -2) / 6.
    const Cells expected = {{12, 14}, {12, 15}, {12, 16}, {11, 17}, {11, 18}, {11, 19}, {10, 20}};
    EXPECT_EQ(StitchedCells(), expected);
}

TEST_F(ToolViewTest, RightDragDeletesCellsAndTheLineObjectsThere)
{
    for (int x = 2; x <= 6; x++)
        doc->SetCellAt(x, 4, CCell(2));
    doc->AddLineObject(CLineObject(4, 4, 3, 0));
    mouse.Drag({Inside(3, 4), Inside(5, 4)}, ViewMouse::RIGHT);
    EXPECT_EQ(StitchedCells(), (Cells{{2, 4}, {6, 4}}));
    EXPECT_EQ(doc->GetLineObjectCount(), 0);
    ASSERT_FALSE(UndoRecords().empty());
    for (const UndoRecord& r : UndoRecords()) {
        EXPECT_EQ(r.name, "delete block stitch");
        EXPECT_FALSE(r.force);
    }
}

TEST_F(ToolViewTest, QuarterMaskCommandsPaintTheirQuarters)
{
    struct Case {
        int command;
        CCell expected; // top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {4401, CCell(1, 0, 0, 0)}, {4402, CCell(0, 1, 0, 0)}, {4400, CCell(0, 0, 0, 1)}, {4406, CCell(0, 0, 1, 0)},
        {4399, CCell(1, 1, 0, 0)}, {4403, CCell(0, 1, 0, 1)}, {4404, CCell(0, 0, 1, 1)}, {4405, CCell(1, 0, 1, 0)},
        {4407, CCell(0, 1, 1, 0)}, {4408, CCell(1, 0, 0, 1)}, {4395, CCell(1, 1, 1, 0)}, {4396, CCell(1, 1, 0, 1)},
        {4397, CCell(0, 1, 1, 1)}, {4398, CCell(1, 0, 1, 1)}, {4233, CCell(1)},
    };
    int column = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(SelectStitchCommand(c.command, TRUE));
        EXPECT_EQ(GetCurrentToolId(), 0);
        mouse.Click(Inside(column, 1).x, Inside(column, 1).y);
        EXPECT_EQ(Cell(column, 1), c.expected) << c.command;
        column++;
    }
}

TEST_F(ToolViewTest, QuarterAndThreeQuarterToolsPaintTheQuarterUnderThePointer)
{
    SelectStitchCommand(4137, TRUE); // Quarter Stitches
    EXPECT_EQ(GetCurrentToolId(), 30);
    mouse.Click(Px(3) + 15, Px(2) + 4); // top-right quarter
    mouse.Click(Px(4) + 4, Px(2) + 15); // bottom-left quarter
    EXPECT_EQ(Cell(3, 2), CCell(0, 1, 0, 0));
    EXPECT_EQ(Cell(4, 2), CCell(0, 0, 1, 0));
    SelectStitchCommand(4439, TRUE); // Three Quarter Stitches (spray)
    EXPECT_EQ(GetCurrentToolId(), 31);
    mouse.Click(Px(6) + 15, Px(2) + 15); // bottom-right: all but top-left
    EXPECT_EQ(Cell(6, 2), CCell(0, 1, 1, 1));
    mouse.Click(Px(6) + 15, Px(2) + 15, ViewMouse::RIGHT);
    EXPECT_EQ(Cell(6, 2), CCell());
}

TEST_F(ToolViewTest, BrushSizePaintsASquareCentredOnTheCell)
{
    SetSprayBrushSize(3);
    mouse.Click(Inside(5, 5).x, Inside(5, 5).y);
    Cells expected;
    for (int y = 4; y <= 6; y++)
        for (int x = 4; x <= 6; x++)
            expected.emplace_back(x, y);
    EXPECT_EQ(StitchedCells(), expected);
    // Size 2 reaches one cell up and left only; at the corner it is cut.
    SetSprayBrushSize(2);
    mouse.Click(Inside(0, 0).x, Inside(0, 0).y, ViewMouse::RIGHT);
    EXPECT_EQ(Cell(0, 0), CCell());
    mouse.Click(Inside(5, 5).x, Inside(5, 5).y, ViewMouse::RIGHT);
    EXPECT_EQ(StitchedCells(), (Cells{{6, 4}, {6, 5}, {4, 6}, {5, 6}, {6, 6}}));
}

TEST_F(ToolViewTest, EachStrokeIsOneUndoStepNamedBeforeItsChange)
{
    // The recorder sees whether the cell under the pointer was already
    // painted when the step was named.
    static CTavelDoc* s_doc;
    static std::vector<bool> s_paintedWhenNamed;
    s_doc = doc;
    s_paintedWhenNamed.clear();
    SetUndoStepRecorder([](const char* name, BOOL force) {
        RecordUndoForTest(name, force);
        s_paintedWhenNamed.push_back(s_doc->IsChanged() != 0);
    });
    mouse.Drag({Inside(1, 1), Inside(2, 1), Inside(3, 1)});
    mouse.Drag({Inside(1, 5), Inside(2, 5)});
    std::vector<std::string> names;
    for (const UndoRecord& r : UndoRecords()) {
        names.push_back(r.name);
        if (r.name != "<new step>") {
            EXPECT_FALSE(r.force) << r.name;
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"<new step>", "spray block stitch", "spray block stitch",
                                               "spray block stitch", "<new step>", "spray block stitch",
                                               "spray block stitch"}));
    // The first step was named while the design was still unchanged.
    ASSERT_GE(s_paintedWhenNamed.size(), 2u);
    EXPECT_FALSE(s_paintedWhenNamed[0]);
}

TEST_F(ToolViewTest, RectangleSelectionLimitsPainting)
{
    SelectTool(4, 88); // Edit Inside
    mouse.Drag({Inside(2, 2), Inside(4, 3)});
    const CAreaSelection& selection = GetActiveAreaSelection();
    ASSERT_TRUE(selection.IsActive());
    EXPECT_FALSE(selection.IsInverted());
    EXPECT_EQ(GetCurrentToolId(), 88);
    SelectStitchCommand(4233, TRUE);
    EXPECT_EQ(GetCurrentToolId(), 0);
    mouse.Drag({Inside(0, 2), Inside(7, 2)});
    EXPECT_EQ(StitchedCells(), (Cells{{2, 2}, {3, 2}, {4, 2}}));

    // Edit Outside inverts: the same stroke now paints everything else.
    SelectTool(4, 89);
    mouse.Drag({Inside(2, 2), Inside(4, 3)});
    EXPECT_TRUE(selection.IsInverted());
    SelectStitchCommand(4233, TRUE);
    mouse.Drag({Inside(0, 3), Inside(7, 3)});
    EXPECT_EQ(StitchedCells(),
              (Cells{{2, 2}, {3, 2}, {4, 2}, {0, 3}, {1, 3}, {5, 3}, {6, 3}, {7, 3}}));
}

TEST_F(ToolViewTest, AutoRepeatMirrorsAcrossTheAxisOfTheCentre)
{
    CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
    repeat.SetReflectAcross(1);
    // The axis on grid line 10: column x maps to 19 - x.
    repeat.SetCentreX(20);
    repeat.SetCentreY(20);
    mouse.Click(Inside(3, 4).x, Inside(3, 4).y);
    EXPECT_EQ(StitchedCells(), (Cells{{3, 4}, {16, 4}}));
    // Through the middle of column 10: column x maps to 20 - x, and 10
    // onto itself.
    repeat.SetCentreX(21);
    mouse.Click(Inside(7, 6).x, Inside(7, 6).y);
    mouse.Click(Inside(10, 8).x, Inside(10, 8).y);
    EXPECT_EQ(StitchedCells(), (Cells{{3, 4}, {16, 4}, {7, 6}, {13, 6}, {10, 8}}));
}

TEST_F(ToolViewTest, AutoRepeatTurnsQuartersWithTheCopies)
{
    CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
    repeat.SetRotate(1);
    repeat.SetCentreX(20);
    repeat.SetCentreY(20);
    SelectStitchCommand(4401, TRUE); // top-left quarter
    mouse.Click(Inside(6, 7).x, Inside(6, 7).y);
    // X = Y = 19: r = 1 gives (y, 19 - x), r = 2 (19 - x, 19 - y), r = 3
    // (19 - y, x); the top-left quarter turns to bottom-left, bottom-right
    // and top-right.
    EXPECT_EQ(Cell(6, 7), CCell(1, 0, 0, 0));
    EXPECT_EQ(Cell(7, 13), CCell(0, 0, 1, 0));
    EXPECT_EQ(Cell(13, 12), CCell(0, 0, 0, 1));
    EXPECT_EQ(Cell(12, 6), CCell(0, 1, 0, 0));
    EXPECT_EQ(StitchedCells().size(), 4u);
}

TEST_F(ToolViewTest, PressesOutsideTheDesignOnlyRefreshThePrompt)
{
    mouse.Click(Px(40) + 5, Px(3));
    EXPECT_TRUE(StitchedCells().empty());
    EXPECT_TRUE(UndoRecords().size() == 1 && UndoRecords()[0].name == "<new step>");
}
