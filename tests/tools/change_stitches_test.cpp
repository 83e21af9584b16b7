// Change Stitches: the cell patterns and choices by the worked examples,
// and the command run from the Tools menu with its dialog and the More
// Stitches dialog, as one undo step.
#include "design_edit_fixture.h"

#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_codes.h"
#include "support/sample_stitches.h"
#include "tools/change_stitches_dialog.h"

#include <set>
#include <tuple>

namespace {

enum { Leave, Remove, ToFull, Third };

TEST(ChangeStitchCells, PatternsAndChoices)
{
    struct Case {
        const char* name;
        CCell cell;
        int threeQuarter, half, quarter, full;
        CCell expected;
    };
    const Case cases[] = {
        {"three-quarter with another quarter removed whole", CCell(3, 3, 3, 5), Remove, Leave, Leave, Leave, CCell()},
        {"opposite quarters match the quarter BR first", CCell(1, 0, 0, 2), Leave, Leave, Remove, Leave, CCell()},
        {"a half is left alone before its quarters", CCell(1, 1, 0, 0), Leave, Leave, Remove, Leave, CCell(1, 1, 0, 0)},
        {"/ half flipped", CCell(0, 4, 4, 0), Leave, Third, Leave, Leave, CCell(4, 0, 0, 4)},
        {"left half flipped", CCell(2, 0, 2, 0), Leave, Third, Leave, Leave, CCell(0, 2, 0, 2)},
        {"full to half (choice 2)", CCell(6), Leave, Leave, Leave, 2, CCell(0, 6, 6, 0)},
        {"full removed", CCell(6), Leave, Leave, Leave, Remove, CCell()},
        {"quarter TL to three-quarter", CCell(7, 0, 0, 0), Leave, Leave, Third, Leave, CCell(7, 7, 7, 0)},
        {"quarter TR to three-quarter", CCell(0, 7, 0, 0), Leave, Leave, Third, Leave, CCell(7, 7, 0, 7)},
        {"three-quarter missing BR keeps TL", CCell(8, 8, 8, 0), Third, Leave, Leave, Leave, CCell(8, 0, 0, 0)},
        {"three-quarter missing TL keeps BR", CCell(0, 8, 8, 8), Third, Leave, Leave, Leave, CCell(0, 0, 0, 8)},
        {"half to full", CCell(0, 0, 9, 9), Leave, ToFull, Leave, Leave, CCell(9)},
        {"defaults change nothing", CCell(1, 2, 0, 0), Leave, Leave, Leave, Leave, CCell(1, 2, 0, 0)},
    };
    for (const Case& c : cases) {
        CChangeStitchesDlg dialog(nullptr);
        dialog.m_threeQuarter = c.threeQuarter;
        dialog.m_half = c.half;
        dialog.m_quarter = c.quarter;
        dialog.m_full = c.full;
        CCell cell = c.cell;
        dialog.ChangeCell(cell);
        EXPECT_EQ(cell, c.expected) << c.name;
    }
}

using ChangeStitchesTest = DesignEditTest;

TEST_F(ChangeStitchesTest, CommandChangesTheChosenKindsAndUndoes)
{
    doc->SetCellAt(1, 1, CCell(0, 2, 2, 0));
    doc->SetCellAt(2, 1, CCell(3));
    doc->SetCellAt(3, 1, CCell(3, 3, 3, 0));
    CStitchCell record;
    record.SetPart(CStitchCell::PART_TL, CCell(4));
    doc->SetStitchCellAt(5, 5, record);
    doc->SetChangedSinceUndoStep(TRUE);
    std::string shown[2];
    bool moreEnabled = false;
    const auto more = [&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 513)
            return std::nullopt;
        HWND list = GetDlgItem(request.window, 1349);
        SendMessage(list, LB_SETCURSEL, 0, 0);
        SetFocus(list);
        SimulateKey(list, VK_SPACE);
        SimulateClick(GetDlgItem(request.window, 1));
        return IDOK;
    };
    {
        ScopedModalHook moreHook(more);
        ScopedModalHook hook(DriveDialog(4457, [&](HWND dialog) {
            SimulateClick(GetDlgItem(dialog, 2798)); // halves: Flip Direction
            SimulateClick(GetDlgItem(dialog, 1181)); // three-quarters: Remove
            moreEnabled = IsWindowEnabled(GetDlgItem(dialog, 2758)) != FALSE;
            SimulateClick(GetDlgItem(dialog, 2758));
            shown[0] = DialogItemText(dialog, 2810);
            shown[1] = DialogItemText(dialog, 2811);
        }));
        Command(4444);
    }
    EXPECT_EQ(LastStepName(), "change stitches");
    EXPECT_TRUE(moreEnabled);
    EXPECT_EQ(shown[0], "Petit Point");
    EXPECT_EQ(shown[1], "");
    EXPECT_EQ(*doc->GetCellAt(1, 1), CCell(2, 0, 0, 2));
    EXPECT_EQ(*doc->GetCellAt(2, 1), CCell(3));
    EXPECT_EQ(*doc->GetCellAt(3, 1), CCell());
    EXPECT_EQ(doc->GetStitchCellAt(5, 5), nullptr);
    Undo();
    EXPECT_EQ(*doc->GetCellAt(3, 1), CCell(3, 3, 3, 0));
    ASSERT_NE(doc->GetStitchCellAt(5, 5), nullptr);
}

