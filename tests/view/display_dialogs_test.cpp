// The display dialogs and the shade commands, run from the running
// program's menus and keys and driven through their controls.
#include "../shell/shell_fixture.h"

#include "chart/cell.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "palette/palette_operations.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window_capture.h"
#include "view/cell_painter.h"
#include "view/display_dialogs.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

constexpr int kNormal = 0;
constexpr int kFaint = 1;
constexpr int kInvisible = 2;

// Full, part, backstitch and french-knot shades of a colour.
std::vector<int> Shades(int index)
{
    const CPaletteColour* colour = GetActivePaletteColour(index);
    return {colour->GetFullStitchShade(), colour->GetPartStitchShade(), colour->GetBackstitchShade(),
            colour->GetFrenchKnotShade()};
}

void SetShades(int index, int full, int part, int back, int knot)
{
    CPaletteColour* colour = GetActivePaletteColour(index);
    colour->SetFullStitchShade(full);
    colour->SetPartStitchShade(part);
    colour->SetBackstitchShade(back);
    colour->SetFrenchKnotShade(knot);
}

bool Checked(CWnd* dialog, int id)
{
    return ::IsDlgButtonChecked(dialog->m_hWnd, id) == BST_CHECKED;
}

void Click(CWnd* dialog, int id)
{
    SimulateClick(dialog->GetDlgItem(id)->m_hWnd);
}

void ClickTab(CWnd* dialog, int index)
{
    HWND tabs = dialog->GetDlgItem(1305)->m_hWnd;
    RECT item{};
    ::SendMessage(tabs, TCM_GETITEMRECT, (WPARAM)index, (LPARAM)&item);
    SimulateClickAt(tabs, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
}

void SelectComboEntry(CWnd* dialog, int id, int index)
{
    HWND combo = dialog->GetDlgItem(id)->m_hWnd;
    ::SendMessage(combo, CB_SETCURSEL, (WPARAM)index, 0);
    dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)combo);
}

int ComboSelection(CWnd* dialog, int id)
{
    return (int)::SendDlgItemMessage(dialog->m_hWnd, id, CB_GETCURSEL, 0, 0);
}

} // namespace

class DisplayDialogsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        SetMetric(0);
        ASSERT_TRUE(Choose(4093));
        document = GetActiveDocument();
        ASSERT_NE(document, nullptr);
        view = GetActiveView();
        ASSERT_NE(view, nullptr);
    }

    // The display choices are the program's for the whole run: the tests
    // after these find them as they were.
    void TearDown() override
    {
        SetPaletteDisplayType(paletteDisplayBefore);
        SetPerforationDisplay(perforationsBefore);
        SetQuickRedrawMode(quickRedrawBefore);
        ShellTest::TearDown();
        SetDisplayTypeSetting(displayBefore);
        SetBSDisplayType(backstitchDisplayBefore);
    }

    const int paletteDisplayBefore = GetPaletteDisplayType();
    const int perforationsBefore = GetPerforationDisplay();
    const int quickRedrawBefore = GetQuickRedrawMode();
    const int displayBefore = GetDisplayTypeSetting();
    const int backstitchDisplayBefore = GetBSDisplayType();

    // Runs the command; the dialog of the template is handed to the
    // callback, which ends it through its buttons.
    void RunCommand(int command, UINT templateId, const std::function<void(CWnd*)>& use)
    {
        bool seen = false;
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != templateId)
                return std::nullopt;
            seen = true;
            use(static_cast<CWnd*>(request.data));
            return IDCANCEL;
        });
        frame->SendMessage(WM_COMMAND, (WPARAM)command, 0);
        Pump();
        EXPECT_TRUE(seen) << "dialog " << templateId;
    }

    CTavelDoc* document = nullptr;
    CTavelView* view = nullptr;
};

