/*
 * Works one dialog template through simulated input and checks what its procedure is told and what
 * the dialog returns. The fixture registers the template and resets the globals before each test;
 * CALLBACK_TestProc records commands and notifications in them for the tests to read. Modal
 * dialogs are driven from a ScopedModalHook, which runs while the dialog is open and so must be in
 * scope before DialogBoxParam is called. The other tests create the dialog modeless and destroy it
 * themselves.
 */
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/base/modal_hook.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

constexpr int kProcedureTemplate = 9001;
constexpr int kProcedureEdit = 100;
constexpr int kProcedureCheck = 101;
constexpr int kProcedureCombo = 102;
constexpr int kProcedureList = 103;
constexpr int kBuddy = 104;
constexpr int kSpin = 105;
// CheckRadioButton takes a range from first to last id, so the two radio buttons need neighbouring
// ids with no other control's id between them.
constexpr int kRadio1 = 106;
constexpr int kRadio2 = 107;

DialogTemplate TestTemplate()
{
    DialogTemplate dialog;
    dialog.id = kProcedureTemplate;
    dialog.caption = "Test";
    dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.cx = 200;
    dialog.cy = 150;
    // The order matters, as it is also the tab order. The edit field comes first to get the first
    // focus, with the check box as the next tab stop. The up-down control follows its edit field
    // because UDS_AUTOBUDDY takes the control just before it. The radio group runs from WS_GROUP
    // on the first radio button up to the next WS_GROUP, on OK.
    dialog.controls = {
        {kProcedureEdit, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 80, 12},
        {kProcedureCheck, "BUTTON", "&Check", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 24, 80, 10},
        {kProcedureCombo, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 7, 38, 80, 60, 0, {"One", "Two", "Three"}},
        {kProcedureList, "LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_TABSTOP, 100, 7, 80, 50, 0, {"Alpha", "Beta"}},
        {kBuddy, "EDIT", "", WS_BORDER | WS_TABSTOP, 7, 60, 40, 12},
        {kSpin, "msctls_updown32", "", UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 0, 10, 12},
        {kRadio1, "BUTTON", "A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 80, 40, 10},
        {kRadio2, "BUTTON", "B", BS_AUTORADIOBUTTON, 50, 80, 40, 10},
        {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 40, 128, 50, 14},
        {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 100, 128, 50, 14},
    };
    return dialog;
}

// One WM_COMMAND taken apart: the control's id from the low word of wParam, the notification code
// from the high word.
struct Command {
    int id;
    int code;
};

// Grows until cleared. Tests also clear it between steps, so that HasCommand can't find a command
// left from an earlier step.
std::vector<Command> g_procedureCommands;
std::vector<UINT> g_notifications;
LPARAM g_initParam = 0;
// While true, CALLBACK_TestProc refuses each step of the up-down control.
bool g_refuseSpin = false;

// Ends the dialog with 77 for OK and 78 for Cancel, values unlike the button ids, the -1 of a
// failed call and the hook's own IDCANCEL. A test that gets 77 thus knows that the procedure
// itself saw the OK command.
INT_PTR CALLBACK_TestProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        g_initParam = lParam;
        return TRUE;
    case WM_COMMAND:
        g_procedureCommands.push_back(Command{LOWORD(wParam), HIWORD(wParam)});
        // Enter and Escape arrive here too: the dialog manager turns them into commands with the
        // default button's id and IDCANCEL.
        if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            EndDialog(dialog, LOWORD(wParam) == IDOK ? 77 : 78);
        return TRUE;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // Recorded before the refusal below, so refused steps are counted as well.
        g_notifications.push_back(header->code);
        if (header->code == UDN_DELTAPOS && g_refuseSpin) {
            // A dialog procedure's return value only says whether it handled the message; the
            // answer itself goes through DWLP_MSGRESULT and counts only with TRUE. A nonzero
            // answer to UDN_DELTAPOS stops the change.
            SetWindowLongPtr(dialog, DWLP_MSGRESULT, 1);
            return TRUE;
        }
        return FALSE;
    }
    }
    return FALSE;
}

