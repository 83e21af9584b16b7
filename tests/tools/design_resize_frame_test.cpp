// Scale, Tension Square, Insert/Delete Rows/Columns and Rotate/Reflect
// from the Tools menu: the dialogs typed into as a user does, the sizes
// and cells that result, and each edit undone as one step.
#include "design_edit_fixture.h"

#include "image/backdrop_picture.h"
#include "lines/curve.h"
#include "platform/windows/input_simulation.h"
#include "lines/line_segment.h"
#include "printsettings/print_options.h"
#include "tools/auto_repeat_settings.h"
#include "stitches/placed_stitch.h"
#include "support/sample_stitches.h"

#include <functional>
#include <utility>
#include <vector>

namespace {

using DesignResizeTest = DesignEditTest;

// A 10 x 6 design with one curve through the cell corners (2, 1), (4, 3)
// and (8, 5); the whole-design edits below move it as they move the cells.
class CurveFollowsTest : public DesignEditTest {
protected:
    void SetUp() override
    {
        DesignEditTest::SetUp();
        SizeDesign(10, 6);
        CCurve curve;
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 1}, {4, 3}, {8, 5}})
            curve.AddPoint(CCurvePoint(x, y));
        curve.SetColour(2);
        doc->AddCurve(curve);
    }
    std::vector<std::pair<double, double>> CurvePoints()
    {
        std::vector<std::pair<double, double>> points;
        for (int i = 0; i < doc->GetCurveCount(); i++) {
            CCurve curve;
            doc->GetCurve(&curve, i);
            CCurvePoint point;
            for (int k = 0; k < curve.GetPointCount(); k++) {
                curve.GetPoint(point, k);
                points.push_back({point.point.x, point.point.y});
            }
        }
        return points;
    }
    void RowsColumns(int column, int row, const std::function<void(HWND)>& fill)
    {
        Command(4333);
        ScopedModalHook hook(DriveDialog(375, fill));
        Click(column, row);
    }
    using Points = std::vector<std::pair<double, double>>;
};

// A quarter turn clockwise of a W x H = 10 x 6 design takes the corner
// (x, y) to (H - y, x), worked by hand: the top-left corner goes to the
// top right, as cell (0, 0) goes to (5, 0).
TEST_F(CurveFollowsTest, AQuarterTurnTurnsTheCurve)
{
    SetCell(0, 0, 1);
    {
        ScopedModalHook hook(DriveDialog(425, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2195)); }));
        Command(4373);
    }
    ASSERT_EQ(doc->GetWidth(), 6);
    ASSERT_EQ(Colour(5, 0), 1);
    EXPECT_EQ(CurvePoints(), (Points{{5, 2}, {3, 4}, {1, 8}}));
    Undo();
    EXPECT_EQ(CurvePoints(), (Points{{2, 1}, {4, 3}, {8, 5}}));
}

// Scaled to 20 x 12 (twice across and down) the corners double.
TEST_F(CurveFollowsTest, ScaleStretchesTheCurve)
{
    {
        ScopedModalHook hook(DriveDialog(4503, [](HWND dialog) { Type(dialog, 111, "2"); }));
        Command(4033);
    }
    ASSERT_EQ(doc->GetWidth(), 20);
    ASSERT_EQ(doc->GetHeight(), 12);
    EXPECT_EQ(CurvePoints(), (Points{{4, 2}, {8, 6}, {16, 10}}));
}

