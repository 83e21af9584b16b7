// The symbol dialogs in the running program: the Palette menu's "Edit
// Symbols..." opens the editor over the main window's client area with its
// own menu bar, "Symbol Files..." lists the program folder's symbol files.
#include "shell_fixture.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"
#include "platform/base/files.h"
#include "platform/windows/input_simulation.h"
#include "support/dialog_driving.h"

#include <string>
#include <vector>

namespace {

class SymbolDialogsProgramTest : public ShellTest {};

TEST_F(SymbolDialogsProgramTest, PaletteMenuOpensTheEditorAndTheSymbolFiles)
{
    ASSERT_TRUE(Choose(4093));
    std::vector<std::string> seen;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        seen.push_back(request.caption);
        if (request.id == 186) {
            // The whole client area of the main window, three tabs, the
            // symbol menus in the dialog's own menu bar.
            RECT client{}, window{};
            GetClientRect(frame->m_hWnd, &client);
            GetWindowRect(dialog, &window);
            EXPECT_EQ(window.right - window.left, client.right - client.left);
            EXPECT_EQ(window.bottom - window.top, client.bottom - client.top);
            EXPECT_EQ(SendDlgItemMessage(dialog, 1208, TCM_GETITEMCOUNT, 0, 0), 3);
            HMENU menu = GetMenu(dialog);
            EXPECT_NE(menu, nullptr);
            EXPECT_EQ(GetMenuItemCount(menu), 3);
            RECT big{};
            GetWindowRect(GetDlgItem(dialog, 1212), &big);
            EXPECT_GT(big.right - big.left, 64 * 2);
        } else if (request.id == 510) {
            EXPECT_GE(SendDlgItemMessage(dialog, 2346, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM) "tavel"), 0);
        } else {
            return std::nullopt;
        }
        SimulateClick(GetDlgItem(dialog, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4150));
    ASSERT_TRUE(Choose(4759));
    EXPECT_EQ(seen, (std::vector<std::string>{"Edit Symbol", "Symbol Files"}));
}

TEST_F(SymbolDialogsProgramTest, CopyingASymbolFileTypesTheNewNameOverTheOldOne)
{
    ASSERT_TRUE(Choose(4093));
    std::string typed;
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        HWND dialog = request.window;
        if (request.id == 510) {
            SendDlgItemMessage(dialog, 2346, LB_SELECTSTRING, (WPARAM)-1, (LPARAM) "tavel");
            SimulateClick(GetDlgItem(dialog, 1961));
            SimulateClick(GetDlgItem(dialog, IDCANCEL));
            return IDCANCEL;
        }
        if (request.id == 512) {
            // The name box offers the file's own name, selected, so that
            // what the user types replaces it.
            EXPECT_EQ(DialogItemText(dialog, 2757), "tavel");
            SimulateTyping(GetDlgItem(dialog, 2757), "copied");
            typed = DialogItemText(dialog, 2757);
            SimulateClick(GetDlgItem(dialog, IDOK));
            return IDOK;
        }
        return std::nullopt;
    });
    ASSERT_TRUE(Choose(4759));
    EXPECT_EQ(typed, "copied");
    EXPECT_NE(GetFileAttributes(ProgramFile("copied.bsy").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributes(ProgramFile("tavelcopied.bsy").c_str()), INVALID_FILE_ATTRIBUTES);
}

} // namespace
