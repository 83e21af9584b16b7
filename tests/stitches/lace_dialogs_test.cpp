// The lace settings dialogs opened from the running program's menus and
// from New Design, their fields typed into and spun as a user does, and
// what OK leaves behind.
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/view_settings.h"
#include "lines/line_segment.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/menu.h"
#include "shell/new_design_defaults.h"
#include "shell/shell_fixture.h"
#include "stitches/lace_grid.h"
#include "stitches/lace_grid_circular.h"
#include "stitches/lace_grid_elliptical.h"
#include "support/modal_expectations.h"
#include "view/tavel_view.h"
#include "platform/windows/menu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// A text of 64 characters or more comes back cut, and a failed read gives an empty string.
std::string Text(HWND dialog, int id)
{
    char text[64] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// Types into the field and moves the focus on, as leaving it does.
void TypeAndLeave(HWND dialog, int id, const char* text, int next)
{
    // The field has to hold the focus first. Setting its text does not move the focus, and an edit
    // control sends EN_KILLFOCUS just when it loses it; the clamped values the tests read appear
    // after that step.
    SetFocus(GetDlgItem(dialog, id));
    SetDlgItemText(dialog, id, text);
    SetFocus(GetDlgItem(dialog, next));
}

// A click on the spin's up arrow from the position it shows.
void SpinUp(HWND dialog, int spin, int position)
{
    // The notification goes straight to the dialog, and the spin control itself is not touched.
    // What changes in the field is therefore the dialog's own answer to UDN_DELTAPOS, complete
    // when SendMessage returns.
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(dialog, spin);
    change.hdr.idFrom = (UINT_PTR)spin;
    change.hdr.code = UDN_DELTAPOS;
    change.iPos = position;
    change.iDelta = 1;
    SendMessage(dialog, WM_NOTIFY, (WPARAM)spin, (LPARAM)&change);
}

// Builds a hook for one dialog template. Requests of another kind or template get nullopt, so
// recorders for two dialogs can be alive together. The hook copies act and button, but act itself
// often refers to locals of the test, which must outlive the recorder.
ModalHook Drive(UINT templateId, std::function<void(HWND)> act, int button = IDOK)
{
    return [=](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != templateId)
            return std::nullopt;
        act(request.window);
        // act may have closed the dialog itself, and then there is no button left to click.
        if (IsWindow(request.window))
            SimulateClick(GetDlgItem(request.window, button));
        return button;
    };
}

// A test calls OpenLace before it uses doc, which is null until then. The pointer is borrowed from
// the program and not deleted here.
class LaceDialogTest : public ShellTest {
protected:
    void OpenLace(int width, int height)
    {
        // These defaults must be in place before the command is sent, because no dialog asks for
        // the type, size and angle.
        SetDefaultDesignType(8192);
        SetNewDesignWidth(width);
        SetNewDesignHeight(height);
        SetNewDesignAngle(45);
        // File > New without its dialog, as the New toolbar button does.
        frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
        Pump();
        doc = GetActiveDocument();
        ASSERT_NE(doc, nullptr);
    }
    CTavelDoc* doc = nullptr;
};

} // namespace

TEST_F(LaceDialogTest, GridAngleClampsAndTakesEveryLineThroughTheLattice)
{
    OpenLace(20, 20);
    // A line from pin (2, 2 rows) to pin (4, 6 rows): at 60 degrees the
    // rows come closer, the columns stay.
    CLineSegment line;
    // Rows are 0.5 / tan(angle) apart: 0.5 at 45 degrees, about 0.289 at 60. The line keeps its
    // rows, 2 and 6, so its ends move from y 1 and 3 to about 0.58 and 1.73, while x stays.
    const double a45 = 0.5 / std::tan(0.785398163375);
    line.SetStart(CDoublePoint(2, 2 * a45));
    line.SetEnd(CDoublePoint(4, 6 * a45));
    doc->AddLine(line);
    std::vector<std::string> seen;
    ModalRecorder recorder(Drive(2217, [&](HWND dialog) {
        seen.push_back(Text(dialog, 1445));
        TypeAndLeave(dialog, 1445, "90", 1);
        seen.push_back(Text(dialog, 1445));
        TypeAndLeave(dialog, 1445, "2", 1);
        seen.push_back(Text(dialog, 1445));
        SpinUp(dialog, 1446, 40); // the angle plus the step, not the position
        seen.push_back(Text(dialog, 1445));
        TypeAndLeave(dialog, 1445, "60", 1);
    }));
    ASSERT_TRUE(Choose(4350));
    EXPECT_EQ(seen, (std::vector<std::string>{"45", "85", "5", "6"}));
    EXPECT_NEAR(doc->GetFirstGridAngle(), 60 * 3.1415926535 / 180, 1e-12);
    doc->GetLine(&line, 0);
    const double a60 = 0.5 / std::tan(60 * 3.1415926535 / 180);
    EXPECT_NEAR(line.GetStart().x, 2, 1.0 / 256);
    EXPECT_NEAR(line.GetStart().y, 2 * a60, 1.0 / 256);
    EXPECT_NEAR(line.GetEnd().y, 6 * a60, 1.0 / 256);
    EXPECT_TRUE(doc->IsChanged());
}