// Rows and columns, worked by hand along the axis that changes.
TEST_F(CurveFollowsTest, RowsAndColumnsMoveTheCurve)
{
    struct Case {
        const char* name;
        int column, row;
        std::function<void(HWND)> fill;
        Points expected;
    };
    const std::vector<Case> cases = {
        // Two rows deleted at row 2 (rows 2 and 3): y 3 lies in them and
        // moves onto the cut at 2; y 5 moves up to 3; y 1 stays.
        {"delete rows", 0, 2,
         [](HWND d) { SimulateClick(GetDlgItem(d, 1933)); Type(d, 1936, "2"); },
         {{2, 1}, {4, 2}, {8, 3}}},
        // Three columns inserted before column 4: x 4 and 8 move on by 3.
        {"insert columns", 4, 0, [](HWND d) { Type(d, 1940, "3"); }, {{2, 1}, {7, 3}, {11, 5}}},
        // One column deleted at column 8: x 8 lies on the cut's edge and
        // stays; nothing lies past it.
        {"delete a column", 8, 0,
         [](HWND d) { SimulateClick(GetDlgItem(d, 1939)); Type(d, 1942, "1"); },
         {{2, 1}, {4, 3}, {8, 5}}},
        // Two rows inserted at row 1: every point moves down by 2.
        {"insert rows", 0, 1, [](HWND d) { Type(d, 1934, "2"); }, {{2, 3}, {4, 5}, {8, 7}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RowsColumns(c.column, c.row, c.fill);
        EXPECT_EQ(CurvePoints(), c.expected);
        Undo();
        ASSERT_EQ(CurvePoints(), (Points{{2, 1}, {4, 3}, {8, 5}}));
        RightClick(0, 0);
    }
    // A curve lying wholly inside deleted rows goes with them.
    CCurve inside;
    inside.AddPoint(CCurvePoint(1.0, 2.5, 1));
    inside.AddPoint(CCurvePoint(6.0, 3.5, 1));
    doc->AddCurve(inside);
    RowsColumns(0, 2, [](HWND d) { SimulateClick(GetDlgItem(d, 1933)); Type(d, 1936, "2"); });
    EXPECT_EQ(CurvePoints(), (Points{{2, 1}, {4, 2}, {8, 3}}));
}

TEST_F(DesignResizeTest, ScaleDialogKeepsTheAspectAndResamples)
{
    SizeDesign(100, 50);
    SetCell(10, 10, 1);
    std::string opened[4], typed[4];
    {
        ScopedModalHook hook(DriveDialog(4503, [&](HWND dialog) {
            const int ids[4] = {111, 113, 115, 117};
            for (int i = 0; i < 4; i++)
                opened[i] = DialogItemText(dialog, ids[i]);
            Type(dialog, 111, "0.5");
            for (int i = 0; i < 4; i++)
                typed[i] = DialogItemText(dialog, ids[i]);
        }));
        Command(4033);
    }
    EXPECT_EQ(opened[0], "1.00");
    EXPECT_EQ(opened[1], "1.00");
    EXPECT_EQ(opened[2], "100");
    EXPECT_EQ(opened[3], "50");
    EXPECT_EQ(typed[1], "0.50");
    EXPECT_EQ(typed[2], "50");
    EXPECT_EQ(typed[3], "25");
    EXPECT_EQ(LastStepName(), "scale");
    EXPECT_EQ(doc->GetWidth(), 50);
    EXPECT_EQ(doc->GetHeight(), 25);
    Undo();
    EXPECT_EQ(doc->GetWidth(), 100);
    EXPECT_EQ(Colour(10, 10), 1);

    // OK without changes leaves the design alone.
    {
        ScopedModalHook hook(DriveDialog(4503, [](HWND) {}));
        Command(4033);
    }
    EXPECT_EQ(doc->GetWidth(), 100);
    EXPECT_EQ(doc->GetHeight(), 50);
    EXPECT_EQ(Colour(10, 10), 1);

    // Reduced but still above 4 MB: the question is asked, and No keeps the
    // design as it is.
    SizeDesign(1200, 1000);
    {
        ExpectMessageBox box("The design data will exceed 4 Megabytes\nDo you wish to continue?", IDNO);
        ScopedModalHook hook(DriveDialog(4503, [](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 1388));
            Type(dialog, 115, "1100");
        }));
        Command(4033);
    }
    EXPECT_EQ(doc->GetWidth(), 1200);
}

