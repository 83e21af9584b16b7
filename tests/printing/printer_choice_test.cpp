// The Print dialog starts on a printer: the application's, else the
// desktop's default, else the only one there is ("PDF File"); OK with no
// printer chosen says why and keeps the dialog open.
#include "printing_test_jobs.h"

#include "platform/framework/framework_ids.h"
#include "platform/framework/print_dialog.h"

#include <string>

namespace {

std::string PrinterShown(HWND dialog)
{
    char text[128] = "";
    GetWindowText(GetDlgItem(dialog, 1139), text, sizeof text);
    return text;
}

} // namespace

TEST_F(ShellTest, PrintDialogStartsOnThePrinterThereIs)
{
    for (int command : {4093, 4307}) {
        ASSERT_TRUE(Choose(command));
        std::string shown = "(not shown)";
        ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != 1538)
                return std::nullopt;
            shown = PrinterShown(request.window);
            SimulateClick(GetDlgItem(request.window, IDCANCEL));
            return IDCANCEL;
        });
        ASSERT_TRUE(Choose(ID_FILE_PRINT));
        EXPECT_EQ(shown, DefaultPrinterName()) << command;
    }
    // File > Print Setup on a design starts on the same printer.
    ASSERT_TRUE(Choose(4093));
    std::string setup = "(not shown)";
    ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        setup = static_cast<const PrintDialogRequest*>(request.data)->printer;
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(4006));
    EXPECT_EQ(setup, DefaultPrinterName());
}

TEST_F(ShellTest, PrintSetupMakesTheChosenPrinterAndPaperTheApplications)
{
    // Print Setup on a design answered with the PDF printer on A5: the
    // application prints there from now on, by that printer's name.
    ASSERT_TRUE(Choose(4093));
    ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::PrintDialog)
            return std::nullopt;
        auto* answer = static_cast<PrintDialogRequest*>(request.data);
        answer->printer = PdfPrinterName;
        answer->mode.dmPaperSize = DMPAPER_A5;
        answer->mode.dmFields |= DM_PAPERSIZE;
        return IDOK;
    });
    ASSERT_TRUE(Choose(4006));
    DEVMODE mode{};
    ASSERT_TRUE(app->GetPrinterDeviceDefaults(&mode));
    EXPECT_STREQ(mode.dmDeviceName, PdfPrinterName);
    EXPECT_EQ(mode.dmPaperSize, DMPAPER_A5);
}

TEST_F(ShellTest, PrintDialogOkWithoutAPrinterSaysWhyAndStays)
{
    ASSERT_TRUE(Choose(4093));
    bool stayed = false;
    ExpectMessageBox box("No printer is selected. Choose the printer to print on from the list.", IDOK);
    ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 1538)
            return std::nullopt;
        SendMessage(GetDlgItem(request.window, 1139), CB_SETCURSEL, (WPARAM)-1, 0);
        SimulateClick(GetDlgItem(request.window, IDOK));
        stayed = IsWindow(request.window) && IsWindowVisible(request.window);
        SimulateClick(GetDlgItem(request.window, IDCANCEL));
        return IDCANCEL;
    });
    ASSERT_TRUE(Choose(ID_FILE_PRINT));
    EXPECT_EQ(box.Seen().size(), 1u);
    EXPECT_TRUE(stayed);
    // Nothing was printed: no file was asked for (the test's hook fails
    // any dialog it was not told of).
}