// A hook that acts on the dialog and leaves the answer to what it did.
ModalHook OnProcedureDialog(std::function<void(HWND, UINT)> act)
{
    return [act](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        act(request.window, request.id);
        // Matters only when the action left the dialog open. If EndDialog was called meanwhile,
        // its value is what DialogBox returns, as the tests expecting 77, 78 and 5 show.
        return IDCANCEL;
    };
}

// Looks through all commands recorded since the last clear, regardless of their order or number.
bool HasCommand(int id, int code)
{
    for (const Command& command : g_procedureCommands) {
        if (command.id == id && command.code == code)
            return true;
    }
    return false;
}

class DialogProcedureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterDialogTemplate(TestTemplate());
        g_procedureCommands.clear();
        g_notifications.clear();
        g_initParam = 0;
        g_refuseSpin = false;
    }
    void TearDown() override { UnregisterDialogTemplate(kProcedureTemplate); }
};

TEST_F(DialogProcedureTest, ClicksAndTypingReachTheProcedureWithTheirNotificationCodes)
{
    // The expectations inside the hook check nothing if it never runs, so the test confirms
    // afterwards that it did.
    bool hookRan = false;
    ScopedModalHook hook(OnProcedureDialog([&](HWND dialog, UINT templateId) {
        hookRan = true;
        EXPECT_EQ(templateId, (UINT)kProcedureTemplate);
        EXPECT_EQ(g_initParam, 1234);
        EXPECT_TRUE(IsWindowVisible(dialog));

        SimulateClick(GetDlgItem(dialog, kProcedureCheck));
        EXPECT_TRUE(HasCommand(kProcedureCheck, BN_CLICKED));
        EXPECT_EQ(IsDlgButtonChecked(dialog, kProcedureCheck), (UINT)BST_CHECKED);

        // Starts the count afresh, so that only the typing is measured: one EN_CHANGE for each of
        // the two characters.
        g_procedureCommands.clear();
        SimulateTyping(GetDlgItem(dialog, kProcedureEdit), "ab");
        int changes = 0;
        for (const Command& command : g_procedureCommands)
            changes += command.id == kProcedureEdit && command.code == EN_CHANGE;
        EXPECT_EQ(changes, 2);
        char text[16];
        GetDlgItemText(dialog, kProcedureEdit, text, sizeof text);
        EXPECT_STREQ(text, "ab");

        // Setting a selection from the program sends no notification; the
        // user's choice does.
        g_procedureCommands.clear();
        SendDlgItemMessage(dialog, kProcedureCombo, CB_SETCURSEL, 0, 0);
        EXPECT_FALSE(HasCommand(kProcedureCombo, CBN_SELCHANGE));
        // With the first entry selected above, one step down lands on index 1, "Two".
        SimulateKey(GetDlgItem(dialog, kProcedureCombo), VK_DOWN);
        EXPECT_TRUE(HasCommand(kProcedureCombo, CBN_SELCHANGE));
        EXPECT_EQ(SendDlgItemMessage(dialog, kProcedureCombo, CB_GETCURSEL, 0, 0), 1);

        HWND list = GetDlgItem(dialog, kProcedureList);
        RECT item{};
        // Asks the list for the place of index 1, "Beta", so that the click hits its middle
        // whatever the font's height.
        ASSERT_EQ(SendMessage(list, LB_GETITEMRECT, 1, (LPARAM)&item), 0);
        g_procedureCommands.clear();
        SimulateClickAt(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        EXPECT_TRUE(HasCommand(kProcedureList, LBN_SELCHANGE));
        EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
        SimulateDoubleClickAt(list, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
        EXPECT_TRUE(HasCommand(kProcedureList, LBN_DBLCLK));

        // The second button is chosen first, so that the click on the first one has a mark to take
        // away from it.
        SimulateClick(GetDlgItem(dialog, kRadio2));
        EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), (UINT)BST_CHECKED);
        SimulateClick(GetDlgItem(dialog, kRadio1));
        EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), (UINT)BST_CHECKED);
        EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), (UINT)BST_UNCHECKED);

        // Must stay last, since the procedure ends the dialog on this command.
        SimulateClick(GetDlgItem(dialog, IDOK));
    }));
    EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(kProcedureTemplate), nullptr, CALLBACK_TestProc, 1234), 77);
    EXPECT_TRUE(hookRan);
    EXPECT_TRUE(HasCommand(IDOK, BN_CLICKED));
}

