// The Help button of the tool and stitch settings dialogs opens the help at
// the topic of the command that opened them, as every other dialog does.
#include "shell/shell_fixture.h"

#include "platform/framework/help_window.h"
#include "shell/help.h"
#include "stitches/stitch_definition.h"
#include "stitches/stitch_library.h"
#include "stitches/stitch_library_dialogs.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

TEST_F(ShellTest, SettingsDialogsHelpButtonsOpenTheTopicOfTheirCommand)
{
    ASSERT_TRUE(Choose(4093)); // a new cross-stitch design
    const std::string helpFile = TestProgramFolder() + "/tv2004e.html";
    std::ofstream(helpFile) << "<html><head><title>Help</title></head><body><p>Contents</p></body></html>";
    CStitchLibrary library;
    CStitchDefinition stitch;
    // The keywords are the help's own topic names of the commands; the two
    // stitch dialogs are opened from the Stitch Library, whose page for a
    // cross-stitch design is the needlepoint module's.
    const struct {
        int command;
        std::function<void()> open;
        UINT dialog;
        const char* keyword;
    } cases[] = {
        {4271, [this] { Choose(4271); }, 291, "Copy/Move Settings:"},
        {4435, [this] { Choose(4435); }, 438, "Object Settings:"},
        {4192, [this] { frame->SendMessage(WM_COMMAND, 4192, 0); }, 230,
         "Needlepoint Toolbar (Needlepoint & Beadwork Module Only):"},
        {4179, [&] { CStitchNameDlg(&library, &stitch, frame).DoModal(); }, 221,
         "Stitch Library (Needlepoint & Beadwork Module Only):"},
        {4179, [&] { CStitchEndPointsDlg(&stitch, frame).DoModal(); }, 229,
         "Stitch Library (Needlepoint & Beadwork Module Only):"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        SetHelpContext(c.command, nullptr);
        std::string shown = "(dialog not opened)";
        ModalRecorder hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != c.dialog)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 9));
            shown = IsHelpWindowShown() ? GetShownHelpKeyword() : "(no help shown)";
            CloseHelpWindow();
            return IDCANCEL;
        });
        c.open();
        Pump();
        EXPECT_EQ(shown, c.keyword);
    }
    ResetHelpContext();
    std::filesystem::remove(helpFile);
}
