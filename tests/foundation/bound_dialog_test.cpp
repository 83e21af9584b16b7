/*
 * Drives dialogs whose controls are bound to plain variables by sending them real window messages,
 * then checks what lands in those variables. The fixture registers one in-memory template before
 * each test and removes it afterwards, and a test binds its own locals to the controls it needs.
 * Modal tests go through Run, whose action works while the dialog is open: control text must be
 * read inside it, bound variables are checked after it returns. Modeless tests call Create and
 * Destroy themselves. Tests that record callback ids share one global list and clear it before
 * making their dialog.
 */
#include "foundation/bound_dialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/dialog_template.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "support/modal_expectations.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kTemplate = 9101;
// The ids run from 100 to 107, clear of 1 and 2, which the OK and Cancel buttons need.
enum { kIntEdit = 100, kIntScroll, kDoubleEdit, kDoubleScroll, kCombo, kList, kCloser, kCheck };

class BoundDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogTemplate t;
        t.id = kTemplate;
        t.caption = "Bound";
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
        t.cx = 200;
        t.cy = 160;
        // Captures the template by reference, so each call appends to its control list. All
        // controls are made visible and reachable with Tab, whatever style is passed.
        auto add = [&](int id, const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy) {
            DialogItemTemplate item;
            item.id = id;
            item.className = cls;
            item.text = text;
            item.style = style | WS_VISIBLE | WS_TABSTOP;
            item.x = x;
            item.y = y;
            item.cx = cx;
            item.cy = cy;
            t.controls.push_back(item);
        };
        add(kIntEdit, WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL, 7, 7, 60, 12);
        add(kIntScroll, WC_SCROLLBAR, "", SBS_VERT, 68, 7, 10, 12);
        add(kDoubleEdit, WC_EDIT, "", WS_BORDER | ES_AUTOHSCROLL, 7, 23, 60, 12);
        add(kDoubleScroll, WC_SCROLLBAR, "", SBS_VERT, 68, 23, 10, 12);
        add(kCombo, WC_COMBOBOX, "", CBS_DROPDOWN, 7, 39, 80, 60);
        add(kList, WC_LISTBOX, "", LBS_NOTIFY | WS_BORDER, 100, 7, 80, 60);
        add(kCloser, WC_BUTTON, "Close", BS_PUSHBUTTON, 7, 120, 50, 14);
        add(kCheck, WC_BUTTON, "Check", BS_AUTOCHECKBOX, 7, 100, 50, 10);
        // 1 and 2 are the standard IDOK and IDCANCEL; the tests press these buttons by number.
        add(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON, 70, 140, 50, 14);
        add(2, WC_BUTTON, "Cancel", BS_PUSHBUTTON, 130, 140, 50, 14);
        RegisterDialogTemplate(t);
    }
    void TearDown() override { UnregisterDialogTemplate(kTemplate); }

    static std::string Text(HWND dialog, int id)
    {
        // Longer text is cut to 127 characters and the terminator.
        char text[128] = "";
        GetDlgItemText(dialog, id, text, sizeof(text));
        return text;
    }

    // Empties the thread's queue without waiting: PeekMessage returns at once when nothing is
    // left. PM_REMOVE matters, since a message left in place would be found again forever.
    static void PumpPosted()
    {
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }

    // Runs the dialog with `act` driving it while it is open.
    static int Run(CBoundDialog& dialog, std::function<void(HWND)> act)
    {
        // Answers only for the fixture's own dialog; any other modal request gets nullopt, which
        // leaves it unanswered here.
        ModalRecorder recorder([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::Dialog || request.id != (UINT)kTemplate)
                return std::nullopt;
            act(request.window);
            // This answer does not override a button pressed by the action: tests that click OK
            // inside it still expect 1 from DoModal.
            return IDCANCEL;
        });
        return dialog.DoModal();
    }
};

TEST_F(BoundDialogTest, IntFieldRefusesBadKeysAndClampsOnOk)
{
    int value = 5;
    CBoundDialog dialog(nullptr, kTemplate);
    dialog.AddIntField(CIntFieldBinding(kIntEdit, kIntScroll, 1, 10000, 5, &value));
    std::string typed;
    std::string shown;
    int result = Run(dialog, [&](HWND window) {
        HWND edit = GetDlgItem(window, kIntEdit);
        // The user selects the text and types over it.
        SendMessage(edit, EM_SETSEL, 0, -1);
        // The digits replace the selected 5 and the letter is refused, leaving "12". Without the
        // selection they would join the old digit.
        SimulateTyping(edit, "12a");
        typed = Text(window, kIntEdit);
        SetDlgItemText(window, kIntEdit, "20000");
        // The typed value is clamped at once and the scroll bar follows.
        EXPECT_EQ(Text(window, kIntEdit), "10000");
        EXPECT_EQ(GetScrollPos(GetDlgItem(window, kIntScroll), SB_CTL), 10000);
        SimulateClick(GetDlgItem(window, 1));
        // Read after OK is pressed but before the action returns, so the window has to outlive the
        // click.
        shown = Text(window, kIntEdit);
    });
    EXPECT_EQ(typed, "12");
    EXPECT_EQ(shown, "10000");
    EXPECT_EQ(result, 1);
    EXPECT_EQ(value, 10000);
}