TEST_F(DisplayDialogsTest, ColourShadesSetTheCurrentColourOrAllColours)
{
    ASSERT_GE(document->GetLastColourIndex(), 3);
    const int last = document->GetLastColourIndex();
    for (int index = 1; index <= last; ++index)
        SetShades(index, kNormal, kNormal, kNormal, kNormal);
    // Colour 3's backstitches already differ: on the All Colours tab that
    // kind has no radio checked, and OK leaves every colour's as it was.
    SetShades(3, kNormal, kNormal, kInvisible, kNormal);
    SetCurrentThreadColour(2);

    RunCommand(4774, 174, [](CWnd* dialog) {
        char title[64] = {};
        dialog->GetWindowText(title, sizeof title);
        EXPECT_STREQ(title, "Show/Hide Colours");
        // The current colour's tab first: french knots invisible.
        EXPECT_TRUE(Checked(dialog, 1161));
        Click(dialog, 1172);
        ClickTab(dialog, 1);
        EXPECT_TRUE(Checked(dialog, 1161));
        EXPECT_FALSE(Checked(dialog, 1167) || Checked(dialog, 1168) || Checked(dialog, 1169));
        // All colours: full stitches faint.
        Click(dialog, 1162);
        Click(dialog, IDOK);
    });
    for (int index = 1; index <= last; ++index) {
        SCOPED_TRACE(index);
        const int back = index == 3 ? kInvisible : kNormal;
        const int knot = index == 2 ? kInvisible : kNormal;
        EXPECT_EQ(Shades(index), (std::vector<int>{kFaint, kNormal, back, knot}));
    }
    EXPECT_TRUE(document->IsChanged());

    // Cancel changes nothing.
    RunCommand(4774, 174, [](CWnd* dialog) {
        Click(dialog, 1163);
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(Shades(2), (std::vector<int>{kFaint, kNormal, kNormal, kInvisible}));
}

// Both Colour Shades dialogs say which colours they show: the screen's or
// the printout's.
TEST_F(DisplayDialogsTest, ColourShadesCaptionNamesScreenOrPrintout)
{
    const struct {
        BOOL (*run)(BOOL, CWnd*);
        BOOL printout;
        UINT templateId;
        const char* title;
    } cases[] = {
        {RunColourShadesDialog, FALSE, 174, "Show/Hide Colours"},
        {RunColourShadesDialog, TRUE, 174, "Show/Hide printout colours"},
        {RunLongStitchShadesDialog, FALSE, 4511, "Show/Hide Colours"},
        {RunLongStitchShadesDialog, TRUE, 4511, "Show/Hide printout colours"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        std::string title = "(not opened)";
        ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != c.templateId)
                return std::nullopt;
            char text[64] = {};
            static_cast<CWnd*>(request.data)->GetWindowText(text, sizeof text);
            title = text;
            return IDCANCEL;
        });
        c.run(c.printout, frame);
        EXPECT_EQ(title, c.title);
    }
}

TEST_F(DisplayDialogsTest, ShowHideColoursClicksEachColourThroughItsShades)
{
    const int last = document->GetLastColourIndex();
    ASSERT_GT(last, 60);
    for (int index = 1; index <= last; ++index)
        SetShades(index, kNormal, kNormal, kNormal, kNormal);
    SetShades(5, kFaint, kFaint, kFaint, kFaint);
    document->SetCellAt(3, 3, CCell(7));
    document->SetCellAt(4, 3, CCell(9));

    RunCommand(4139, 496, [&](CWnd* dialog) {
        for (int box = 2655; box <= 2658; ++box)
            EXPECT_TRUE(Checked(dialog, box));
        Click(dialog, 2453);
        Click(dialog, 2454);
        Click(dialog, 2454);
        Click(dialog, 2658);
        // The list scrolled to its end: the last button is the last colour.
        dialog->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), (LPARAM)dialog->GetDlgItem(2683)->m_hWnd);
        Click(dialog, 2730);
        Click(dialog, IDOK);
    });
    auto expect = [&](int index, int state) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Shades(index), (std::vector<int>{state, state, state, kInvisible}));
    };
    expect(1, kFaint);
    expect(2, kInvisible);
    expect(3, kNormal);
    expect(5, kFaint);
    expect(last, kFaint);
    EXPECT_TRUE(document->IsChanged());

    // Only the used colours: two buttons show.
    RunCommand(4139, 496, [&](CWnd* dialog) {
        EXPECT_FALSE(Checked(dialog, 2658));
        Click(dialog, 2817);
        EXPECT_TRUE(dialog->GetDlgItem(2454)->IsWindowVisible());
        EXPECT_FALSE(dialog->GetDlgItem(2455)->IsWindowVisible());
        EXPECT_FALSE(dialog->GetDlgItem(2683)->IsWindowEnabled());
        Click(dialog, IDCANCEL);
    });
}