TEST_F(LaceDialogTest, PinLineSettingsClampTheSpacingsAndStoreThem)
{
    OpenLace(20, 20);
    std::vector<std::string> seen;
    ModalRecorder recorder(Drive(423, [&](HWND dialog) {
        seen.push_back(Text(dialog, 2115));
        TypeAndLeave(dialog, 2115, "0.05", 2117);
        seen.push_back(Text(dialog, 2115));
        TypeAndLeave(dialog, 2117, "250", 2115);
        seen.push_back(Text(dialog, 2117));
        SpinUp(dialog, 2116, 10);
        seen.push_back(Text(dialog, 2115));
        // CB_SETCURSEL sends no CBN_SELCHANGE, so the dialog learns of this choice by reading the
        // combo box itself.
        SendMessage(GetDlgItem(dialog, 2119), CB_SETCURSEL, 1, 0);
    }));
    ASSERT_TRUE(Choose(4353));
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "0.1", "100.0", "1.1"}));
    EXPECT_DOUBLE_EQ(GetPinSpacing(), 1.1);
    EXPECT_DOUBLE_EQ(GetDoublePinSpacing(), 100.0);
    EXPECT_EQ(GetDoubleStyle(), 1);
}

TEST_F(LaceDialogTest, TallySizeAndShowHideStitches)
{
    OpenLace(20, 20);
    ModalRecorder tally(Drive(366, [&](HWND dialog) {
        // A width of 5 is raised to 10 on leaving the field, while a height of 75 is taken as
        // typed.
        EXPECT_EQ(Text(dialog, 1911), "25");
        TypeAndLeave(dialog, 1911, "5", 1913);
        EXPECT_EQ(Text(dialog, 1911), "10");
        TypeAndLeave(dialog, 1913, "75", 1911);
    }));
    ASSERT_TRUE(Choose(4335));
    EXPECT_EQ(GetTallyWidth(), 10);
    EXPECT_EQ(GetTallyHeight(), 75);

    // Pins faint, tallies invisible; the others as they were.
    ModalRecorder showHide(Drive(426, [&](HWND dialog) {
        EXPECT_EQ(IsDlgButtonChecked(dialog, 2130), BST_CHECKED);
        SendMessage(GetDlgItem(dialog, 2131), BM_CLICK, 0, 0);
        SendMessage(GetDlgItem(dialog, 2156), BM_CLICK, 0, 0);
    }));
    ASSERT_TRUE(Choose(4362));
    // Layer 0 is the pins and layer 7 the tallies; 1 means faint and 2 invisible. Layer 8 was not
    // clicked and keeps 0.
    EXPECT_EQ(doc->GetLayerDisplay(0), 1);
    EXPECT_EQ(doc->GetLayerDisplay(7), 2);
    EXPECT_EQ(doc->GetLayerDisplay(8), 0);
}

// Tally Size's OK asks for a redraw only when a size changed.
TEST_F(LaceDialogTest, TallySizeOkWithoutChangesLeavesTheViewAlone)
{
    OpenLace(20, 20);
    CTavelView* view = ::GetActiveView();
    ASSERT_NE(view, nullptr);
    const struct {
        const char* width;
        bool redrawn;
    } cases[] = {{nullptr, false}, {"30", true}, {"30", false}};
    // The order of the cases counts: the second stores 30, so the same 30 typed in the third is no
    // change.
    for (const auto& c : cases) {
        ModalRecorder tally(Drive(366, [&](HWND dialog) {
            if (c.width)
                TypeAndLeave(dialog, 1911, c.width, 1913);
        }));
        Pump();
        // Painting what is still pending empties the update region, so that a region found after
        // OK comes from the dialog.
        view->UpdateWindow();
        ASSERT_TRUE(ChooseMenuCommand(frame->m_hWnd, 4335));
        // The region is read before messages are pumped, since a paint would empty it. FALSE asks
        // GetUpdateRect not to erase the background.
        RECT pending{};
        EXPECT_EQ(GetUpdateRect(view->m_hWnd, &pending, FALSE) != FALSE, c.redrawn) << (c.width ? c.width : "-");
    }
    EXPECT_EQ(GetTallyWidth(), 30);
}