TEST_F(BoundDialogTest, DoubleFieldScrollsInWholeSteps)
{
    double value = 0;
    CBoundDialog dialog(nullptr, kTemplate);
    // The range is 0 to 10 in steps of 0.5, starting at 2.3. The bar counts steps: 2.3 / 0.5 =
    // 4.6, rounded to position 5. One line up gives position 6, so the field shows 6 x 0.5 = 3.0
    // and not 2.8.
    dialog.AddDoubleField(CDoubleFieldBinding(kDoubleEdit, kDoubleScroll, 0, 10, 0.5, 2.3, &value, "%.1f"));
    int position = -1;
    std::string stepped;
    int result = Run(dialog, [&](HWND window) {
        HWND bar = GetDlgItem(window, kDoubleScroll);
        EXPECT_EQ(Text(window, kDoubleEdit), "2.3");
        position = GetScrollPos(bar, SB_CTL);
        // The last parameter names the bar that moved, which tells this one from the integer
        // field's bar in the same dialog.
        SendMessage(window, WM_VSCROLL, MAKEWPARAM(SB_LINEUP, 0), (LPARAM)bar);
        stepped = Text(window, kDoubleEdit);
        SimulateClick(GetDlgItem(window, 1));
    });
    EXPECT_EQ(position, 5);
    EXPECT_EQ(stepped, "3.0");
    EXPECT_EQ(result, 1);
    EXPECT_DOUBLE_EQ(value, 3.0);
}

TEST_F(BoundDialogTest, CancelLeavesTargets)
{
    int number = 7;
    int check = 0;
    // 42 is no index of a two-item combo, so any write on cancel would show.
    int comboIndex = 42;
    CBoundDialog dialog(nullptr, kTemplate);
    dialog.AddIntField(CIntFieldBinding(kIntEdit, kIntScroll, 1, 100, 7, &number))
        .AddCheck(CCheckBinding(kCheck, 0, &check, 0, 0))
        .AddCombo(CComboBinding(kCombo, 1, &comboIndex, CIntPair()).AddItem("a").AddItem("b"));
    int result = Run(dialog, [&](HWND window) {
        SetDlgItemText(window, kIntEdit, "50");
        SimulateClick(GetDlgItem(window, kCheck));
        SimulateClick(GetDlgItem(window, 2));
    });
    // Cancel gives 0 from DoModal, not the button's id 2.
    EXPECT_EQ(result, 0);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(check, 0);
    EXPECT_EQ(comboIndex, 42);
}

TEST_F(BoundDialogTest, ClosingButtonEndsWithItsId)
{
    int closed = 0;
    int check = 0;
    CBoundDialog dialog(nullptr, kTemplate);
    // The 1 passed as the closer's fourth argument makes its click end the dialog; the check box
    // passes 0. The box starts checked and is never touched, so its 1 shows that this way of
    // closing saves the other fields too.
    dialog.AddCheck(CCheckBinding(kCloser, 0, &closed, 1, 0)).AddCheck(CCheckBinding(kCheck, 1, &check, 0, 0));
    int result = Run(dialog, [&](HWND window) {
        // A click gives the button the focus before it is pressed.
        SetFocus(GetDlgItem(window, kCloser));
        SimulateClick(GetDlgItem(window, kCloser));
    });
    // The return value is 1, as for OK; only GetResult tells which button ended the run.
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.GetResult(), kCloser);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(check, 1);
}

TEST_F(BoundDialogTest, ListDoubleClickPressesOk)
{
    int index = -5;
    char text[8] = "";
    CBoundDialog dialog(nullptr, kTemplate);
    // The buffer holds 8 bytes, so "second item, cut" is stored as its first 7 characters, "second
    // " with the space, and a terminator.
    dialog.AddList(CListBinding(kList, 0, &index, "first", CIntPair(text, sizeof(text)))
                       .AddItem("second item, cut")
                       .AddItem("third"));
    int result = Run(dialog, [&](HWND window) {
        // LB_SETCURSEL sends the parent no notification, so the double click is sent by hand on
        // the next line.
        SendDlgItemMessage(window, kList, LB_SETCURSEL, 1, 0);
        SendMessage(window, WM_COMMAND, MAKEWPARAM(kList, LBN_DBLCLK), (LPARAM)GetDlgItem(window, kList));
    });
    // Drains what may still be queued, so that it cannot reach a later test.
    PumpPosted();
    EXPECT_EQ(result, 1);
    EXPECT_EQ(index, 1);
    EXPECT_STREQ(text, "second ");
}

