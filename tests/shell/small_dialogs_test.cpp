// View Designs from the Window menu and the Alter Embedded Design warning,
// driven through their controls.
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "foundation/view_settings.h"
#include "document/undo_steps.h"
#include "shell/alter_embedded_design_dlg.h"
#include "shell/normal_font_setter.h"
#include "shell_fixture.h"
#include "view/ruler_bar.h"
#include "view/tavel_view.h"

#include "platform/gdi/gdi.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

class SmallDialogsTest : public ShellTest {
protected:
    // Answers dialog `id` by working it with `drive` and pressing `button`.
    static ModalHook Answer(UINT id, std::function<void(HWND)> drive, int button, int* opened)
    {
        return [=](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != id)
                return std::nullopt;
            ++*opened;
            drive(request.window);
            SendMessage(request.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                        (LPARAM)GetDlgItem(request.window, button));
            return button;
        };
    }

    static void Settings(int* tile, int* full, int* rulers) { GetViewDesignsSettings(tile, full, rulers); }
};

TEST_F(SmallDialogsTest, ViewDesignsStoresItsChoicesAndTilesTheWindows)
{
    SetViewDesignsSettings(0, 1, 0);
    ASSERT_TRUE(Choose(4093));
    ASSERT_TRUE(Choose(4218));
    int opened = 0;
    {
        ModalRecorder recorder(Answer(
            456,
            [](HWND dialog) {
                // The stored choices are shown.
                EXPECT_TRUE(IsDlgButtonChecked(dialog, 2364));
                EXPECT_TRUE(IsDlgButtonChecked(dialog, 2366));
                EXPECT_TRUE(IsDlgButtonChecked(dialog, 2367));
                SimulateClick(GetDlgItem(dialog, 2365));
                SimulateClick(GetDlgItem(dialog, 2366));
                SimulateClick(GetDlgItem(dialog, 2368));
            },
            IDOK, &opened));
        ASSERT_TRUE(Choose(4384));
    }
    EXPECT_EQ(opened, 1);
    int tile = -1, full = -1, rulers = -1;
    Settings(&tile, &full, &rulers);
    EXPECT_EQ(tile, 1);
    EXPECT_EQ(full, 0);
    EXPECT_EQ(rulers, 1);
    // Tiled horizontally: the two windows one above the other, full width.
    const auto& children = frame->GetChildren();
    ASSERT_EQ(children.size(), 2u);
    RECT a{}, b{};
    GetWindowRect(children[0]->m_hWnd, &a);
    GetWindowRect(children[1]->m_hWnd, &b);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.right, b.right);
    EXPECT_NE(a.top, b.top);
    // Show Rulers puts the rulers on every design's window.
    auto viewOf = [](CMDIChildWnd* child) { return dynamic_cast<CTavelView*>(child->GetActiveView()); };
    auto rulersShown = [&](CMDIChildWnd* child) {
        CTavelView* view = viewOf(child);
        return view->GetShowRuler() && view->GetHorzRulerBar() && view->GetHorzRulerBar()->IsWindowVisible() &&
               view->GetVertRulerBar() && view->GetVertRulerBar()->IsWindowVisible();
    };
    for (CMDIChildWnd* child : children) {
        ASSERT_NE(viewOf(child), nullptr);
        EXPECT_TRUE(rulersShown(child));
    }

    // Cancel keeps what was stored.
    {
        ModalRecorder recorder(Answer(456, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2364)); }, IDCANCEL,
                                      &opened));
        ASSERT_TRUE(Choose(4384));
    }
    Settings(&tile, &full, &rulers);
    EXPECT_EQ(tile, 1);

    // Hide Rulers takes them off every window again.
    {
        ModalRecorder recorder(Answer(456, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2367)); }, IDOK,
                                      &opened));
        ASSERT_TRUE(Choose(4384));
    }
    for (CMDIChildWnd* child : frame->GetChildren()) {
        CTavelView* view = viewOf(child);
        EXPECT_FALSE(view->GetShowRuler());
        EXPECT_FALSE(view->GetHorzRulerBar() && view->GetHorzRulerBar()->IsWindowVisible());
        EXPECT_FALSE(view->GetVertRulerBar() && view->GetVertRulerBar()->IsWindowVisible());
    }
}

