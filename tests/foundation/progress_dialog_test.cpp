/*
 * Runs the progress box, meter, status window, one-time message and folder chooser as real windows
 * and reads their controls back by id. The progress box is reached through free functions that
 * share one current window, so it has to be begun before steps count and ended afterwards. The
 * modal dialogs are answered by a ModalRecorder callback, which acts as the user while the dialog
 * is open and returns the result.
 */
#include "foundation/dialog_helpers.h"
#include "foundation/message_dialog.h"
#include "foundation/progress_windows.h"
#include "foundation/select_folder_dialog.h"
#include "foundation/view_settings.h"

#include "platform/base/paths.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "resources/dialog_templates.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class ProgressDialogTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProgramDialogTemplates(); }
    // Closes a box left open by a test that stopped early or never ended it; with no box open the
    // call does nothing.
    void TearDown() override { EndProgress(); }

    // The buffer starts out empty and holds 127 characters, so longer text comes back cut.
    static std::string Text(HWND dialog, int id)
    {
        char text[128] = "";
        GetDlgItemText(dialog, id, text, sizeof(text));
        return text;
    }
};

TEST_F(ProgressDialogTest, ProgressShowsEachNewPercentageOnce)
{
    StepProgress(5); // no box: nothing happens
    BeginProgress("Saving", 8);
    HWND box = GetProgressWindow();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(GetDialogTemplateId(box), 149);
    char caption[64] = "";
    GetWindowText(box, caption, sizeof(caption));
    EXPECT_STREQ(caption, "Saving");
    // 1 of 8 is 12.5 percent, and the fraction is dropped.
    StepProgress(1);
    EXPECT_EQ(Text(box, 100), "12% complete");
    // The same percentage again leaves the text alone.
    SetDlgItemText(box, 100, "marker");
    // The argument is the position reached, not an amount to add: adding would make this 2 of 8
    // and replace the marker with 25%.
    StepProgress(1);
    EXPECT_EQ(Text(box, 100), "marker");
    StepProgress(8);
    EXPECT_EQ(Text(box, 100), "100% complete");
    EndProgress();
    EXPECT_FALSE(IsWindow(box));
    EXPECT_EQ(GetProgressWindow(), nullptr);
    EndProgress();
}

TEST_F(ProgressDialogTest, ProgressWithZeroTotalCountsAsOne)
{
    BeginProgress("Zero", 0);
    StepProgress(1);
    EXPECT_EQ(Text(GetProgressWindow(), 100), "100% complete");
}

TEST_F(ProgressDialogTest, MeterAndStatusWindowShowTheirTexts)
{
    {
        CMeterDlg meter("Counting", 0, nullptr);
        EXPECT_EQ(Text(meter.GetSafeHwnd(), 100), "0% complete");
        meter.SetPosition(1);
        EXPECT_EQ(Text(meter.GetSafeHwnd(), 100), "100% complete");
        // Restart replaces the total as well as the caption, so position 3 is now measured against
        // 4 and gives 75%.
        meter.Restart("Again", 4);
        meter.SetPosition(3);
        EXPECT_EQ(Text(meter.GetSafeHwnd(), 100), "75% complete");
        char caption[64] = "";
        GetWindowText(meter.GetSafeHwnd(), caption, sizeof(caption));
        EXPECT_STREQ(caption, "Again");
    }
    CStatusWnd status("Busy", "first", nullptr);
    HWND window = status.GetSafeHwnd();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Text(window, 1249), "first");
    status.SetLine3("third");
    // Setting the third line leaves the second as it was, still empty.
    EXPECT_EQ(Text(window, 1250), "");
    EXPECT_EQ(Text(window, 1251), "third");
}

TEST_F(ProgressDialogTest, SwitchedOffMessageStaysOff)
{
    SetShowMessage(7, 1);
    int shown = 0;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            // Only dialog 531 is answered and counted here; for others the callback gives no
            // answer of its own.
            if (request.id != 531)
                return std::nullopt;
            ++shown;
            EXPECT_EQ(Text(request.window, 1754), "Tip of the day");
            // The switch has to be clicked before OK, because its state is stored on OK; the next
            // test shows that Cancel drops it.
            SimulateClick(GetDlgItem(request.window, 2808));
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        });
        ShowMessageOnce("Tip of the day", 7);
        // The first call left the setting at 0, so this one opens nothing and the count stays at
        // 1.
        ShowMessageOnce("Tip of the day", 7);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(GetShowMessage(7), 0);
}

TEST_F(ProgressDialogTest, MessageClosedWithoutOkStoresNothing)
{
    SetShowMessage(8, 1);
    ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        SimulateClick(GetDlgItem(request.window, 2808));
        return IDCANCEL;
    });
    ShowMessageOnce("Other", 8);
    EXPECT_EQ(recorder.Requests().size(), 1u);
    EXPECT_EQ(GetShowMessage(8), 1);
}

TEST_F(ProgressDialogTest, SelectFolderReturnsTheChosenFolder)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folders.
    fs::path base = fs::temp_directory_path() / ("tavel_folder_" + std::to_string(::getpid()));
    fs::create_directories(base / "one" / "two");
    fs::create_directories(base / "three");
    // The dialog is given a pointer to this string and writes the chosen folder into it on OK, so
    // it must outlive the dialog.
    CString result = "unchanged";
    std::string shownAtStart;
    {
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            // The cast is unchecked and holds because the folder chooser is the only dialog opened
            // while this recorder lives.
            auto* dialog = static_cast<CSelectFolderDlg*>(request.data);
            // Read before the tree selection changes, as it is to show the start folder and not
            // the one picked next.
            shownAtStart = Text(request.window, 1602);
            // The user picks another folder in the tree.
            CFolderTreeCtrl& tree = dialog->GetTree();
            tree.SelectFolder(WindowsPathFromNative((base / "three").string()).c_str(), TRUE);
            SimulateClick(GetDlgItem(request.window, 1));
            return IDOK;
        });
        CSelectFolderDlg dialog(&result, nullptr, "Choose");
        dialog.SetStartFolder(WindowsPathFromNative((base / "one" / "two").string()).c_str());
        EXPECT_EQ(dialog.DoModal(), IDOK);
    }
    // Windows paths in and out, as everywhere in the program: "C:\tmp\...".
    const std::string chosen = WindowsPathFromNative((base / "three").string());
    ASSERT_EQ(chosen.rfind("C:\\", 0), 0u);
    EXPECT_EQ(shownAtStart, WindowsPathFromNative((base / "one" / "two").string()));
    EXPECT_STREQ(result.GetString(), chosen.c_str());

    // Cancel leaves the result.
    {
        // With no callback the recorder lets the dialog end as cancelled.
        ModalRecorder recorder;
        CSelectFolderDlg dialog(&result, nullptr, nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_STREQ(result.GetString(), chosen.c_str());
    fs::remove_all(base);
}

TEST_F(ProgressDialogTest, AppendFileTitleTakesThePartAfterTheLastBackslash)
{
    char buffer[64] = "to ";
    AppendFileTitle(buffer, "c:\\designs\\rose.tvl");
    EXPECT_STREQ(buffer, "to rose.tvl");
    // Text without a backslash is taken whole, and it goes after what the buffer already holds, so
    // the earlier title stays.
    AppendFileTitle(buffer, " plain");
    EXPECT_STREQ(buffer, "to rose.tvl plain");
}

} // namespace