TEST_F(DialogProcedureTest, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    {
        // The inner blocks end each hook before the next one is installed, so every dialog meets
        // just its own.
        ScopedModalHook hook(OnProcedureDialog([](HWND dialog, UINT) {
            HWND edit = GetDlgItem(dialog, kProcedureEdit);
            // The procedure returned TRUE at WM_INITDIALOG, so the focus went to the first control
            // with a tab stop.
            EXPECT_EQ(GetFocus(), edit);
            SimulateKey(edit, VK_RETURN);
        }));
        EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kProcedureTemplate), nullptr, CALLBACK_TestProc), 77);
    }
    {
        ScopedModalHook hook(OnProcedureDialog([](HWND dialog, UINT) { SimulateKey(GetDlgItem(dialog, kProcedureCheck), VK_ESCAPE); }));
        EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kProcedureTemplate), nullptr, CALLBACK_TestProc), 78);
    }
    // Tab moves to the next control with a tab stop.
    ScopedModalHook hook(OnProcedureDialog([](HWND dialog, UINT) {
        SimulateKey(GetDlgItem(dialog, kProcedureEdit), VK_TAB);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kProcedureCheck));
        // With true as the last argument the Tab goes backwards, from the check box to the edit
        // field.
        SimulateKey(GetDlgItem(dialog, kProcedureCheck), VK_TAB, true);
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kProcedureEdit));
        EndDialog(dialog, 5);
    }));
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(kProcedureTemplate), nullptr, CALLBACK_TestProc), 5);
}

TEST_F(DialogProcedureTest, MissingTemplateFails)
{
    // The two calls report failure differently: DialogBox returns -1, as 0 could be a dialog's own
    // result, while CreateDialog returns a null window.
    EXPECT_EQ(DialogBox(nullptr, MAKEINTRESOURCE(4242), nullptr, CALLBACK_TestProc), -1);
    EXPECT_EQ(CreateDialog(nullptr, MAKEINTRESOURCE(4242), nullptr, CALLBACK_TestProc), nullptr);
}

TEST_F(DialogProcedureTest, UpDownChangeRefusedThroughDeltaPosLeavesThePosition)
{
    HWND dialog = CreateDialogParam(nullptr, MAKEINTRESOURCE(kProcedureTemplate), nullptr, CALLBACK_TestProc, 0);
    ASSERT_TRUE(dialog);
    // The template lacks WS_VISIBLE, so the modeless dialog has to be shown before it is clicked.
    ShowWindow(dialog, SW_SHOW);
    HWND spin = GetDlgItem(dialog, kSpin);
    EXPECT_EQ((HWND)SendMessage(spin, UDM_GETBUDDY, 0, 0), GetDlgItem(dialog, kBuddy));
    // The range runs from 0 in wParam to 2000 in lParam. Starting at 999, one step up crosses into
    // four digits and shows the thousands separator in the buddy.
    SendMessage(spin, UDM_SETRANGE32, 0, 2000);
    SendMessage(spin, UDM_SETPOS32, 0, 999);
    char text[16];
    GetDlgItemText(dialog, kBuddy, text, sizeof text);
    EXPECT_STREQ(text, "999");

    RECT area;
    GetClientRect(spin, &area);
    g_refuseSpin = true;
    // Two pixels from the top hits the upper arrow, which counts up; two pixels from the bottom,
    // used further on, hits the lower one.
    SimulateClickAt(spin, area.right / 2, 2);
    // Exactly one notification for a full click, and the position stays at 999 because the
    // procedure refused it.
    EXPECT_EQ(g_notifications, std::vector<UINT>{UDN_DELTAPOS});
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 999);

    g_refuseSpin = false;
    SimulateClickAt(spin, area.right / 2, 2);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1000);
    GetDlgItemText(dialog, kBuddy, text, sizeof text);
    EXPECT_STREQ(text, "1,000");
    SimulateClickAt(spin, area.right / 2, area.bottom - 2);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 999);
    // The arrow keys in the buddy step it too, and may be refused as well.
    SimulateKey(GetDlgItem(dialog, kBuddy), VK_UP);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1000);
    g_refuseSpin = true;
    SimulateKey(GetDlgItem(dialog, kBuddy), VK_DOWN);
    EXPECT_EQ(SendMessage(spin, UDM_GETPOS32, 0, 0), 1000);
    DestroyWindow(dialog);
}

