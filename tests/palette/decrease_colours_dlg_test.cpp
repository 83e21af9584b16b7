// The Decrease Colours dialog driven through its controls: the threshold
// field, swatch clicks, Select All, Clear All, Undo, the summary line, and
// OK and Apply, which remove the marked colours from the design.
#include "palette/decrease_colours_dlg.h"

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "palette_fixture.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/tool_tip_messages.h"
#include "platform/windows/window.h"
#include "resources/foundation_dialogs.h"
#include "resources/palette_dialogs.h"
#include "tools/area_selection.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Red, near red, green, near green, blue, stitched 40, 4, 20, 5 and 30
// times.
class DecreaseColoursTest : public PaletteTest {
protected:
    void SetUp() override
    {
        PaletteTest::SetUp();
        RegisterPaletteDialogTemplates();
        const COLORREF rgb[5] = {RGB(255, 0, 0), RGB(250, 10, 10), RGB(0, 200, 0), RGB(0, 190, 10), RGB(0, 0, 255)};
        const int uses[5] = {40, 4, 20, 5, 30};
        Doc().SetLastColourIndex(5);
        int cell = 0;
        for (int c = 1; c <= 5; ++c) {
            CString number;
            number.Format("%d", 300 + c);
            Colour(c).SetThreadNumber("DMC", number);
            Colour(c).SetChartRgb("", rgb[c - 1]);
            for (int i = 0; i < uses[c - 1]; ++i, ++cell)
                Doc().SetCellAt(cell % 10, cell / 10, CCell(c));
        }
    }
    // Runs the dialog through the menu's loop; act gets each opening.
    void Run(std::function<void(HWND, int)> act)
    {
        int opening = 0;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 244)
                return std::nullopt;
            act(request.window, opening++);
            return IDCANCEL;
        });
        RunDecreaseColours();
        EXPECT_GT(opening, 0);
    }
    void TearDown() override
    {
        GetActiveAreaSelection().Clear();
        PaletteTest::TearDown();
    }
    int At(int cell) { return Doc().GetCellAt(cell % 10, cell / 10)->GetTopLeft(); }
};

CDecreaseColoursSwatchButton* Swatch(HWND dialog, int position)
{
    return static_cast<CDecreaseColoursDlg*>(CWnd::FromHandle(dialog))->SwatchAt(position);
}

std::string Summary(HWND dialog)
{
    char text[160] = "";
    GetDlgItemText(dialog, 1467, text, sizeof text);
    return text;
}

std::string DialogText(HWND dialog, int id)
{
    char text[160] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

void SetThreshold(HWND dialog, const char* text)
{
    HWND edit = GetDlgItem(dialog, 1462);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1462, EN_SETFOCUS), (LPARAM)edit);
    SetWindowText(edit, text);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1462, EN_CHANGE), (LPARAM)edit);
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(1462, EN_KILLFOCUS), (LPARAM)edit);
}

