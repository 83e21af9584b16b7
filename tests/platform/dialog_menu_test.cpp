// A dialog with a menu bar: from its template or set afterwards, the bar
// sits above the controls, which keep their places below it, and the
// bar's commands reach the dialog procedure.
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/menu.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

constexpr int kPlainDialog = 9201;
constexpr int kWithMenu = 9202;
constexpr int kMissingMenu = 9203;
// A menu's id, not a template's. The tests rely on its contents: three entries in the bar, and the
// commands ID_FILE_NEW, ID_APP_EXIT and ID_VIEW_TOOLBAR within it.
constexpr int kFrameMenu = 7240;
constexpr int kMenuDialogEdit = 100;

// Shared by the dialogs of a test, since they all run RecordingDialogProc. Only SetUp clears it,
// so a count includes the commands of the test's earlier steps.
std::vector<WPARAM> g_menuDialogCommands;

// Menu commands only: controls notify with their window in lParam.
INT_PTR RecordingDialogProc(HWND, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && lParam == 0) {
        g_menuDialogCommands.push_back(wParam);
        return TRUE;
    }
    // TRUE at WM_INITDIALOG lets the system set the first focus. Other messages, a control's
    // WM_COMMAND among them, get FALSE and so default handling.
    return message == WM_INITDIALOG;
}

class DialogMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_menuDialogCommands.clear();
        DialogTemplate t;
        t.caption = "Menu";
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        t.cx = 160;
        t.cy = 100;
        t.controls = {
            {kMenuDialogEdit, "EDIT", "", WS_BORDER | WS_TABSTOP, 7, 7, 80, 12},
            {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 80, 50, 14},
        };
        // The templates differ in id and menu id alone, so a difference in layout between two of
        // the dialogs comes from the bar. The first pair spells out its type because the braced
        // ones after it give the compiler nothing to deduce it from.
        for (auto [id, menu] : {std::pair{kPlainDialog, 0}, {kWithMenu, kFrameMenu}, {kMissingMenu, 9999}}) {
            t.id = id;
            t.menuId = menu;
            RegisterDialogTemplate(t);
        }
    }
    void TearDown() override
    {
        for (int id : {kPlainDialog, kWithMenu, kMissingMenu})
            UnregisterDialogTemplate(id);
    }

    // The dialog is modeless: the call returns at once and the test must destroy the window
    // itself.
    static HWND Open(int id) { return CreateDialog(nullptr, MAKEINTRESOURCE(id), nullptr, RecordingDialogProc); }

    // The control's rectangle in the dialog's client coordinates.
    static RECT ControlRect(HWND dialog, int id)
    {
        RECT r{};
        GetWindowRect(GetDlgItem(dialog, id), &r);
        // A null source window means screen coordinates; the 2 has the RECT converted as two
        // points, its top left and bottom right corners.
        MapWindowPoints(nullptr, dialog, reinterpret_cast<LPPOINT>(&r), 2);
        return r;
    }
    static int ClientHeight(HWND dialog)
    {
        RECT r{};
        GetClientRect(dialog, &r);
        return r.bottom - r.top;
    }
    // Measures a dialog against the plain one. The bar counts as part of the client area here:
    // with a bar of 20 pixels, a control at top 130 must be at 150 and the client area 20 taller,
    // while left edges and sizes stay. A shift of 0 demands the same layout.
    static void ExpectShifted(HWND dialog, HWND plain, int by)
    {
        for (int id : {kMenuDialogEdit, IDOK}) {
            RECT was = ControlRect(plain, id);
            RECT now = ControlRect(dialog, id);
            EXPECT_EQ(now.left, was.left) << id;
            EXPECT_EQ(now.top, was.top + by) << id;
            EXPECT_EQ(now.right - now.left, was.right - was.left) << id;
            EXPECT_EQ(now.bottom - now.top, was.bottom - was.top) << id;
        }
        EXPECT_EQ(ClientHeight(dialog), ClientHeight(plain) + by);
    }
};