TEST_F(SmallDialogsTest, AlterEmbeddedWarningAsksOnlyForKnittingGarmentPieces)
{
    EXPECT_FALSE(ConfirmAlterEmbeddedDesign());
    SetWarnEditKnitEmbeddedDoc(1);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* garment = GetActiveDocument();
    // A cross-stitch design goes ahead without a question.
    EXPECT_TRUE(ConfirmAlterEmbeddedDesign());

    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* piece = GetActiveDocument();
    ASSERT_EQ(piece->GetDesignType(), 2);
    piece->SetGarmentPieceOwner(garment);
    piece->SetAlterEmbeddedWarning(TRUE);
    int opened = 0;
    {
        // Cancel stops the option.
        ModalRecorder recorder(Answer(509, [](HWND) {}, IDCANCEL, &opened));
        EXPECT_FALSE(ConfirmAlterEmbeddedDesign());
    }
    {
        ModalRecorder recorder(Answer(
            509,
            [](HWND dialog) {
                EXPECT_TRUE(IsDlgButtonChecked(dialog, 2741));
                SimulateClick(GetDlgItem(dialog, 2742));
            },
            IDOK, &opened));
        EXPECT_TRUE(ConfirmAlterEmbeddedDesign());
        // This design is not asked again, and the setting stays on.
        EXPECT_TRUE(ConfirmAlterEmbeddedDesign());
    }
    EXPECT_EQ(opened, 2);
    EXPECT_FALSE(piece->GetAlterEmbeddedWarning());
    EXPECT_EQ(GetWarnEditKnitEmbeddedDoc(), 1);
    {
        // Never again: the setting goes off.
        piece->SetAlterEmbeddedWarning(TRUE);
        ModalRecorder recorder(
            Answer(509, [](HWND dialog) { SimulateClick(GetDlgItem(dialog, 2743)); }, IDOK, &opened));
        EXPECT_TRUE(ConfirmAlterEmbeddedDesign());
    }
    EXPECT_EQ(GetWarnEditKnitEmbeddedDoc(), 0);
    EXPECT_TRUE(piece->GetAlterEmbeddedWarning());
    piece->SetGarmentPieceOwner(nullptr);
}

std::vector<std::string> g_countSteps;
void RecordCountStep(const char* name, BOOL)
{
    g_countSteps.push_back(name);
}

TEST_F(SmallDialogsTest, StitchCountCommandsAskBeforeAlteringAGarmentPiece)
{
    // Set Fabric Count..., Set Pin Count and Set Stitch Counts change the
    // piece's size: declining the warning leaves the counts unasked and
    // names no undo step.
    SetWarnEditKnitEmbeddedDoc(1);
    ASSERT_TRUE(Choose(4093));
    CTavelDoc* garment = GetActiveDocument();
    ASSERT_TRUE(ChooseNewKnitting(4094));
    CTavelDoc* piece = GetActiveDocument();
    piece->SetGarmentPieceOwner(garment);
    for (int command : {4108, 4298, 4736}) {
        SCOPED_TRACE(command);
        piece->SetAlterEmbeddedWarning(TRUE);
        g_countSteps.clear();
        const UndoStepRecorder previous = SetUndoStepRecorder(RecordCountStep);
        int warned = 0, counts = 0;
        {
            ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog)
                    return std::nullopt;
                if (request.id == 509) {
                    ++warned;
                    return IDCANCEL;
                }
                ++counts;
                return IDCANCEL;
            });
            // Only Set Stitch Counts is on a knitting design's menu; the
            // others arrive as commands sent to the frame.
            frame->SendMessage(WM_COMMAND, (WPARAM)command, 0);
            Pump();
        }
        EXPECT_EQ(warned, 1);
        EXPECT_EQ(counts, 0);
        EXPECT_TRUE(g_countSteps.empty());
        // Going ahead opens the Stitch Counts dialog.
        {
            ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
                if (request.kind != ModalKind::Dialog)
                    return std::nullopt;
                if (request.id == 509)
                    return IDOK;
                counts += request.id == 170;
                return IDCANCEL;
            });
            frame->SendMessage(WM_COMMAND, (WPARAM)command, 0);
            Pump();
        }
        SetUndoStepRecorder(previous);
        EXPECT_EQ(counts, 1);
        EXPECT_EQ(g_countSteps, std::vector<std::string>{"stitch counts"});
    }
    piece->SetGarmentPieceOwner(nullptr);
}

} // namespace