TEST_F(DialogProcedureTest, DialogItemNumbers)
{
    HWND dialog = CreateDialog(nullptr, MAKEINTRESOURCE(kProcedureTemplate), nullptr, CALLBACK_TestProc);
    ASSERT_TRUE(dialog);
    struct Case {
        const char* text;
        BOOL isSigned;
        BOOL translated;
        UINT value;
    };
    // Covers both sides of the limits: 2147483648 is one more than a signed number holds,
    // 4294967295 is the largest unsigned value and 4294967296 one too many. Blanks around a number
    // are accepted, a letter after it is not, and a failed conversion gives 0.
    const Case cases[] = {
        {"42", TRUE, TRUE, 42},         {" -17 ", TRUE, TRUE, (UINT)-17}, {"-17", FALSE, FALSE, 0},
        {"12a", TRUE, FALSE, 0},        {"", TRUE, FALSE, 0},             {"2147483648", TRUE, FALSE, 0},
        {"4294967295", FALSE, TRUE, 4294967295u}, {"4294967296", FALSE, FALSE, 0},
    };
    for (const Case& c : cases) {
        SetDlgItemText(dialog, kProcedureEdit, c.text);
        // Neither TRUE nor FALSE, so a call that leaves the flag unwritten fails the comparison.
        BOOL translated = 2;
        EXPECT_EQ(GetDlgItemInt(dialog, kProcedureEdit, &translated, c.isSigned), c.value) << c.text;
        EXPECT_EQ(translated, c.translated) << c.text;
    }
    // Read as signed, the value is written as -5; unsigned it would come out as 4294967291.
    SetDlgItemInt(dialog, kProcedureEdit, (UINT)-5, TRUE);
    char text[16];
    GetDlgItemText(dialog, kProcedureEdit, text, sizeof text);
    EXPECT_STREQ(text, "-5");
    CheckRadioButton(dialog, kRadio1, kRadio2, kRadio2);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio1), 0u);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kRadio2), 1u);
    DestroyWindow(dialog);
}

} // namespace

// A dialog whose owner is a hidden tool window keeps the main window from
// input while it runs, as a dialog of a shown owner does: the click that
// opened it must not go on to draw behind it.
TEST_F(DialogProcedureTest, ADialogOfAHiddenWindowKeepsTheWindowBehindItFromInput)
{
    HWND frame = CreateWindowEx(0, "TavelWnd", "frame", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr,
                                nullptr, nullptr);
    // Owned by the frame and created without WS_VISIBLE, so the dialog's direct owner is hidden
    // while the window behind it is shown.
    HWND tool = CreateWindowEx(0, "TavelWnd", "tool", WS_POPUP, 20, 20, 100, 80, frame, nullptr, nullptr, nullptr);
    ASSERT_TRUE(frame && tool);
    // Both start as true, so the test also fails if the hook never runs. The states have to be
    // read inside it, because they are restored once the dialog closes.
    bool frameEnabled = true, toolEnabled = true;
    ScopedModalHook hook(OnProcedureDialog([&](HWND, UINT) {
        frameEnabled = IsWindowEnabled(frame) != FALSE;
        toolEnabled = IsWindowEnabled(tool) != FALSE;
    }));
    DialogBoxParam(nullptr, MAKEINTRESOURCE(kProcedureTemplate), tool, CALLBACK_TestProc, 0);
    EXPECT_FALSE(frameEnabled);
    EXPECT_FALSE(toolEnabled);
    EXPECT_TRUE(IsWindowEnabled(frame));
    EXPECT_TRUE(IsWindowEnabled(tool));

    // A frame the program had disabled itself stays disabled afterwards.
    EnableWindow(frame, FALSE);
    // The same hook is still installed and closes this second dialog too, through its IDCANCEL.
    DialogBoxParam(nullptr, MAKEINTRESOURCE(kProcedureTemplate), tool, CALLBACK_TestProc, 0);
    EXPECT_FALSE(IsWindowEnabled(frame));
    DestroyWindow(tool);
    DestroyWindow(frame);
}