TEST_F(DialogMenuTest, TemplateMenuShowsAboveControlsAndSendsCommands)
{
    HWND plain = Open(kPlainDialog);
    HWND dialog = Open(kWithMenu);
    ASSERT_TRUE(plain && dialog);
    EXPECT_EQ(GetMenu(plain), nullptr);
    HMENU menu = GetMenu(dialog);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 3);

    // The dialog grew by the bar's height and the controls moved with it.
    int bar = ClientHeight(dialog) - ClientHeight(plain);
    // The height is measured, not fixed, so 0 has to be ruled out: without a bar, the comparison
    // below would hold with no shift at all.
    EXPECT_GT(bar, 0);
    ExpectShifted(dialog, plain, bar);

    // No messages are pumped before the list is read, so the command must have reached the
    // procedure when this call returns.
    EXPECT_TRUE(ChooseMenuCommand(dialog, ID_FILE_NEW));
    ASSERT_EQ(g_menuDialogCommands.size(), 1u);
    EXPECT_EQ(LOWORD(g_menuDialogCommands[0]), ID_FILE_NEW);
    EXPECT_EQ(HIWORD(g_menuDialogCommands[0]), 0);

    // A disabled item sends nothing.
    EnableMenuItem(menu, ID_APP_EXIT, MF_BYCOMMAND | MF_GRAYED);
    EXPECT_FALSE(ChooseMenuCommand(dialog, ID_APP_EXIT));
    EXPECT_EQ(g_menuDialogCommands.size(), 1u);

    // The template's menu goes with the dialog.
    DestroyWindow(dialog);
    EXPECT_FALSE(IsMenu(menu));
    DestroyWindow(plain);
}

TEST_F(DialogMenuTest, MenuSetLaterMakesRoomAndTakingItAwayGivesItBack)
{
    HWND plain = Open(kPlainDialog);
    HWND dialog = Open(kPlainDialog);
    ASSERT_TRUE(plain && dialog);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(kFrameMenu));
    CWnd* wnd = CWnd::FromHandle(dialog);
    ASSERT_TRUE(wnd->SetMenu(&menu));
    // Both sides look the object up by handle, so one handle must give one CMenu pointer.
    EXPECT_EQ(wnd->GetMenu(), CMenu::FromHandle(menu));
    int bar = ClientHeight(dialog) - ClientHeight(plain);
    EXPECT_GT(bar, 0);
    ExpectShifted(dialog, plain, bar);

    // Setting the same menu again moves nothing further.
    ASSERT_TRUE(SetMenu(dialog, menu));
    // The shift is still the one measured after the first call; making room twice would show as 2
    // * bar.
    ExpectShifted(dialog, plain, bar);

    EXPECT_TRUE(ChooseMenuCommand(dialog, ID_VIEW_TOOLBAR));
    ASSERT_EQ(g_menuDialogCommands.size(), 1u);
    EXPECT_EQ(LOWORD(g_menuDialogCommands[0]), ID_VIEW_TOOLBAR);

    ASSERT_TRUE(wnd->SetMenu(nullptr));
    EXPECT_EQ(GetMenu(dialog), nullptr);
    ExpectShifted(dialog, plain, 0);
    DestroyWindow(dialog);
    DestroyWindow(plain);
    // A menu the caller set stays the caller's.
    EXPECT_TRUE(IsMenu(menu));
}

TEST_F(DialogMenuTest, MissingMenuTableOpensWithoutBar)
{
    HWND plain = Open(kPlainDialog);
    HWND dialog = Open(kMissingMenu);
    ASSERT_TRUE(plain && dialog);
    EXPECT_EQ(GetMenu(dialog), nullptr);
    ExpectShifted(dialog, plain, 0);
    DestroyWindow(dialog);
    DestroyWindow(plain);
}

} // namespace