TEST_F(BoundDialogTest, ComboWithoutSelectionSavesEditText)
{
    int index = 3;
    char text[32] = "";
    CBoundDialog dialog(nullptr, kTemplate);
    CComboBinding combo(kCombo, kBindingUnchanged, &index, CIntPair(text, sizeof(text)));
    // Sixty items are offered and fifty kept; the last ten are dropped without an error.
    for (int i = 0; i < 60; ++i)
        combo.AddItem("item");
    EXPECT_EQ(combo.itemCount, CComboBinding::kMaxItems);
    dialog.AddCombo(combo);
    int count = 0;
    int result = Run(dialog, [&](HWND window) {
        count = (int)SendDlgItemMessage(window, kCombo, CB_GETCOUNT, 0, 0);
        EXPECT_EQ(SendDlgItemMessage(window, kCombo, CB_GETCURSEL, 0, 0), CB_ERR);
        SetDlgItemText(window, kCombo, "typed");
        SimulateClick(GetDlgItem(window, 1));
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(count, 50);
    // With nothing selected the index becomes -1, overwriting the 3, and the typed text goes to
    // the buffer.
    EXPECT_EQ(index, -1);
    EXPECT_STREQ(text, "typed");
}

// Global because RecordCallback ignores its context argument. Ids from an earlier test stay here
// until cleared.
std::vector<int> g_callbackIds;

void RecordCallback(HWND, int id, void*)
{
    g_callbackIds.push_back(id);
}

TEST_F(BoundDialogTest, CallbackSeesMinusOneTwiceBeforeTheUser)
{
    g_callbackIds.clear();
    CBoundDialog dialog(nullptr, kTemplate, RecordCallback);
    std::vector<int> atOpen;
    // The copy is taken before any input, so calls made while closing are not counted.
    Run(dialog, [&](HWND) { atOpen = g_callbackIds; });
    ASSERT_GE(atOpen.size(), 2u);
    EXPECT_EQ(std::count(atOpen.begin(), atOpen.end(), -1), 2);
}

TEST_F(BoundDialogTest, ModelessDialogPumpsAndDestroys)
{
    CBoundDialog dialog(nullptr, kTemplate);
    dialog.Create();
    HWND window = dialog.GetHwnd();
    ASSERT_NE(window, nullptr);
    // Posted, not sent, so that the command waits in the queue for PumpMessages, which returns the
    // button's id.
    PostMessage(window, WM_COMMAND, MAKEWPARAM(2, BN_CLICKED), (LPARAM)GetDlgItem(window, 2));
    EXPECT_EQ(dialog.PumpMessages(), 2);
    // Ending the pump leaves the window alive; it is the caller who must call Destroy.
    EXPECT_TRUE(IsWindow(window));
    dialog.Destroy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dialog.GetHwnd(), nullptr);
}

TEST_F(BoundDialogTest, MenuIdLoadsABarWhoseCommandsReachTheCallback)
{
    // Returns the edit field's rectangle in the window's client coordinates and fills in the
    // client area. The count of 2 maps the rectangle as two corner points.
    auto editRect = [](HWND window, RECT* client) {
        RECT r{};
        GetWindowRect(GetDlgItem(window, kIntEdit), &r);
        MapWindowPoints(nullptr, window, reinterpret_cast<LPPOINT>(&r), 2);
        GetClientRect(window, client);
        return r;
    };
    // The same template without a menu gives the measurements to compare with.
    CBoundDialog plain(nullptr, kTemplate);
    plain.Create();
    RECT plainClient{};
    RECT plainEdit = editRect(plain.GetHwnd(), &plainClient);

    g_callbackIds.clear();
    CBoundDialog dialog(nullptr, kTemplate, RecordCallback);
    dialog.SetMenuId(7240);
    dialog.Create();
    HWND window = dialog.GetHwnd();
    ASSERT_NE(window, nullptr);
    HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);

    // The window grew by the bar and the fields sit below it as before.
    RECT client{};
    RECT edit = editRect(window, &client);
    // The bar takes its room inside the client area: if that grows by 20 pixels, the edit field
    // must lie exactly 20 lower, with its left edge and height unchanged.
    int bar = client.bottom - plainClient.bottom;
    EXPECT_GT(bar, 0);
    EXPECT_EQ(edit.top, plainEdit.top + bar);
    EXPECT_EQ(edit.left, plainEdit.left);
    EXPECT_EQ(edit.bottom - edit.top, plainEdit.bottom - plainEdit.top);

    EXPECT_TRUE(ChooseMenuCommand(window, ID_FILE_OPEN));
    ASSERT_FALSE(g_callbackIds.empty());
    // Only the last id is compared, because opening the dialog already records calls of its own.
    EXPECT_EQ(g_callbackIds.back(), ID_FILE_OPEN);
    EXPECT_TRUE(IsWindow(window));

    dialog.Destroy();
    EXPECT_FALSE(IsMenu(menu));

    // A modal run destroys its menu once the dialog has closed.
    CBoundDialog modal(nullptr, kTemplate);
    modal.SetMenuId(7240);
    HMENU shown = nullptr;
    // The handle is fetched while the dialog is open, since afterwards there is no window to ask.
    Run(modal, [&](HWND open) { shown = GetMenu(open); });
    EXPECT_NE(shown, nullptr);
    EXPECT_FALSE(IsMenu(shown));
}

} // namespace