namespace {

// The font messages a window of the recording class took.
struct FontMessages {
    int count = 0;
    int withRedraw = 0;
    HFONT last = nullptr;
};
FontMessages g_fontMessages;

LRESULT RecordFontMessages(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFONT) {
        ++g_fontMessages.count;
        g_fontMessages.withRedraw += lParam != 0;
        g_fontMessages.last = (HFONT)wParam;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

} // namespace

// A dialog of 1,001 controls in a bold font: the first 1,000 take the same
// font at normal weight (400), none of them asked to repaint on its own;
// the one left over is given none.
TEST(NormalFontSetterTest, TheFirstThousandControlsTakeTheNormalFontWithoutRepainting)
{
    WNDCLASS windowClass{};
    windowClass.lpfnWndProc = RecordFontMessages;
    windowClass.lpszClassName = "FontRecordingWindow";
    RegisterClass(&windowClass);
    HWND dialog = CreateWindowEx(0, "FontRecordingWindow", "", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr, nullptr,
                                 nullptr);
    ASSERT_NE(dialog, nullptr);
    LOGFONT bold{};
    bold.lfHeight = -13;
    bold.lfWeight = 700;
    std::strcpy(bold.lfFaceName, "DejaVu Sans");
    HFONT dialogFont = CreateFontIndirect(&bold);
    SendMessage(dialog, WM_SETFONT, (WPARAM)dialogFont, FALSE);
    std::vector<HWND> controls;
    for (int i = 0; i < 1001; ++i)
        controls.push_back(CreateWindowEx(0, "FontRecordingWindow", "", WS_CHILD, 0, 0, 10, 10, dialog,
                                          (HMENU)(INT_PTR)(100 + i), nullptr, nullptr));
    g_fontMessages = FontMessages{};
    ASSERT_TRUE(GetUseNormalFonts());
    {
        CNormalFontSetter setter(dialog);
        EXPECT_EQ(g_fontMessages.count, CNormalFontSetter::kMaxChildren);
        EXPECT_EQ(g_fontMessages.count, 1000);
        EXPECT_EQ(g_fontMessages.withRedraw, 0);
        LOGFONT given{};
        ASSERT_NE(GetObject(g_fontMessages.last, sizeof given, &given), 0);
        EXPECT_EQ(given.lfWeight, 400);
        EXPECT_EQ(given.lfHeight, -13);
        int withoutFont = 0;
        for (HWND control : controls)
            withoutFont += (HFONT)SendMessage(control, WM_GETFONT, 0, 0) == nullptr;
        EXPECT_EQ(withoutFont, 1);
    }
    DestroyWindow(dialog);
    DeleteObject(dialogFont);
}

namespace {

// Set Pin Count on a lace design: the "Pin Count" dialog shows one count
// (its field's label "1" with it, the others hidden) and opens in the
// program's own unit of length, metric here, whatever unit was chosen
// with OK before (that choice is the other designs' fabric count unit).
TEST_F(SmallDialogsTest, PinCountShowsOneCountInTheProgramsUnit)
{
    const int metric = GetMetric();
    const BOOL countsMetric = GetSettingInt("Program Settings", "StitchCountsAreMetric", 0);
    SetMetric(1);
    SetDefaultDesignType(8192);
    frame->SendMessage(WM_COMMAND, MAKEWPARAM(4000, 0), 0);
    Pump();
    ASSERT_NE(GetActiveDocument(), nullptr);
    ASSERT_EQ(GetActiveDocument()->GetDesignType(), 8192);
    std::vector<std::pair<UINT, UINT>> units;
    std::vector<std::pair<BOOL, BOOL>> fieldsShown;
    auto runPinCount = [&](int choose) {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 295)
                return std::nullopt;
            units.emplace_back(IsDlgButtonChecked(request.window, 1109), IsDlgButtonChecked(request.window, 1110));
            fieldsShown.emplace_back(IsWindowVisible(GetDlgItem(request.window, 1112)),
                                     IsWindowVisible(GetDlgItem(request.window, 1117)));
            if (choose)
                SimulateClick(GetDlgItem(request.window, choose));
            SimulateClick(GetDlgItem(request.window, IDOK));
            return IDOK;
        });
        ASSERT_TRUE(Choose(4298));
    };
    runPinCount(1109);
    runPinCount(0);
    SetMetric(metric);
    WriteSettingInt("Program Settings", "StitchCountsAreMetric", countsMetric);
    ASSERT_EQ(units.size(), 2u);
    for (const auto& unit : units)
        EXPECT_EQ(unit, std::make_pair((UINT)BST_UNCHECKED, (UINT)BST_CHECKED));
    for (const auto& shown : fieldsShown)
        EXPECT_EQ(shown, std::make_pair(TRUE, FALSE));
}

} // namespace
