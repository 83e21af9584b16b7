/*
 * Checks how a dialog class moves values between its members and its controls. The fixture
 * registers a template, and the dialog class built on it ties one member to each edit box, check
 * box, list and radio group. Modal tests install a hook that gets the open window, changes
 * controls and clicks buttons as a user would; after DoModal returns they look at the members.
 * Values should be copied back on OK, left alone on Cancel or Escape, and refused with a message
 * when out of range.
 */
#include "platform/windows/cdialog.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/input_simulation.h"
#include "platform/base/modal_hook.h"

#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr int kExchangeTemplate = 9201;
constexpr int kName = 100;
constexpr int kCount = 101;
constexpr int kExchangeCheck = 102;
constexpr int kExchangeCombo = 103;
constexpr int kExchangeList = 104;
constexpr int kFirstRadio = 105;
constexpr int kSecondRadio = 106;

DialogTemplate DataTemplate()
{
    DialogTemplate dialog;
    dialog.id = kExchangeTemplate;
    dialog.caption = "Data";
    dialog.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME;
    dialog.cx = 220;
    dialog.cy = 140;
    // The radio group starts at the first radio button with WS_GROUP and ends where OK starts the
    // next group, so the second button must stay directly after the first. The strings at the end
    // of a row are the entries of the list or combo box.
    dialog.controls = {
        {kName, "EDIT", "", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 7, 7, 90, 12},
        {kCount, "EDIT", "", WS_BORDER | WS_TABSTOP, 7, 24, 40, 12},
        {kExchangeCheck, "BUTTON", "Check", BS_AUTOCHECKBOX | WS_TABSTOP, 7, 40, 80, 10},
        {kExchangeCombo, "COMBOBOX", "", CBS_DROPDOWNLIST | WS_TABSTOP, 7, 54, 90, 60, 0, {"Red", "Green", "Blue"}},
        {kExchangeList, "LISTBOX", "", LBS_NOTIFY | WS_BORDER | WS_TABSTOP, 110, 7, 90, 50, 0, {"Alpha", "Beta", "Gamma"}},
        {kFirstRadio, "BUTTON", "First", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 74, 60, 10},
        {kSecondRadio, "BUTTON", "Second", BS_AUTORADIOBUTTON, 70, 74, 60, 10},
        {IDOK, "BUTTON", "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 50, 118, 50, 14},
        {IDCANCEL, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 110, 118, 50, 14},
    };
    return dialog;
}

// The starting values are what the controls should show on opening. The combo box and the radio
// group are tied by an index from 0, so 2 is "Blue" and 0 the first button, while the list box is
// tied by its text.
class CDataDialog : public CDialog {
public:
    CDataDialog() : CDialog(kExchangeTemplate) {}

    CString m_name = "Anna";
    int m_count = 5;
    int m_check = 1;
    int m_colour = 2;
    CString m_letter = "Beta";
    int m_choice = 0;
    int m_initialisations = 0;

protected:
    BOOL OnInitDialog() override
    {
        // Counted so that the tests can tell that one opening initialises the dialog exactly once.
        ++m_initialisations;
        return CDialog::OnInitDialog();
    }
    // The same code runs in both directions, filling the controls or reading them; dx carries the
    // direction. Each DDV check must come right after the DDX call for its control, because it
    // tests the value just read and a refusal puts the focus on that control.
    void DoDataExchange(CDataExchange* dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Text(dx, kName, m_name);
        DDV_MaxChars(dx, m_name, 10);
        DDX_Text(dx, kCount, m_count);
        DDV_MinMaxInt(dx, m_count, 1, 100);
        DDX_Check(dx, kExchangeCheck, m_check);
        DDX_CBIndex(dx, kExchangeCombo, m_colour);
        DDX_LBString(dx, kExchangeList, m_letter);
        DDX_Radio(dx, kFirstRadio, m_choice);
    }
};

// Builds a hook that runs act on the open dialog. The callback is captured by value because the
// hook is called after this function has returned.
ModalHook OnExchangeDialog(std::function<void(HWND)> act)
{
    return [act](const ModalRequest& request) -> std::optional<INT_PTR> {
        // Message boxes and other requests are passed over, so that another hook can answer them.
        if (request.kind != ModalKind::Dialog)
            return std::nullopt;
        act(request.window);
        // Closes the dialog as cancelled if act did not end it. After a click on OK, DoModal still
        // reports IDOK.
        return IDCANCEL;
    };
}

std::string ExchangedItemText(HWND dialog, int id)
{
    char text[64] = {};
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

class DialogDataExchangeTest : public ::testing::Test {
protected:
    // The template must be known before a dialog with its number is created.
    void SetUp() override { RegisterDialogTemplate(DataTemplate()); }
    void TearDown() override { UnregisterDialogTemplate(kExchangeTemplate); }
};

TEST_F(DialogDataExchangeTest, OpeningFillsTheControlsAndOkReadsThemBack)
{
    CDataDialog dialog;
    // The hook has to stay in scope until DoModal returns. It holds the dialog by reference, so
    // the members can be compared with the window while it is open.
    ScopedModalHook hook(OnExchangeDialog([&](HWND window) {
        EXPECT_EQ(window, dialog.m_hWnd);
        EXPECT_EQ(ExchangedItemText(window, kName), "Anna");
        EXPECT_EQ(ExchangedItemText(window, kCount), "5");
        EXPECT_EQ(IsDlgButtonChecked(window, kExchangeCheck), 1u);
        EXPECT_EQ(SendDlgItemMessage(window, kExchangeCombo, CB_GETCURSEL, 0, 0), 2);
        // The member holds the text "Beta", which is the entry at index 1.
        EXPECT_EQ(SendDlgItemMessage(window, kExchangeList, LB_GETCURSEL, 0, 0), 1);
        EXPECT_EQ(IsDlgButtonChecked(window, kFirstRadio), 1u);

        // Emptied first, so that the typed letters do not join the old "Anna".
        SetDlgItemText(window, kName, "");
        SimulateTyping(GetDlgItem(window, kName), "Bert");
        // The blanks around the number are accepted, and the member becomes 42.
        SetDlgItemText(window, kCount, " 42 ");
        SimulateClick(GetDlgItem(window, kExchangeCheck));
        SendDlgItemMessage(window, kExchangeCombo, CB_SETCURSEL, 0, 0);
        SendDlgItemMessage(window, kExchangeList, LB_SETCURSEL, 2, 0);
        SimulateClick(GetDlgItem(window, kSecondRadio));
        SimulateClick(GetDlgItem(window, IDOK));
        // OK hides the window at once, although the callback is still running.
        EXPECT_FALSE(IsWindowVisible(window));
    }));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_initialisations, 1);
    // The handle is cleared when the dialog closes, while the members keep the values read.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_name, "Bert");
    EXPECT_EQ(dialog.m_count, 42);
    EXPECT_EQ(dialog.m_check, 0);
    EXPECT_EQ(dialog.m_colour, 0);
    EXPECT_EQ(dialog.m_letter, "Gamma");
    EXPECT_EQ(dialog.m_choice, 1);
}

TEST_F(DialogDataExchangeTest, CancelAndEscapeLeaveTheMembers)
{
    // Both ways out must drop the edits, even though "Changed" and "77" would pass the checks.
    for (bool escape : {false, true}) {
        CDataDialog dialog;
        ScopedModalHook hook(OnExchangeDialog([&](HWND window) {
            SetDlgItemText(window, kName, "Changed");
            SetDlgItemText(window, kCount, "77");
            if (escape)
                SimulateKey(GetDlgItem(window, kName), VK_ESCAPE);
            else
                SimulateClick(GetDlgItem(window, IDCANCEL));
        }));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_name, "Anna");
        EXPECT_EQ(dialog.m_count, 5);
    }
}

