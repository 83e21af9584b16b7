// The caller's own template and hook procedure of the colour, font, print,
// print setup and page setup dialogs: the hook runs the template's
// controls, gets WM_INITDIALOG with the record, and a missing template
// fails the dialog.
#include "platform/framework/colour_dialog.h"
#include "platform/framework/common_dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/font_dialog.h"
#include "platform/base/global_memory.h"
#include "platform/windows/input_simulation.h"
#include "platform/framework/page_setup_dialog.h"
#include "platform/framework/print_dialog.h"
#include "platform/windows/window.h"

#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

constexpr int kHookTemplate = 9350;
constexpr int kExtraButton = 4390;

// What the hook saw in one run. Tests that run several dialogs replace it before a run, so that
// results of the previous dialog cannot satisfy the next check.
struct HookLog {
    HWND initWindow = nullptr;
    LPARAM initParam = 0;
    std::vector<UINT> commands;
};
// Global because the hook is a plain function pointer and cannot capture a test's local variables.
HookLog g_log;

UINT_PTR Hook(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        g_log.initWindow = hwnd;
        g_log.initParam = lParam;
    }
    if (message == WM_COMMAND)
        g_log.commands.push_back(LOWORD(wParam));
    // Zero leaves the message to the dialog's own handling.
    return 0;
}

// One dialog run with the template (0: none asked) and the hook (null:
// none asked); gives the result and the record's address.
struct DialogCase {
    const char* name;
    ModalKind kind;
    std::function<BOOL(int templateId, bool hook, LPARAM* record)> run;
};

BOOL RunColour(int templateId, bool hook, LPARAM* address)
{
    // ChooseColor fails with CDERR_INITIALIZATION when the custom colours are null, so an array is
    // supplied although these tests never look at it.
    static COLORREF custom[16];
    static CHOOSECOLOR record;
    record = CHOOSECOLOR{};
    record.lStructSize = sizeof record;
    record.lpCustColors = custom;
    record.Flags = (templateId ? CC_ENABLETEMPLATE : 0) | (hook ? CC_ENABLEHOOK : 0);
    record.lpTemplateName = templateId ? MAKEINTRESOURCE(templateId) : nullptr;
    // Set even when no hook is asked for, so that the flag alone decides whether it is called. The
    // other run functions do the same.
    record.lpfnHook = Hook;
    *address = reinterpret_cast<LPARAM>(&record);
    return ChooseColor(&record);
}

BOOL RunFont(int templateId, bool hook, LPARAM* address)
{
    static LOGFONT font;
    static CHOOSEFONT record;
    // Starts each run from an empty font, so that nothing chosen in an earlier run carries over.
    font = LOGFONT{};
    record = CHOOSEFONT{};
    record.lStructSize = sizeof record;
    record.lpLogFont = &font;
    record.Flags = CF_SCREENFONTS | (templateId ? CF_ENABLETEMPLATE : 0) | (hook ? CF_ENABLEHOOK : 0);
    record.lpTemplateName = templateId ? MAKEINTRESOURCE(templateId) : nullptr;
    record.lpfnHook = Hook;
    *address = reinterpret_cast<LPARAM>(&record);
    return ChooseFont(&record);
}

// Runs the print dialog or the print setup dialog from one record type. The two have separate
// flags and separate template and hook fields, and setup picks which set is filled.
BOOL RunPrint(bool setup, int templateId, bool hook, LPARAM* address)
{
    static PRINTDLG record;
    // The record is static, so handles left by the previous run are still here and are freed now.
    // On the first run it is all zero and nothing is freed.
    if (record.hDevMode)
        GlobalFree(record.hDevMode);
    if (record.hDevNames)
        GlobalFree(record.hDevNames);
    // Has to come after the two frees, since it overwrites the handles.
    record = PRINTDLG{};
    record.lStructSize = sizeof record;
    record.nMinPage = record.nFromPage = 1;
    record.nMaxPage = record.nToPage = 3;
    record.nCopies = 1;
    record.Flags = setup ? PD_PRINTSETUP : 0;
    if (templateId)
        record.Flags |= setup ? PD_ENABLESETUPTEMPLATE : PD_ENABLEPRINTTEMPLATE;
    if (hook)
        record.Flags |= setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
    // Only the fields of the dialog asked for count.
    (setup ? record.lpSetupTemplateName : record.lpPrintTemplateName) =
        templateId ? MAKEINTRESOURCE(templateId) : nullptr;
    (setup ? record.lpfnSetupHook : record.lpfnPrintHook) = Hook;
    *address = reinterpret_cast<LPARAM>(&record);
    return PrintDlg(&record);
}

BOOL RunPageSetup(int templateId, bool hook, LPARAM* address)
{
    static PAGESETUPDLG record;
    // Frees the previous run's handles before the record is cleared, as in RunPrint.
    if (record.hDevMode)
        GlobalFree(record.hDevMode);
    if (record.hDevNames)
        GlobalFree(record.hDevNames);
    record = PAGESETUPDLG{};
    record.lStructSize = sizeof record;
    record.Flags = (templateId ? PSD_ENABLEPAGESETUPTEMPLATE : 0) | (hook ? PSD_ENABLEPAGESETUPHOOK : 0);
    record.lpPageSetupTemplateName = templateId ? MAKEINTRESOURCE(templateId) : nullptr;
    record.lpfnPageSetupHook = Hook;
    *address = reinterpret_cast<LPARAM>(&record);
    return PageSetupDlg(&record);
}