TEST_F(ChangeStitchesTest, MoreStitchesWithNothingChosenShowsNone)
{
    CStitchCell record;
    record.SetPart(CStitchCell::PART_LEFT, CCell(4));
    doc->SetStitchCellAt(0, 0, record);
    std::string shown[2];
    ScopedModalHook moreHook([](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 513)
            return std::nullopt;
        return IDCANCEL;
    });
    ScopedModalHook hook(DriveDialog(4457, [&](HWND dialog) {
        SimulateClick(GetDlgItem(dialog, 2758));
        shown[0] = DialogItemText(dialog, 2810);
        shown[1] = DialogItemText(dialog, 2811);
    }));
    Command(4444);
    EXPECT_EQ(shown[0], "None");
    EXPECT_EQ(shown[1], "");
    ASSERT_NE(doc->GetStitchCellAt(0, 0), nullptr);
}

// More Stitches lists the part stitches present, then the name of each
// placed specialty stitch once, in the order they were placed.
TEST_F(ChangeStitchesTest, MoreStitchesListsEachPlacedStitchNameOnce)
{
    const auto tent = MakeDiagonalStitch("tent");
    const auto smyrna = MakeDiagonalStitch("smyrna");
    doc->AppendSpecialtyStitch(CPlacedStitch(1, 1, 1, tent.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(2, 1, 2, smyrna.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(3, 1, 1, tent.get()), FALSE);
    CStitchCell record;
    record.SetPart(CStitchCell::PART_LEFT, CCell(4));
    doc->SetStitchCellAt(0, 0, record);
    std::vector<std::string> listed;
    ScopedModalHook moreHook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 513)
            return std::nullopt;
        HWND list = GetDlgItem(request.window, 1349);
        for (int i = 0; i < (int)SendMessage(list, LB_GETCOUNT, 0, 0); i++) {
            char text[64] = "";
            SendMessage(list, LB_GETTEXT, (WPARAM)i, (LPARAM)text);
            listed.push_back(text);
        }
        return IDCANCEL;
    });
    ScopedModalHook hook(DriveDialog(4457, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2758)); }));
    Command(4444);
    EXPECT_EQ(listed, (std::vector<std::string>{"Half Vertical", "tent", "smyrna"}));
}

// Change Stitch Type dragged over cells 2..4 across and 1..3 down in the
// long-stitch codes. Worked by hand, in grid points: rising diagonals run
// from a cell's bottom-left point to the last cell's top-right one, so
// colour 1 on (2, 3), (3, 2), (4, 1) is one line (2, 4)-(5, 1) and colour
// 2 alone on (2, 2) the line (2, 3)-(3, 2). Falling diagonals run from the
// first cell's top-left point: colour 3 on (2, 1), (3, 2) gives (2, 1)-
// (4, 3), and colour 1 on (4, 3) after it (4, 3)-(5, 4). The cells empty.
TEST_F(ChangeStitchesTest, DiagonalLongStitchesRunAlongTheirColours)
{
    using Line = std::tuple<int, int, int, int, int>; // half cells, colour
    const auto lines = [this] {
        std::set<Line> found;
        CLineSegment line;
        for (int i = 0; i < doc->GetLineCount(); i++) {
            doc->GetLine(&line, i);
            found.insert({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                          line.GetColour()});
        }
        return found;
    };
    const int previous = GetCurrentStitchCode();
    struct Case {
        int code;
        std::vector<std::tuple<int, int, int>> cells;
        std::set<Line> expected;
    };
    const Case cases[] = {
        {0xFFDC, {{2, 1, 3}, {3, 2, 3}, {4, 3, 1}}, {{4, 2, 8, 6, 3}, {8, 6, 10, 8, 1}}},
        {0xFFDD, {{2, 3, 1}, {3, 2, 1}, {4, 1, 1}, {2, 2, 2}}, {{4, 8, 10, 2, 1}, {4, 6, 6, 4, 2}}},
    };
    for (const Case& c : cases) {
        doc->DeleteAllLines();
        for (const auto& [x, y, colour] : c.cells)
            SetCell(x, y, colour);
        SetCurrentStitchCode(c.code);
        // The tool is chosen once and stays current for the next drag.
        if (&c == cases)
            Command(4440);
        Drag(2, 1, 4, 3);
        EXPECT_EQ(lines(), c.expected) << std::hex << c.code;
        for (const auto& [x, y, colour] : c.cells)
            EXPECT_EQ(*doc->GetCellAt(x, y), CCell()) << x << ", " << y;
    }
    SetCurrentStitchCode(previous);
}