TEST_F(DialogDataExchangeTest, RefusedValuesKeepTheDialogOpenWithTheFrameworkMessage)
{
    struct Case {
        const char* count;
        const char* name;
        const char* message;
        int focus;
    };
    // "12a" must not be read as 12, nor an empty box as 0. The last row has a valid count, so only
    // the name, 13 characters against a limit of 10, can be refused.
    const Case cases[] = {
        {"500", "Anna", "Please enter an integer between 1 and 100.", kCount},
        {"0", "Anna", "Please enter an integer between 1 and 100.", kCount},
        {"12a", "Anna", "Please enter an integer.", kCount},
        {"", "Anna", "Please enter an integer.", kCount},
        {"5", "Much too long", "Please enter no more than 10 characters.", kName},
    };
    for (const Case& c : cases) {
        CDataDialog dialog;
        ScopedModalHook hook(OnExchangeDialog([&](HWND window) {
            SetDlgItemText(window, kCount, c.count);
            SetDlgItemText(window, kName, c.name);
            {
                // The inner block ends the wait for a message box before the second OK, which
                // should be accepted without one.
                ExpectMessageBox box(c.message, IDOK);
                SimulateClick(GetDlgItem(window, IDOK));
                // Stops the callback if no box appeared, because the next line reads the first
                // entry.
                ASSERT_EQ(box.Seen().size(), 1u);
                EXPECT_EQ(box.Seen()[0].owner, window);
            }
            EXPECT_TRUE(IsWindowVisible(window)) << c.message;
            EXPECT_EQ(GetFocus(), GetDlgItem(window, c.focus));
            // 100 is the upper limit itself and must be accepted.
            SetDlgItemText(window, kCount, "100");
            SetDlgItemText(window, kName, "Carl");
            SimulateClick(GetDlgItem(window, IDOK));
        }));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_count, 100);
        EXPECT_EQ(dialog.m_name, "Carl");
    }
}

TEST_F(DialogDataExchangeTest, ModelessDialogAndMissingTemplate)
{
    // No hook is needed: Create returns while the dialog is still open, and the test works on its
    // controls directly.
    CDataDialog modeless;
    ASSERT_TRUE(modeless.Create(kExchangeTemplate));
    EXPECT_EQ(modeless.m_initialisations, 1);
    EXPECT_EQ(GetDialogTemplateId(modeless.m_hWnd), kExchangeTemplate);
    SetDlgItemText(modeless.m_hWnd, kCount, "9");
    // Reads the controls into the members without a click on OK and returns true when all the
    // checks pass.
    EXPECT_TRUE(modeless.UpdateData(TRUE));
    EXPECT_EQ(modeless.m_count, 9);
    modeless.DestroyWindow();
    EXPECT_EQ(modeless.m_hWnd, nullptr);

    // No template is registered under this number, so DoModal returns -1 instead of a button's id.
    CDialog missing(4711);
    EXPECT_EQ(missing.DoModal(), -1);
}

} // namespace