// The user selects "1.00" in Width, scale by and types 0.5 over it key by
// key: the field shows what was typed (not "0.00" after the first key,
// which turned the typing into 0.01), New Width reads 100 x 0.5 = 50 and
// New Height 50 x 0.5 = 25 (worked by hand), and OK makes the design
// 50 x 25.
TEST_F(DesignResizeTest, AScaleTypedKeyByKeyIsTakenAsTyped)
{
    SizeDesign(100, 50);
    std::string typed[3];
    {
        ScopedModalHook hook(DriveDialog(4503, [&](HWND dialog) {
            HWND edit = GetDlgItem(dialog, 111);
            SetFocus(edit);
            SendMessage(edit, EM_SETSEL, 0, -1);
            SimulateTyping(edit, "0.5");
            typed[0] = DialogItemText(dialog, 111);
            typed[1] = DialogItemText(dialog, 115);
            typed[2] = DialogItemText(dialog, 117);
        }));
        Command(4033);
    }
    EXPECT_EQ(typed[0], "0.5");
    EXPECT_EQ(typed[1], "50");
    EXPECT_EQ(typed[2], "25");
    EXPECT_EQ(doc->GetWidth(), 50);
    EXPECT_EQ(doc->GetHeight(), 25);
}

// The backdrop stays under the same stitches: on a 40-cell-wide design a
// picture at 10.7 cells, 20.2 wide, lands at 12, 25 wide, when the design
// becomes 50 wide (whole cells: 10 x 50 / 40 and 20 x 50 / 40). A size
// beyond the largest design is refused with a message.
TEST_F(DesignResizeTest, ScaleKeepsTheBackdropInPlaceAndRefusesSizesNoDesignCanHave)
{
    SizeDesign(40, 20);
    auto* picture = new CBackdropPicture(24, nullptr, FALSE);
    picture->SetSize(4, 2, 8, 4);
    picture->SetLeft(10.7);
    picture->SetTop(4.0);
    picture->SetPlacementSize(20.2, 8.0);
    doc->SetBackdrop(picture);
    {
        ScopedModalHook hook(DriveDialog(4503, [](HWND dialog) { Type(dialog, 115, "50"); }));
        Command(4033);
    }
    ASSERT_EQ(doc->GetWidth(), 50);
    ASSERT_EQ(doc->GetHeight(), 25);
    EXPECT_DOUBLE_EQ(doc->GetBackdrop()->GetLeft(), 12);
    EXPECT_DOUBLE_EQ(doc->GetBackdrop()->GetWidth(), 25);
    EXPECT_DOUBLE_EQ(doc->GetBackdrop()->GetTop(), 5);
    EXPECT_DOUBLE_EQ(doc->GetBackdrop()->GetHeight(), 10);

    // 10000 x 10000 stitches (the aspect kept) are more than a design holds.
    SizeDesign(200, 200);
    {
        ExpectMessageBox box("The new size is larger than a design can be\n"
                             "A design holds at most 16383 stitches across or down and 16777216 in all",
                             IDOK);
        ScopedModalHook hook(DriveDialog(4503, [](HWND dialog) { Type(dialog, 115, "10000"); }));
        Command(4033);
    }
    EXPECT_EQ(doc->GetWidth(), 200);
}