// Converting again over long stitches reads the colours back from them.
// Cells 2..4 across, row 1 colour 1 and row 2 colour 2, dragged from (2, 1)
// to (4, 2). Worked by hand: horizontal long stitches lay grid row 1 in
// colour 1 and rows 2 and 3 in colour 2 (row 3 takes the cells above it),
// emptying the cells. Vertical long stitches over the same rectangle first
// give each cell the colour of the stitch at its top-left grid point (row
// 1: colour 1, row 2: colour 2), then run down every grid column 2..5
// (column 5 takes the cells left of it): colour 1 from grid row 1 to 2,
// colour 2 from 2 to 3. Without the colours read back the cells would be
// empty and no vertical stitch laid.
TEST_F(ChangeStitchesTest, ConvertingAgainFollowsTheColoursOfTheLongStitchesThere)
{
    const int previous = GetCurrentStitchCode();
    doc->DeleteAllLines();
    for (int x = 2; x <= 4; x++) {
        SetCell(x, 1, 1);
        SetCell(x, 2, 2);
    }
    SetCurrentStitchCode(0xFFDE);
    Command(4440);
    Drag(2, 1, 4, 2);
    ASSERT_GT(doc->GetLineCount(), 0);
    SetCurrentStitchCode(0xFFDF);
    Drag(2, 1, 4, 2);
    using Line = std::tuple<int, int, int, int, int>; // half cells, colour
    std::set<Line> vertical, expected;
    CLineSegment line;
    for (int i = 0; i < doc->GetLineCount(); i++) {
        doc->GetLine(&line, i);
        if (line.GetStartHalf().x == line.GetEndHalf().x)
            vertical.insert({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                             line.GetColour()});
    }
    for (int column = 2; column <= 5; column++) {
        expected.insert({2 * column, 2, 2 * column, 4, 1});
        expected.insert({2 * column, 4, 2 * column, 6, 2});
    }
    EXPECT_EQ(vertical, expected);
    for (int x = 2; x <= 4; x++)
        for (int y = 1; y <= 2; y++)
            EXPECT_EQ(*doc->GetCellAt(x, y), CCell()) << x << ", " << y;
    SetCurrentStitchCode(previous);
}

// A one-cell specialty stitch inside the dragged rectangle becomes a full
// stitch of its colour; a larger one stays as it is.
TEST_F(ChangeStitchesTest, OneCellSpecialtyStitchesBecomeCellStitches)
{
    const auto tent = MakeDiagonalStitch("tent");
    doc->AppendSpecialtyStitch(CPlacedStitch(3, 2, 5, tent.get()), FALSE);
    doc->AppendSpecialtyStitch(CPlacedStitch(5, 2, 7, 4, 6, tent.get()), FALSE);
    ASSERT_EQ(doc->GetSpecialtyStitch(1)->GetWidth(), 2);
    const int previous = GetCurrentStitchCode();
    SetCurrentStitchCode(0x1111);
    Command(4440);
    Drag(1, 1, 8, 5);
    EXPECT_EQ(*doc->GetCellAt(3, 2), CCell(5));
    ASSERT_EQ(doc->GetSpecialtyStitchCount(), 1);
    EXPECT_EQ(doc->GetSpecialtyStitch(0)->GetX(), 5);
    EXPECT_EQ(doc->GetSpecialtyStitch(0)->GetColour(), 6);
    SetCurrentStitchCode(previous);
}

} // namespace
