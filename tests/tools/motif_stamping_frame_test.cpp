// Transform and Centre In Area driven through the running program: a copy
// taken with Copy or Move, the Edit command, then the drag in the view;
// the cells expected come from turning the copy by hand.
#include "design_edit_fixture.h"

#include "chart/design.h"

namespace {

constexpr int kMove = 4011;
constexpr int kTransform = 4142;
constexpr int kCentreInArea = 4443;

class MotifStampingTest : public SmallDesignEditTest {
protected:
    // A left drag whose release carries the Ctrl key.
    void DragWithCtrl(int fromColumn, int fromRow, int toColumn, int toRow)
    {
        Move(fromColumn, fromRow);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(Px(fromColumn), Px(fromRow)));
        Move(toColumn, toRow, MK_LBUTTON | MK_CONTROL);
        view->SendMessage(WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(Px(toColumn), Px(toRow)));
        Pump();
    }
    int ShownColour(int x, int y) { return Shown(x, y).GetTopLeft(); }
};

// A copy two cells wide (colour 2, then colour 3) dragged straight down:
// turned a quarter clockwise about its bottom-left corner, the turned copy
// starts one row below the drag's first cell. A drag of 2 cells keeps the
// size (scale 2 / 2), one of 4 cells doubles it unless Ctrl is held.
TEST_F(MotifStampingTest, TransformTurnsTheCopyToTheDragAndStretchesItToTheDragsLength)
{
    struct Case {
        const char* name;
        int toRow;
        bool ctrl;
        std::vector<std::pair<CPoint, int>> cells;
    };
    const std::vector<Case> cases = {
        {"length of the copy", 12, false, {{{10, 11}, 2}, {{10, 12}, 3}, {{11, 11}, 0}, {{10, 13}, 0}, {{10, 10}, 0}}},
        {"twice the length", 14, false,
         {{{10, 11}, 2}, {{11, 12}, 2}, {{10, 13}, 3}, {{11, 14}, 3}, {{12, 11}, 0}, {{10, 15}, 0}}},
        {"Ctrl keeps the size", 14, true, {{{10, 11}, 2}, {{10, 12}, 3}, {{11, 11}, 0}, {{10, 13}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizeDesign(30, 20);
        SetCell(2, 2, 2);
        SetCell(3, 2, 3);
        Command(kCopy);
        Drag(2, 2, 3, 2);
        Command(kTransform);
        ASSERT_EQ(GetCurrentToolId(), 98);
        if (c.ctrl)
            DragWithCtrl(10, 10, 10, c.toRow);
        else
            Drag(10, 10, 10, c.toRow);
        for (const auto& [cell, colour] : c.cells)
            EXPECT_EQ(ShownColour(cell.x, cell.y), colour) << cell.x << "," << cell.y;
        EXPECT_EQ(LastStepName(), "transform");
        // The copy floats on, untouched, for the next drag.
        ASSERT_NE(GetFloatingCopy(), nullptr);
        EXPECT_EQ(GetFloatingCopy()->GetWidth(), 2);
        EXPECT_EQ(GetCurrentToolId(), 98);
    }
    Undo();
    EXPECT_EQ(ShownColour(10, 11), 0);
    EXPECT_EQ(ShownColour(2, 2), 2);
}

// A copy of a moved area: the first Transform cuts the source and ends the
// tool; after a Move has been stamped its source is not cut again.
TEST_F(MotifStampingTest, TransformOfAMovedCopyCutsItsSourceOnce)
{
    SetCell(2, 2, 2);
    SetCell(3, 2, 3);
    Command(kMove);
    Drag(2, 2, 3, 2);
    Command(kTransform);
    Drag(10, 10, 10, 12);
    EXPECT_EQ(ShownColour(2, 2), 0);
    EXPECT_EQ(ShownColour(3, 2), 0);
    EXPECT_EQ(ShownColour(10, 11), 2);
    EXPECT_EQ(GetCurrentToolId(), 0);

    SetCell(2, 5, 2);
    SetCell(3, 5, 3);
    Command(kMove);
    Drag(2, 5, 3, 5);
    Click(20, 5);
    EXPECT_EQ(ShownColour(20, 5), 2);
    SetCell(2, 5, 4); // drawn where the source was
    Command(kTransform);
    Drag(10, 15, 12, 15);
    EXPECT_EQ(ShownColour(2, 5), 4);
    EXPECT_EQ(ShownColour(10, 15), 2);
}

// A copy 4 cells wide centred in 10 columns (19 - 10 = 9) stands at
// 10 + (9 - 3) / 2 = 13, and in rows 6..10 at 6 + 4 / 2 = 8; turned a
// quarter anticlockwise it is a column of 4 at 10 + 9 / 2 = 14, rows
// 6 + (4 - 3) / 2 = 6 to 9, its last cell on top.
TEST_F(MotifStampingTest, CentreInAreaAddsTheCopyAsAnObjectInTheMiddleOfTheRectangle)
{
    SetCell(2, 2, 2);
    SetCell(3, 2, 3);
    SetCell(4, 2, 3);
    SetCell(5, 2, 4);
    Command(kCopy);
    Drag(2, 2, 5, 2);
    const int objects = doc->GetObjectCount();
    Command(kCentreInArea);
    ASSERT_EQ(GetCurrentToolId(), 70);
    Drag(10, 6, 19, 10);
    EXPECT_EQ(doc->GetObjectCount(), objects + 1);
    EXPECT_EQ(ShownColour(12, 8), 0);
    EXPECT_EQ(ShownColour(13, 8), 2);
    EXPECT_EQ(ShownColour(16, 8), 4);
    EXPECT_EQ(ShownColour(17, 8), 0);
    EXPECT_EQ(LastStepName(), "centre in area");
    EXPECT_EQ(GetCurrentToolId(), 0);
    EXPECT_EQ(ShownColour(2, 2), 2);

    GetCurrentToolState().orientation = 1;
    Command(kCentreInArea);
    Drag(10, 12, 19, 16);
    EXPECT_EQ(ShownColour(14, 12), 4);
    EXPECT_EQ(ShownColour(14, 15), 2);
    EXPECT_EQ(ShownColour(14, 16), 0);
    EXPECT_EQ(ShownColour(13, 12), 0);
}

// With Move carrying a copy, Centre In Area becomes tool 71, which cuts
// the moved area first; Move before an area is picked gives tool 70 and
// cuts nothing.
TEST_F(MotifStampingTest, CentreInAreaOfAMovedCopyCutsTheSource)
{
    SetCell(2, 2, 2);
    SetCell(3, 2, 3);
    SetCell(4, 2, 3);
    SetCell(5, 2, 4);
    Command(kMove);
    Drag(2, 2, 5, 2);
    Command(kCentreInArea);
    ASSERT_EQ(GetCurrentToolId(), 71);
    Drag(10, 6, 19, 10);
    EXPECT_EQ(ShownColour(2, 2), 0);
    EXPECT_EQ(ShownColour(5, 2), 0);
    EXPECT_EQ(ShownColour(13, 8), 2);
    EXPECT_EQ(ShownColour(16, 8), 4);

    // Move chosen again before an area is picked: the earlier copy's
    // source stays where it is.
    SetCell(2, 12, 1);
    SetCell(3, 12, 1);
    Command(kMove);
    Drag(2, 12, 3, 12);
    Command(kMove);
    Command(kCentreInArea);
    EXPECT_EQ(GetCurrentToolId(), 70);
    Drag(10, 14, 19, 18);
    EXPECT_EQ(ShownColour(2, 12), 1);
    EXPECT_EQ(ShownColour(3, 12), 1);
}

} // namespace