// With the aspect kept, whichever of the four fields is typed carries the
// other three along: on 100 x 50 cells, scales shown to two places.
TEST_F(DesignResizeTest, ScaleDialogFieldsFollowWhicheverSideIsTyped)
{
    struct Case {
        int field;
        const char* typed;
        const char* shown[4]; // width scale, height scale, new width, new height
    };
    const Case cases[] = {
        {111, "1.5", {"1.50", "1.50", "150", "75"}},
        {113, "2", {"2.00", "2.00", "200", "100"}},
        {115, "25", {"0.25", "0.25", "25", "13"}},
        {117, "10", {"0.20", "0.20", "20", "10"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SizeDesign(100, 50);
        std::string shown[4];
        ScopedModalHook hook(DriveDialog(4503, [&](HWND dialog) {
            Type(dialog, c.field, c.typed);
            const int ids[4] = {111, 113, 115, 117};
            for (int i = 0; i < 4; i++)
                shown[i] = DialogItemText(dialog, ids[i]);
        }));
        Command(4033);
        for (int i = 0; i < 4; i++)
            EXPECT_EQ(shown[i], c.shown[i]) << i;
        EXPECT_EQ(doc->GetWidth(), std::stoi(c.shown[2]));
        EXPECT_EQ(doc->GetHeight(), std::stoi(c.shown[3]));
    }
}

// The Scale command resamples in whole stitches whether or not the box
// "Use Quarter Stitches when reducing the design" is ticked: a full stitch
// of colour 2 at (0, 0) of a 4 x 4 design halved in size stays a full
// stitch at (0, 0) of the 2 x 2 design. (An earlier version let the box
// take effect and pinned a quarter stitch here.)
TEST_F(DesignResizeTest, ScaleResamplesInWholeStitchesWhateverTheQuarterStitchBoxSays)
{
    for (bool ticked : {false, true}) {
        SizeDesign(4, 4);
        SetCell(0, 0, 2);
        ScopedModalHook hook(DriveDialog(4503, [&](HWND dialog) {
            Type(dialog, 111, "0.5");
            if (ticked)
                SimulateClick(GetDlgItem(dialog, 1158));
        }));
        Command(4033);
        ASSERT_EQ(doc->GetWidth(), 2);
        EXPECT_EQ(*doc->GetCellAt(0, 0), CCell(2)) << ticked;
    }
}

TEST_F(DesignResizeTest, TensionSquareKeepsTheDesignSizeOrTheStitchSize)
{
    SizeDesign(20, 10);
    CPrintOptions& options = doc->GetPrintOptions();
    options.SetFabricCountAcross(14);
    options.SetFabricCountDown(14);
    {
        ScopedModalHook hook(DriveDialog(158, [](HWND dialog) {
            Type(dialog, 111, "28.00");
            SimulateClick(GetDlgItem(dialog, 115));
        }));
        Command(4034);
    }
    EXPECT_EQ(LastStepName(), "change aspect");
    EXPECT_EQ(doc->GetWidth(), 40);
    EXPECT_EQ(doc->GetHeight(), 10);
    EXPECT_DOUBLE_EQ(options.GetFabricCountAcross(TRUE), 28);
    {
        ScopedModalHook hook(DriveDialog(158, [](HWND dialog) { Type(dialog, 113, "7.00"); }));
        Command(4034);
    }
    EXPECT_EQ(doc->GetHeight(), 10);
    EXPECT_DOUBLE_EQ(options.GetFabricCountDown(TRUE), 7);
}

TEST_F(DesignResizeTest, RowsAndColumnsDialogOpensOnTheClickedCell)
{
    SizeDesign(10, 10);
    SetCell(9, 0, 1);
    SetCell(0, 5, 3);
    CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
    repeat.SetReflectAcross(1);
    std::string limited;
    Command(4333);
    EXPECT_EQ(LastStepName(), "insert/delete rows/columns");
    ASSERT_EQ(GetCurrentToolId(), 143);
    {
        ScopedModalHook hook(DriveDialog(375, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 1939));
            Type(dialog, 1942, "5");
            limited = DialogItemText(dialog, 1942);
            Type(dialog, 1934, "2");
        }));
        Click(8, 3);
    }
    // Five columns at the second-to-last column are limited to two; two
    // rows go in before row 3.
    EXPECT_EQ(limited, "2");
    EXPECT_EQ(doc->GetWidth(), 8);
    EXPECT_EQ(doc->GetHeight(), 12);
    EXPECT_EQ(Colour(0, 7), 3);
    EXPECT_EQ(repeat.GetReflectAcross(), 1);
    Undo();
    EXPECT_EQ(doc->GetWidth(), 10);
    EXPECT_EQ(Colour(9, 0), 1);
}

TEST_F(DesignResizeTest, RotateReflectTurnsThenMirrors)
{
    SizeDesign(3, 2);
    SetCell(2, 0, 1);
    {
        // Nothing chosen: nothing happens.
        ScopedModalHook hook(DriveDialog(425, [](HWND) {}));
        Command(4373);
    }
    EXPECT_EQ(doc->GetWidth(), 3);
    {
        ScopedModalHook hook(DriveDialog(425, [](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 2195));
            SimulateClick(GetDlgItem(dialog, 2133));
        }));
        Command(4373);
    }
    // A quarter turn clockwise and a mirror: the grid is transposed.
    EXPECT_EQ(LastStepName(), "rotate/reflect");
    ASSERT_EQ(doc->GetWidth(), 2);
    ASSERT_EQ(doc->GetHeight(), 3);
    EXPECT_EQ(Colour(0, 2), 1);
    Undo();
    EXPECT_EQ(doc->GetWidth(), 3);
    EXPECT_EQ(Colour(2, 0), 1);
}