// A colour's button: its swatch inside a sunken frame, the used mark
// (black, white inside) at the swatch's corner, and a faint colour crossed
// by a white line from corner to corner, which passes through the middle
// of the square, where a faint swatch would otherwise show; an invisible
// one is crossed both ways.
TEST_F(DisplayDialogsTest, ShowHideColourButtonsCrossOutFaintColoursAndMarkUsedOnes)
{
    SetPaletteColourRgb(1, 255, 0, 0);
    SetShades(1, kNormal, kNormal, kNormal, kNormal);
    document->SetCellAt(3, 3, CCell(1));
    RunCommand(4139, 496, [&](CWnd* dialog) {
        const HWND button = dialog->GetDlgItem(2453)->m_hWnd;
        const auto middle = [&] {
            const WindowImage image = CaptureWindow(button);
            const int side = std::min(image.width, image.height);
            return image.At(side / 2, side / 2);
        };
        EXPECT_EQ(middle(), RGB(255, 0, 0));
        // The used mark: white inside a black edge, before the swatch
        // begins along the diagonal from the top-left corner.
        const WindowImage normal = CaptureWindow(button);
        int white = -1, red = -1;
        for (int i = 0; i < std::min(normal.width, normal.height); i++) {
            if (white < 0 && normal.At(i, i) == RGB(255, 255, 255))
                white = i;
            if (red < 0 && normal.At(i, i) == RGB(255, 0, 0))
                red = i;
        }
        EXPECT_GE(white, 0);
        EXPECT_LT(white, red);
        Click(dialog, 2453);
        EXPECT_EQ(middle(), RGB(255, 255, 255));
        Click(dialog, 2453);
        EXPECT_EQ(middle(), RGB(255, 255, 255));
        Click(dialog, IDCANCEL);
    });
}

TEST_F(DisplayDialogsTest, ShadeKeysCycleTheCurrentColourAndAllColours)
{
    const int last = document->GetLastColourIndex();
    ASSERT_GE(last, 4);
    SetCurrentThreadColour(1);
    for (int index = 1; index <= last; ++index)
        SetShades(index, kNormal, kNormal, kNormal, kNormal);

    // Ctrl+F: the current colour's four shades one step on.
    SimulateKey(frame->m_hWnd, 'F', false, true);
    Pump();
    EXPECT_EQ(Shades(1), (std::vector<int>{kFaint, kFaint, kFaint, kFaint}));
    EXPECT_EQ(Shades(2), (std::vector<int>{kNormal, kNormal, kNormal, kNormal}));

    // Ctrl+Shift+F: most colours normal, so all become faint; then most
    // faint (none invisible), so all become invisible; then all normal.
    const int expected[] = {kFaint, kInvisible, kNormal};
    for (int shade : expected) {
        SimulateKey(frame->m_hWnd, 'F', true, true);
        Pump();
        for (int index = 1; index <= last; ++index)
            ASSERT_EQ(Shades(index), (std::vector<int>(4, shade))) << "colour " << index;
    }
    EXPECT_TRUE(document->IsChanged());
}