TEST_F(DecreaseColoursTest, ThresholdAndClicksMarkColoursAndOkMergesThemIntoTheNearestKept)
{
    Run([](HWND dialog, int) {
        EXPECT_EQ(Summary(dialog), "0 colours will be removed - 5 left. This affects 0 stitches (0.0%)");
        // Threshold 5 takes the colour used 4 times, not the one used 5.
        SetThreshold(dialog, "5");
        EXPECT_EQ(Swatch(dialog, 2)->GetState(), 1);
        EXPECT_EQ(Swatch(dialog, 4)->GetState(), 0);
        EXPECT_EQ(Summary(dialog), "1 colours will be removed - 4 left. This affects 4 stitches (4.0%)");
        SimulateClick(GetDlgItem(dialog, 7004));
        EXPECT_EQ(Summary(dialog), "2 colours will be removed - 3 left. This affects 9 stitches (9.1%)");
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(Doc().GetLastColourIndex(), 3);
    // Stitches: 0-39 red, 40-43 near red, 44-63 green, 64-68 near green,
    // 69-98 blue.
    const int expected[][2] = {{0, 1}, {40, 1}, {43, 1}, {44, 2}, {64, 2}, {68, 2}, {69, 3}, {98, 3}};
    for (const auto& [cell, colour] : expected)
        EXPECT_EQ(At(cell), colour) << "cell " << cell;
    EXPECT_EQ(Colour(2).GetChartRgb(""), RGB(0, 200, 0));
    EXPECT_EQ(Colour(3).GetChartRgb(""), RGB(0, 0, 255));
}

// The dialog's tool tip window.
HWND ToolTipOf(HWND dialog)
{
    struct Search {
        HWND dialog;
        HWND tip;
    } search{dialog, nullptr};
    const WNDENUMPROC check = [](HWND window, LPARAM param) -> BOOL {
        auto* found = reinterpret_cast<Search*>(param);
        char name[64] = "";
        GetClassName(window, name, sizeof name);
        if (std::string(name) != TOOLTIPS_CLASS)
            return TRUE;
        found->tip = window;
        return FALSE;
    };
    EnumChildWindows(dialog, check, (LPARAM)&search);
    if (!search.tip)
        EnumWindows(check, (LPARAM)&search);
    return search.tip;
}

// Resting the pointer on a swatch names its colour and the stitches it
// has: green is DMC 303 with 20 stitches, blue DMC 305 with 30.
TEST_F(DecreaseColoursTest, SwatchTipsNameTheColourAndItsStitches)
{
    Run([](HWND dialog, int) {
        HWND tip = ToolTipOf(dialog);
        ASSERT_NE(tip, nullptr);
        // At once rather than after the usual rest.
        SendMessage(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 0);
        for (const auto& [position, text] :
             {std::pair<int, std::string>{3, "DMC 303, 20 stitches"}, {5, "DMC 305, 30 stitches"}}) {
            HWND swatch = GetDlgItem(dialog, 7000 + position);
            RECT rect{};
            GetClientRect(swatch, &rect);
            SimulateMouseMove(swatch, rect.right / 2, rect.bottom / 2);
            char shown[100] = "";
            GetWindowText(tip, shown, sizeof shown);
            EXPECT_EQ(std::string(shown), text) << position;
        }
    });
}

TEST_F(DecreaseColoursTest, AColourWithTheThreadOfAnEarlierOneStartsMarked)
{
    // Near green (used 5 times) takes red's thread DMC 301: it alone is a
    // duplicate, marked when the dialog opens, and a message says so. The
    // message's template is registered here, not left to whichever test
    // ran before, so that the message shows in every order.
    RegisterFoundationDialogTemplates();
    Colour(4).SetThreadNumber("DMC", "301");
    std::string message;
    ScopedModalHook answer([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 531)
            return std::nullopt;
        message = DialogText(request.window, 1754);
        return IDOK;
    });
    Run([](HWND dialog, int) {
        EXPECT_EQ(Summary(dialog), "1 colours will be removed - 4 left. This affects 5 stitches (5.1%)");
    });
    EXPECT_EQ(message, "Duplicates colours have been found - these have been initially selected");
}

TEST_F(DecreaseColoursTest, SelectAllClearAllUndoAndCancel)
{
    Run([](HWND dialog, int) {
        SimulateClick(GetDlgItem(dialog, 1456));
        EXPECT_EQ(DialogText(dialog, 1462), "41");
        EXPECT_EQ(Summary(dialog), "5 colours will be removed - 0 left. This affects 99 stitches (100.0%)");
        SimulateClick(GetDlgItem(dialog, 1457));
        EXPECT_EQ(DialogText(dialog, 1462), "0");
        EXPECT_EQ(Swatch(dialog, 1)->GetState(), 0);
        SimulateClick(GetDlgItem(dialog, 1346));
        EXPECT_EQ(DialogText(dialog, 1462), "41");
        EXPECT_EQ(Swatch(dialog, 3)->GetState(), 1);
        SimulateClick(GetDlgItem(dialog, 1530));
        EXPECT_EQ(DialogText(dialog, 1462), "0");
        SimulateClick(GetDlgItem(dialog, 1456));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_EQ(Doc().GetLastColourIndex(), 5);
    EXPECT_EQ(At(40), 2);
}

// The last colour of the palette is a candidate too: with blue made dark
// green (0, 150, 0), threshold 21 leaves red and dark green, and green,
// near green and near red merge into the one nearest in hue, saturation
// and value (green and near green share dark green's hue; near red is red's).
TEST_F(DecreaseColoursTest, TheLastColourTakesTheStitchesNearestToIt)
{
    Colour(5).SetChartRgb("", RGB(0, 150, 0));
    Run([](HWND dialog, int) {
        SetThreshold(dialog, "21");
        EXPECT_EQ(Summary(dialog), "3 colours will be removed - 2 left. This affects 29 stitches (29.3%)");
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(Doc().GetLastColourIndex(), 2);
    const int expected[][2] = {{0, 1}, {43, 1}, {44, 2}, {63, 2}, {64, 2}, {68, 2}, {69, 2}, {98, 2}};
    for (const auto& [cell, colour] : expected)
        EXPECT_EQ(At(cell), colour) << "cell " << cell;
    EXPECT_EQ(Colour(2).GetChartRgb(""), RGB(0, 150, 0));
}

// With cells (0..1, 4..5) selected, near red (colour 2) merged into red
// changes only what lies inside: the base's stitches, an object placed
// there (fixed into the grid first), and the part of a backstitch line up
// to the selection's right edge (cell 2, half cell 4). The palette keeps
// its five colours.
TEST_F(DecreaseColoursTest, WithASelectionOnlyTheStitchesInsideMerge)
{
    CChart nearRed;
    nearRed.AllocateGrid(2, 1);
    nearRed.SetCellAt(0, 0, CCell(2));
    nearRed.SetCellAt(1, 0, CCell(2));
    Doc().AddObject(0, 5, new CObjectChart(nearRed), 0, 1);
    Doc().AddLine(CLineSegment(CShortPoint(0, 10), CShortPoint(8, 10), 2, FALSE));
    GetActiveAreaSelection().SetRectangle(0, 4, 1, 5, FALSE);
    Run([](HWND dialog, int) {
        SimulateClick(GetDlgItem(dialog, 7002));
        SimulateClick(GetDlgItem(dialog, IDOK));
    });
    EXPECT_EQ(Doc().GetLastColourIndex(), 5);
    EXPECT_EQ(Doc().GetObjectCount(), 0);
    // Cells 40..43 are near red; 50 and 51 under the object green.
    const int expected[][2] = {{40, 1}, {41, 1}, {42, 2}, {43, 2}, {50, 1}, {51, 1}, {52, 3}};
    for (const auto& [cell, colour] : expected)
        EXPECT_EQ(At(cell), colour) << "cell " << cell;
    std::vector<std::array<int, 5>> lines;
    CLineSegment line;
    for (int i = 0; i < Doc().GetLineCount(); i++) {
        Doc().GetLine(&line, i);
        lines.push_back({line.GetStartHalf().x, line.GetStartHalf().y, line.GetEndHalf().x, line.GetEndHalf().y,
                         line.GetColour()});
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::array<int, 5>>{{0, 10, 4, 10, 1}, {4, 10, 8, 10, 2}}));
}

// A protected colour stays kept above its usage, and its mark survives
// Apply into the next run; with every colour marked colour 1 stays.
TEST_F(DecreaseColoursTest, ProtectionSurvivesApplyAndMarkingEverythingKeepsColourOne)
{
    Run([](HWND dialog, int opening) {
        if (opening == 0) {
            HWND swatch = GetDlgItem(dialog, 7003);
            SendMessage(swatch, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(2, 2));
            SendMessage(swatch, WM_LBUTTONUP, MK_CONTROL, MAKELPARAM(2, 2));
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(7003, BN_CLICKED), (LPARAM)swatch);
            EXPECT_EQ(Swatch(dialog, 3)->GetState(), 2);
            SetThreshold(dialog, "25");
            EXPECT_EQ(Swatch(dialog, 3)->GetState(), 2);
            EXPECT_EQ(Swatch(dialog, 2)->GetState(), 1);
            SimulateClick(GetDlgItem(dialog, 2020));
        } else if (opening == 1) {
            // Colours 1, 3 and 5 remain as 1, 2 and 3; the threshold is
            // back at 0 and only the protection shows.
            EXPECT_EQ(DialogText(dialog, 1462), "0");
            EXPECT_EQ(Swatch(dialog, 2)->GetState(), 2);
            EXPECT_EQ(Swatch(dialog, 1)->GetState(), 0);
            SimulateClick(GetDlgItem(dialog, 1456));
            SimulateClick(GetDlgItem(dialog, IDOK));
        }
    });
    EXPECT_EQ(Doc().GetLastColourIndex(), 1);
    EXPECT_EQ(At(0), 1);
    EXPECT_EQ(At(44), 0);
    EXPECT_EQ(At(98), 0);
}

// The undo history is cut to 299 states whenever a state is pushed onto a
// full one, also when the push turns out to repeat the last state. Worked
// by hand for 400 thresholds typed one by one: focus pushes a new state
// (300 at most), leaving the field pushes again, which drops the oldest
// and, repeating the last, adds nothing; 299 states, the thresholds
// 102..400, are left, so Undo goes back 298 times, to 102, then is greyed.
TEST_F(DecreaseColoursTest, UndoHistoryIsCutTo299StatesOnEveryPushOntoAFullOne)
{
    Run([](HWND dialog, int) {
        for (int v = 1; v <= 400; ++v)
            SetThreshold(dialog, std::to_string(v).c_str());
        HWND undo = GetDlgItem(dialog, 1346);
        int undone = 0;
        while (IsWindowEnabled(undo) && undone < 1000) {
            SimulateClick(undo);
            ++undone;
        }
        EXPECT_EQ(undone, 298);
        EXPECT_EQ(DialogText(dialog, 1462), "102");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, 1530)));
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
    });
}

} // namespace