// A 100 x 70 design with cell (1, 0) stitched and a one-cell specialty
// stitch on it, turned and mirrored through every choice of the dialog.
// The cell's new place, worked by hand (W = 100, H = 70): 90 clockwise
// (x, y) -> (H - 1 - y, x); 180 -> (W - 1 - x, H - 1 - y); 270 -> (y,
// W - 1 - x); each then mirrored left to right across the new width. The
// stitch stays on its cell.
TEST_F(DesignResizeTest, RotateReflectKeepsASpecialtyStitchOnItsCell)
{
    struct Case {
        int radio;
        bool reflect;
        int x, y;
    };
    const Case cases[] = {
        {2195, false, 69, 1}, {2196, false, 98, 69}, {2197, false, 0, 98}, {2194, true, 98, 0},
        {2195, true, 0, 1},   {2196, true, 1, 69},   {2197, true, 69, 98},
    };
    auto stitch = MakeDiagonalStitch("corner");
    for (const Case& c : cases) {
        SizeDesign(100, 70);
        SetCell(1, 0, 1);
        doc->DeleteAllSpecialtyStitches();
        doc->AppendSpecialtyStitch(CPlacedStitch(1, 0, 2, stitch.get()), FALSE);
        {
            ScopedModalHook hook(DriveDialog(425, [&](HWND dialog) {
                SimulateClick(GetDlgItem(dialog, c.radio));
                if (c.reflect)
                    SimulateClick(GetDlgItem(dialog, 2133));
            }));
            Command(4373);
        }
        const std::string name = std::to_string(c.radio) + (c.reflect ? " reflected" : "");
        ASSERT_EQ(Colour(c.x, c.y), 1) << name;
        ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1) << name;
        const CPlacedStitch* turned = doc->GetSpecialtyStitch(0);
        EXPECT_EQ(turned->GetX(), c.x) << name;
        EXPECT_EQ(turned->GetY(), c.y) << name;
        EXPECT_EQ(turned->GetWidth(), 1) << name;
        EXPECT_EQ(turned->GetHeight(), 1) << name;
        Undo();
    }
}

TEST_F(DesignResizeTest, QuarterTurnSizesTheDesignFromItsGridWhateverLinesLieWhere)
{
    // 30 x 20 with a backstitch line drawn one cell from the right edge:
    // turned clockwise the design is 20 x 30.
    SizeDesign(30, 20);
    SetCell(0, 0, 1);
    Command(4390);
    Drag(28, 2, 28, 8);
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment drawn;
    doc->GetLine(&drawn, 0);
    {
        ScopedModalHook hook(DriveDialog(425, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2195)); }));
        Command(4373);
    }
    Pump();
    // What the program does when idle: the grid grows to hold the extents
    // of the stitching.
    doc->FitGridToContent();
    EXPECT_EQ(doc->GetWidth(), 20);
    EXPECT_EQ(doc->GetHeight(), 30);
    EXPECT_EQ(Colour(19, 0), 1);
    // In half cells (x, y) -> (40 - y, x).
    ASSERT_EQ(doc->GetLineCount(), 1);
    CLineSegment line;
    doc->GetLine(&line, 0);
    EXPECT_EQ(line.GetStartHalf().x, 40 - drawn.GetStartHalf().y);
    EXPECT_EQ(line.GetStartHalf().y, drawn.GetStartHalf().x);
    EXPECT_EQ(line.GetEndHalf().x, 40 - drawn.GetEndHalf().y);
    EXPECT_EQ(line.GetEndHalf().y, drawn.GetEndHalf().x);
    Undo();
    EXPECT_EQ(doc->GetWidth(), 30);
    EXPECT_EQ(doc->GetHeight(), 20);
}

} // namespace