// Both print entries expect the same ModalKind, so only the first argument to RunPrint tells them
// apart. The name goes into the failure trace.
const DialogCase kHookedDialogs[] = {
    {"colour", ModalKind::ColourDialog, RunColour},
    {"font", ModalKind::FontDialog, RunFont},
    {"print", ModalKind::PrintDialog, [](int id, bool hook, LPARAM* a) { return RunPrint(false, id, hook, a); }},
    {"print setup", ModalKind::PrintDialog, [](int id, bool hook, LPARAM* a) { return RunPrint(true, id, hook, a); }},
    {"page setup", ModalKind::PageSetupDialog, RunPageSetup},
};

// Registers the template before each test and removes it afterwards. The run functions pass only
// its number, so it has to be registered before a dialog is run.
class CommonDialogHooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // As a program writes it: a popup dialog with its own button.
        DialogTemplate extra;
        extra.id = kHookTemplate;
        extra.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
        extra.caption = "Own";
        extra.cx = 160;
        extra.cy = 24;
        extra.controls = {{kExtraButton, "BUTTON", "Extra...", BS_PUSHBUTTON | WS_TABSTOP, 5, 5, 60, 14, 0, {}}};
        RegisterDialogTemplate(extra);
        g_log = HookLog{};
    }
    void TearDown() override { UnregisterDialogTemplate(kHookTemplate); }
};

// Answers each dialog with OK after clicking the extra button while the dialog is open, then
// checks what reached the hook.
TEST_F(CommonDialogHooks, TheTemplatesControlsAreRunByTheHookWhichGetsTheRecord)
{
    for (const DialogCase& dialog : kHookedDialogs) {
        SCOPED_TRACE(dialog.name);
        g_log = HookLog{};
        HWND seen = nullptr;
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            seen = request.window;
            EXPECT_EQ(request.kind, dialog.kind);
            HWND button = GetDlgItem(request.window, kExtraButton);
            EXPECT_NE(button, nullptr);
            // ASSERT_NE cannot be used in a lambda that returns a value, so a missing button is
            // reported above and the click is skipped here.
            if (button)
                SimulateClick(button);
            return IDOK;
        });
        LPARAM record = 0;
        EXPECT_TRUE(dialog.run(kHookTemplate, true, &record)) << CommDlgExtendedError();
        // Stops here if no window was seen; otherwise a hook that was never called would match it,
        // null against null.
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(g_log.initWindow, seen);
        EXPECT_EQ(g_log.initParam, record);
        // One click gives exactly one command, and the OK answer adds none.
        EXPECT_EQ(g_log.commands, std::vector<UINT>{kExtraButton});
        EXPECT_FALSE(IsWindow(seen)) << "the controls go with the dialog";
    }
}

TEST_F(CommonDialogHooks, AHookAloneStillGetsWmInitDialogAndATemplateAloneItsControls)
{
    for (const DialogCase& dialog : kHookedDialogs) {
        SCOPED_TRACE(dialog.name);
        g_log = HookLog{};
        HWND seen = nullptr;
        bool hasButton = false;
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            seen = request.window;
            // Looked up while the dialog is open, because its controls are gone once it returns.
            hasButton = GetDlgItem(request.window, kExtraButton) != nullptr;
            return IDCANCEL;
        });
        LPARAM record = 0;
        EXPECT_FALSE(dialog.run(0, true, &record));
        // Cancel and failure both return FALSE; error 0 shows that this was a cancel.
        EXPECT_EQ(CommDlgExtendedError(), 0u);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(g_log.initWindow, seen);
        EXPECT_EQ(g_log.initParam, record);
        EXPECT_FALSE(hasButton);

        // Without the hook flag the hook is never called.
        g_log = HookLog{};
        // Cleared so that the ASSERT_NE below proves the second run had a window of its own.
        seen = nullptr;
        EXPECT_FALSE(dialog.run(kHookTemplate, false, &record));
        ASSERT_NE(seen, nullptr);
        EXPECT_TRUE(hasButton);
        EXPECT_EQ(g_log.initWindow, nullptr);

        // Neither: nothing of the program's.
        dialog.run(0, false, &record);
        // seen still held the window of the run before, so null shows that the recorder was asked
        // again and that no window was made without a template or a hook.
        EXPECT_EQ(seen, nullptr);
    }
}

TEST_F(CommonDialogHooks, AMissingTemplateFailsWithoutAsking)
{
    for (const DialogCase& dialog : kHookedDialogs) {
        SCOPED_TRACE(dialog.name);
        ModalRecorder none;
        LPARAM record = 0;
        // The fixture registers only kHookTemplate, so the next number names no template of its
        // own. The hook is asked for too, to show that it does not run before the failure.
        EXPECT_FALSE(dialog.run(kHookTemplate + 1, true, &record));
        EXPECT_EQ(CommDlgExtendedError(), (DWORD)CDERR_FINDRESFAILURE);
        EXPECT_TRUE(none.Requests().empty());
        // The log is not cleared inside this loop, so this covers all dialogs run so far.
        EXPECT_EQ(g_log.initWindow, nullptr);
    }
}

} // namespace