// Ctrl+Shift+F counts the colours by full-stitch shade: normal ones
// outnumbering both others make all faint, else faint ones outnumbering
// invisible ones make all invisible, else all become normal. Counts worked
// by hand: 10/3/0 -> faint; 2/5/1 -> invisible; 3/3/3 (no strict majority)
// -> normal; 4/4/0 (normal ties faint, faint beats invisible) -> invisible.
TEST_F(DisplayDialogsTest, CyclingAllShadesFollowsTheCountOfEachShade)
{
    struct Case {
        int normal, faint, invisible, result;
    } const cases[] = {{10, 3, 0, kFaint}, {2, 5, 1, kInvisible}, {3, 3, 3, kNormal}, {4, 4, 0, kInvisible}};
    for (const Case& c : cases) {
        const int count = c.normal + c.faint + c.invisible;
        ASSERT_TRUE(SetPaletteColourCount(count, FALSE));
        ASSERT_EQ(document->GetLastColourIndex(), count);
        for (int index = 1; index <= count; ++index) {
            const int shade = index <= c.normal ? kNormal : index <= c.normal + c.faint ? kFaint : kInvisible;
            SetShades(index, shade, kNormal, kNormal, kNormal);
        }
        SimulateKey(frame->m_hWnd, 'F', true, true);
        Pump();
        for (int index = 1; index <= count; ++index)
            ASSERT_EQ(Shades(index), (std::vector<int>(4, c.result)))
                << c.normal << "/" << c.faint << "/" << c.invisible << " colour " << index;
    }
}

TEST_F(DisplayDialogsTest, StitchDisplayListsTheStylesOfTheDesignType)
{
    // Cross stitch: "Strokes" is the fourth entry; choosing "Blocks" moves
    // the backstitches along and takes the fabric away.
    view->SetFabricType(1);
    RunCommand(4091, 159, [](CWnd* dialog) {
        EXPECT_EQ(::SendDlgItemMessage(dialog->m_hWnd, 101, CB_GETCOUNT, 0, 0), 7);
        EXPECT_EQ(ComboSelection(dialog, 1254), 1);
        SelectComboEntry(dialog, 101, 1);
        EXPECT_EQ(ComboSelection(dialog, 103), 1);
        EXPECT_EQ(ComboSelection(dialog, 1254), 0);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(view->GetDisplayType(), 1);
    EXPECT_EQ(view->GetBackstitchDisplayType(), 1);
    EXPECT_EQ(view->GetFabricType(), 0);

    // Hardanger has no "Strokes": "Black/White Symbols" is the fourth entry
    // and style 4; a fabric chosen again sets both displays to the first.
    document->SetDesignType(512);
    RunCommand(4091, 159, [](CWnd* dialog) {
        EXPECT_EQ(::SendDlgItemMessage(dialog->m_hWnd, 101, CB_GETCOUNT, 0, 0), 6);
        SelectComboEntry(dialog, 101, 3);
        SelectComboEntry(dialog, 102, 3);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(view->GetDisplayType(), 4);
    EXPECT_EQ(GetPaletteDisplayType(), 4);
}

TEST_F(DisplayDialogsTest, PerforationsAndDisplayChoicesAreStoredOnOk)
{
    document->SetDesignType(256);
    document->GetPrintOptions().SetFabricCountAcross(14.0);
    // Typed values are held to the ranges: hole size 0..15, spacing 1..100.
    RunCommand(4225, 240, [](CWnd* dialog) {
        EXPECT_EQ(dialog->GetDlgItemInt(1426, nullptr, FALSE), 14u);
        dialog->SetDlgItemText(1425, "20");
        dialog->SetDlgItemText(1426, "0");
        Click(dialog, IDOK);
    });
    EXPECT_EQ(document->GetPerforationHoleSize(), 15);
    EXPECT_DOUBLE_EQ(document->GetPrintOptions().GetFabricCountAcrossAt(0), 1.0);

    struct Case {
        int command;
        UINT dialog;
        int firstRadio;
        int choice;
        int (*read)();
    } cases[] = {{4146, 184, 1200, 3, GetPerforationDisplay}, {4330, 371, 1907, 2, GetQuickRedrawMode}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        RunCommand(c.command, c.dialog, [&](CWnd* dialog) {
            Click(dialog, c.firstRadio + c.choice);
            Click(dialog, IDOK);
        });
        EXPECT_EQ(c.read(), c.choice);
        RunCommand(c.command, c.dialog, [&](CWnd* dialog) {
            EXPECT_TRUE(Checked(dialog, c.firstRadio + c.choice));
            Click(dialog, c.firstRadio);
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(c.read(), c.choice);
    }
}
