// The Help button of each print settings page and of the other dialogs with
// a help topic of their own opens the help at that topic's keyword.
#include "shell/shell_fixture.h"

#include "palette/modify_colours_dlg.h"
#include "platform/framework/help_window.h"
#include "printing/layout_of_design_pages_dlg.h"
#include "printing/print_to_file_dialogs.h"
#include "printsettings/centre_marks_dlg.h"
#include "printsettings/chart_order_dlg.h"
#include "printsettings/design_information_dlg.h"
#include "printsettings/grid_line_settings_dlg.h"
#include "printsettings/key_layout_dlg.h"
#include "printsettings/print_option_dialogs.h"
#include "printsettings/select_stitches_dlg.h"
#include "printsettings/tiling_dlg.h"
#include "shell/help.h"
#include "threads/chart_setup_dialogs.h"
#include "threads/show_hide_charts_dlg.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

// Each dialog is run modally while a hook plays the user: it clicks Help, notes the keyword shown,
// closes the help and cancels. If a dialog never appears, the noted text stays empty and the
// comparison fails.
TEST_F(ShellTest, EachDialogsHelpButtonOpensItsOwnTopic)
{
    ASSERT_TRUE(Choose(4093)); // a new design for the dialogs to show
    const std::string helpFile = TestProgramFolder() + "/tv2004e.html";
    // The stream is a temporary, so the page is flushed and closed at the end of this statement,
    // before a dialog can ask for it.
    std::ofstream(helpFile) << "<html><head><title>Help</title></head><body><p>Contents</p></body></html>";
    // The keywords are the help's own topic names of these dialogs.
    const struct {
        // A factory instead of a finished dialog lets one table hold different classes, and each
        // dialog is built only when its turn comes. Where one class serves two topics, as with the
        // thread and fabric charts, the constructor flag selects the keyword.
        std::function<std::unique_ptr<CDialog>()> make;
        const char* keyword;
    } cases[] = {
        {[] { return std::make_unique<CTilingDlg>(nullptr); }, "Print Settings: Tiling:"},
        {[] { return std::make_unique<CGridLineSettingsDlg>(nullptr); }, "Print Settings: Grid/Line Settings:"},
        {[] { return std::make_unique<CDesignInformationDlg>(nullptr); }, "Print Settings: Design Information:"},
        {[] { return std::make_unique<CDesignInformationNoAreaDlg>(nullptr); },
         "Print Settings: Design Information:"},
        {[] { return std::make_unique<CCentreMarksDlg>(nullptr); }, "Print Settings: Centre Marks:"},
        {[] { return std::make_unique<CChartOrderDlg>(nullptr); }, "Print Settings: Chart Order:"},
        {[] { return std::make_unique<CSelectStitchesDlg>(nullptr); }, "Print Settings: Select Stitches:"},
        {[] { return std::make_unique<CKeyLayoutDlg>(nullptr); }, "Print Settings: Key Layout:"},
        {[] { return std::make_unique<CPrintoutColourDlg>(nullptr); }, "Print Settings: Printout Colour:"},
        {[] { return std::make_unique<CPrintFontsDlg>(nullptr); }, "Print Settings: Font:"},
        {[] { return std::make_unique<CShowHideChartsDlg>(nullptr); }, "Print Settings: Select Charts:"},
        {[] { return std::make_unique<CModifyColoursDlg>(nullptr, FALSE); }, "Modify Colours:"},
        {[] { return std::make_unique<CSetupThreadChartsDlg>(nullptr, FALSE); }, "Palette: Setup Thread Charts:"},
        {[] { return std::make_unique<CSetupThreadChartsDlg>(nullptr, TRUE); }, "Palette: Setup Fabric Charts:"},
        {[] { return std::make_unique<CPrintToFileDlg>(nullptr); }, "Print to File:"},
        {[] { return std::make_unique<CPrintToFilePdfDlg>(nullptr); }, "Print to File:"},
        {[] { return std::make_unique<CPrintToFilePostscriptDlg>(nullptr); }, "Print to File (Publishers):"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The hook lives for one round only and writes to this round's string, which is declared
        // before it and so outlives it.
        ModalRecorder hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            // The print to file pages ask where to print before they show.
            if (request.kind == ModalKind::FileDialog)
                return IDCANCEL;
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            // The click has to happen inside the hook, while the dialog's window exists. Control 9
            // is its Help button.
            SimulateClick(GetDlgItem(request.window, 9));
            shown = IsHelpWindowShown() ? GetShownHelpKeyword() : "(no help shown)";
            // Closing the help here keeps a window left from one dialog from counting as the
            // answer of the next.
            CloseHelpWindow();
            return IDCANCEL;
        });
        // The dialog is a temporary and is destroyed as soon as DoModal returns.
        c.make()->DoModal();
        EXPECT_EQ(shown, c.keyword);
    }
    // Layout of Design Pages shows the help of where it was opened from:
    // the Print Settings command's topic, or the topic of a tool's prompt.
    const struct {
        int command;
        const char* keyword;
    } contexts[] = {{4141, "Print Settings:"}, {0, "Print Settings: Centre Marks:"}};
    for (const auto& c : contexts) {
        // The context must be set before the dialog runs. Both rounds use the same class, so the
        // difference in keyword can come only from this call.
        SetHelpContext(c.command, c.keyword);
        std::string shown;
        ModalRecorder hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog)
                return std::nullopt;
            SimulateClick(GetDlgItem(request.window, 9));
            shown = IsHelpWindowShown() ? GetShownHelpKeyword() : "(no help shown)";
            CloseHelpWindow();
            return IDCANCEL;
        });
        CLayoutOfDesignPagesDlg(nullptr).DoModal();
        EXPECT_EQ(shown, c.keyword);
    }
    // The context is kept outside the dialog, so it is reset here to keep the last keyword from
    // reaching later tests.
    ResetHelpContext();
    std::filesystem::remove(helpFile);
}