TEST_F(LaceDialogTest, ShapedLaceDesignsTakeTheirSizesFromTheGridDialogs)
{
    struct Case {
        const char* shape;
        UINT dialog;
        std::function<void(HWND)> act;
        int width, height, kind, outline;
    };
    // The lambdas in the table write here by reference, so this must be declared before them.
    // Entries come in case order: one from the circle, two from the ellipse, three from the
    // corner.
    std::vector<std::string> seen;
    const Case cases[] = {
        // Inner radius 0 becomes 1, outer 2 becomes 3; then 10 and 20 give
        // diameters 20 and 40.
        {"Circular", 2206,
         [&](HWND d) {
             TypeAndLeave(d, 2028, "0", 2030);
             TypeAndLeave(d, 2030, "2", 2028);
             seen.push_back(Text(d, 2028) + " " + Text(d, 2030));
             TypeAndLeave(d, 2028, "10", 2030);
             TypeAndLeave(d, 2030, "20", 2028);
         },
         40, 40, LACE_GRID_CIRCULAR, 3},
        // Width 30, height 60 and 20 pins become 15 pins; 3 pins become 5.
        {"Ellipse", 2212,
         [&](HWND d) {
             // The band can be no wider than half the smaller side: 30 / 2 = 15 pins.
             TypeAndLeave(d, 2037, "30", 2036);
             TypeAndLeave(d, 2036, "60", 1991);
             TypeAndLeave(d, 1991, "20", 2036);
             seen.push_back(Text(d, 1991));
             TypeAndLeave(d, 1991, "3", 2036);
             seen.push_back(Text(d, 1991));
         },
         30, 60, LACE_GRID_ELLIPTICAL, 4},
        // Height 30 and width 40 become width 25; at 45 degrees the corner
        // modes are disabled.
        {"Corner", 2226,
         [&](HWND d) {
             TypeAndLeave(d, 2113, "30", 2114);
             TypeAndLeave(d, 2114, "40", 2113);
             seen.push_back(Text(d, 2114));
             seen.push_back(IsWindowEnabled(GetDlgItem(d, 2116)) ? "enabled" : "disabled");
             // Height 9 becomes 10, and the width at most 10 - 5 = 5.
             TypeAndLeave(d, 2113, "9", 2114);
             seen.push_back(Text(d, 2113) + " " + Text(d, 2114));
             TypeAndLeave(d, 2113, "30", 2114);
             TypeAndLeave(d, 2114, "25", 2113);
         },
         30, 30, LACE_GRID_RECTANGULAR, 5},
    };
    for (const Case& c : cases) {
        ModalRecorder newDesign(Drive(330, [&](HWND d) {
            HWND combo = GetDlgItem(d, 103);
            const int index = (int)SendMessage(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)c.shape);
            SendMessage(combo, CB_SETCURSEL, (WPARAM)index, 0);
            // Selecting by message does not notify the parent, so the change is reported by hand,
            // as a user's choice would do.
            SendMessage(d, WM_COMMAND, MAKEWPARAM(103, CBN_SELCHANGE), (LPARAM)combo);
            SetDlgItemText(d, 1709, "45");
        }));
        ModalRecorder size(Drive(c.dialog, c.act));
        ASSERT_TRUE(Choose(4302));
        // Both recorders also see requests that are not theirs, so the list is filtered by
        // template; the grid dialog must have opened exactly once.
        const auto& asked = size.Requests();
        ASSERT_EQ(std::count_if(asked.begin(), asked.end(), [&](auto& r) { return r.id == c.dialog; }), 1)
            << c.shape;
        CTavelDoc* document = GetActiveDocument();
        ASSERT_NE(document, nullptr);
        EXPECT_EQ(document->GetWidth(), c.width) << c.shape;
        EXPECT_EQ(document->GetHeight(), c.height) << c.shape;
        EXPECT_EQ(document->GetOutlineShape(), c.outline) << c.shape;
        ASSERT_GT(document->GetGridCount(), 0) << c.shape;
        EXPECT_EQ(document->GetGrid(0)->GetKind(), c.kind) << c.shape;
        if (c.kind == LACE_GRID_CIRCULAR) {
            auto* ring = static_cast<CCircularLaceGrid*>(document->GetGrid(0));
            EXPECT_EQ(ring->GetInnerRadius(), 10);
            EXPECT_EQ(ring->GetOuterRadius(), 20);
            EXPECT_EQ(ring->GetMultiple(), 8);
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"1 3", "15", "5", "25", "disabled", "10 5"}));

    // Cancel in a grid dialog makes nothing.
    const int before = (int)(GetActiveDocument() != nullptr);
    ModalRecorder newDesign(Drive(330, [&](HWND d) {
        HWND combo = GetDlgItem(d, 103);
        SendMessage(combo, CB_SETCURSEL, (WPARAM)SendMessage(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)"Circular"),
                    0);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(103, CBN_SELCHANGE), (LPARAM)combo);
    }));
    // Cancel is pressed in the second dialog, after New Design was accepted. The document active
    // before the command must still be the active one.
    CTavelDoc* active = GetActiveDocument();
    ModalRecorder cancel(Drive(2206, [](HWND) {}, IDCANCEL));
    ASSERT_TRUE(Choose(4302));
    EXPECT_EQ(GetActiveDocument(), active);
    EXPECT_EQ(before, 1);
}
