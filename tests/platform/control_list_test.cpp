/*
 * Checks list boxes, combo boxes, scroll bars and check list boxes, mostly through raw messages
 * and simulated input. The parent's procedure logs command and scroll notifications as pairs of
 * message and code, and tests compare that log with the action just made. List boxes and combo
 * boxes share much behaviour, so some tests run the same steps on both and pick the matching
 * message for each class. The fixture creates the parent and clears the log before each test.
 */
#include "platform/windows/combo_box.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/list_box.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The second value is the high word of wParam for WM_COMMAND but the low word for scroll messages,
// since that is where each carries its code.
std::vector<std::pair<UINT, int>> g_notes;

LRESULT ListParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND)
        g_notes.emplace_back(WM_COMMAND, HIWORD(wParam));
    else if (message == WM_HSCROLL || message == WM_VSCROLL)
        g_notes.emplace_back(message, LOWORD(wParam));
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = ListParentProc;
        windowClass.lpszClassName = "ListTestParent";
        RegisterClass(&windowClass);
        parent = CreateWindowEx(0, "ListTestParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                                nullptr, nullptr, nullptr);
        g_notes.clear();
    }
    // Takes the child controls down with it, so tests need not destroy the boxes they leave open.
    void TearDown() override { DestroyWindow(parent); }

    // For a combo box the height includes the dropped list, so it is more than the closed control
    // takes up.
    HWND Child(const char* className, DWORD style, int height = 120)
    {
        return CreateWindowEx(0, className, "", WS_CHILD | WS_VISIBLE | style, 5, 5, 150, height, parent, (HMENU)100,
                              nullptr, nullptr);
    }

    HWND parent = nullptr;
};

TEST_F(ControlListTest, SortedBoxesInsertWithoutRegardToCaseAndFindByPrefix)
{
    for (const char* className : {"LISTBOX", "COMBOBOX"}) {
        bool list = std::string(className) == "LISTBOX";
        // The two classes use different message numbers for the same operation; the lines below
        // pair them so that the checks can be written once.
        HWND box = Child(className, list ? LBS_SORT : (CBS_SORT | CBS_DROPDOWN));
        UINT add = list ? LB_ADDSTRING : CB_ADDSTRING;
        UINT find = list ? LB_FINDSTRING : CB_FINDSTRING;
        UINT exact = list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT;
        UINT text = list ? LB_GETTEXT : CB_GETLBTEXT;
        UINT setData = list ? LB_SETITEMDATA : CB_SETITEMDATA;
        UINT getData = list ? LB_GETITEMDATA : CB_GETITEMDATA;
        for (const char* item : {"pear", "Apple", "banana", "apple pie"})
            SendMessage(box, add, 0, (LPARAM)item);
        // The items were added as pear, Apple, banana, apple pie. "Apple" stands before "apple
        // pie" because it is the beginning of it.
        const char* expected[] = {"Apple", "apple pie", "banana", "pear"};
        for (int i = 0; i < 4; ++i) {
            char buffer[32];
            SendMessage(box, text, i, (LPARAM)buffer);
            EXPECT_STREQ(buffer, expected[i]) << className;
        }
        // A start of -1 searches from the first item. "APP" matches "Apple", so case does not
        // count.
        EXPECT_EQ(SendMessage(box, find, (WPARAM)-1, (LPARAM)"APP"), 0) << className;
        // The search starts after the given item and wraps round.
        EXPECT_EQ(SendMessage(box, find, 0, (LPARAM)"app"), 1) << className;
        // Starting after item 1, the search passes "banana" and "pear", wraps to the top and finds
        // "Apple" at 0.
        EXPECT_EQ(SendMessage(box, find, 1, (LPARAM)"app"), 0) << className;
        EXPECT_EQ(SendMessage(box, exact, (WPARAM)-1, (LPARAM)"APPLE"), 0) << className;
        // An exact search still ignores case but must not accept a mere prefix.
        EXPECT_EQ(SendMessage(box, exact, (WPARAM)-1, (LPARAM)"app"), -1) << className;
        EXPECT_EQ(SendMessage(box, setData, 3, 0x1234), 0) << className;
        EXPECT_EQ(SendMessage(box, getData, 3, 0), 0x1234) << className;
        // Index 9 is past the four items, so the answer is the error value -1, the same for both
        // classes.
        EXPECT_EQ(SendMessage(box, getData, 9, 0), -1) << className;
        DestroyWindow(box);
    }
}

TEST_F(ControlListTest, ListSelectionModesAndNotifications)
{
    HWND single = Child("LISTBOX", LBS_NOTIFY);
    for (const char* item : {"a", "b", "c"})
        SendMessage(single, LB_ADDSTRING, 0, (LPARAM)item);
    EXPECT_EQ(SendMessage(single, LB_SETCURSEL, 2, 0), 2);
    // A selection made by the program sends no notification; the click further down does.
    EXPECT_TRUE(g_notes.empty());
    EXPECT_EQ(SendMessage(single, LB_SETCURSEL, 7, 0), LB_ERR);
    // The failed call with index 7 also removed the earlier selection of item 2.
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), LB_ERR);
    // Counting selected items is an error in a single-selection box, even when nothing is
    // selected.
    EXPECT_EQ(SendMessage(single, LB_GETSELCOUNT, 0, 0), LB_ERR);
    RECT item;
    // Asks the box where item 1 is, so the click does not depend on the height of a row.
    SendMessage(single, LB_GETITEMRECT, 1, (LPARAM)&item);
    SimulateClickAt(single, item.left + 3, (item.top + item.bottom) / 2);
    // The exact comparison also proves that the earlier calls by message logged nothing.
    EXPECT_EQ(g_notes, (std::vector<std::pair<UINT, int>>{{WM_COMMAND, LBN_SELCHANGE}}));
    EXPECT_EQ(SendMessage(single, LB_GETCURSEL, 0, 0), 1);

    HWND multiple = Child("LISTBOX", LBS_MULTIPLESEL);
    for (const char* text : {"a", "b", "c", "d"})
        SendMessage(multiple, LB_ADDSTRING, 0, (LPARAM)text);
    // Setting one current selection is refused by a multiple-selection box; LB_SETSEL is used
    // instead, with the state first and the index second.
    EXPECT_EQ(SendMessage(multiple, LB_SETCURSEL, 1, 0), LB_ERR);
    SendMessage(multiple, LB_SETSEL, TRUE, 1);
    SendMessage(multiple, LB_SETSEL, TRUE, 3);
    EXPECT_EQ(SendMessage(multiple, LB_GETSELCOUNT, 0, 0), 2);
    int selected[4] = {};
    // The 4 is the room in the array. The result is the number of indices written, in ascending
    // order.
    EXPECT_EQ(SendMessage(multiple, LB_GETSELITEMS, 4, (LPARAM)selected), 2);
    EXPECT_EQ(selected[0], 1);
    EXPECT_EQ(selected[1], 3);
    // An index of -1 applies the state to every item, so this deselects all of them.
    SendMessage(multiple, LB_SETSEL, FALSE, -1);
    EXPECT_EQ(SendMessage(multiple, LB_GETSELCOUNT, 0, 0), 0);
    // Returns the number of items left, 4 - 1 = 3, not the index deleted.
    EXPECT_EQ(SendMessage(multiple, LB_DELETESTRING, 0, 0), 3);
    EXPECT_EQ(SendMessage(multiple, LB_DELETESTRING, 5, 0), LB_ERR);
}

TEST_F(ControlListTest, ComboSelectionAndEditText)
{
    HWND combo = Child("COMBOBOX", CBS_DROPDOWN);
    for (const char* item : {"auto", "8", "10"})
        SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)item);
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // The field of this style takes free text, so it may hold something that is no item of the
    // list.
    SetWindowText(combo, "12.5");
    char text[32];
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "12.5");
    // Searches by prefix: "auto" and "8" do not start with "1", so "10" at index 2 is chosen and
    // copied into the field.
    EXPECT_EQ(SendMessage(combo, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)"1"), 2);
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "10");
    // Clearing the selection returns CB_ERR although it works; the emptied field is the proof.
    EXPECT_EQ(SendMessage(combo, CB_SETCURSEL, (WPARAM)-1, 0), CB_ERR);
    EXPECT_EQ(GetWindowTextLength(combo), 0);
    g_notes.clear();
    SimulateTyping(combo, "9");
    // Compares just the last entry, so notifications that come before CBN_EDITCHANGE are allowed.
    EXPECT_EQ(g_notes.back(), (std::pair<UINT, int>{WM_COMMAND, CBN_EDITCHANGE}));
    EXPECT_EQ(SendMessage(combo, CB_DELETESTRING, 0, 0), 2);
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 0);

    // A closed combo box is as high as its field, not its list.
    RECT rect;
    GetWindowRect(combo, &rect);
    EXPECT_LT(rect.bottom - rect.top, 120);
}

// Text typed over a chosen item leaves nothing selected: the field no
// longer shows that item. The typed text stays, with the caret after it.
TEST_F(ControlListTest, TypingOverAChosenItemClearsTheSelection)
{
    HWND combo = Child("COMBOBOX", CBS_DROPDOWN);
    for (const char* item : {"Stocking stitch", "Rib"})
        SendMessage(combo, CB_ADDSTRING, 0, (LPARAM)item);
    SendMessage(combo, CB_SETCURSEL, 1, 0);
    SetFocus(combo);
    // Selects the whole field, start 0 and end -1, so that the first key replaces "Rib" instead of
    // adding to it.
    SendMessage(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    SimulateTyping(combo, "Mo");
    EXPECT_EQ(SendMessage(combo, CB_GETCURSEL, 0, 0), CB_ERR);
    // Typed as a second piece to show that the caret stayed behind "Mo" when the selection was
    // cleared.
    SimulateTyping(combo, "ss");
    char text[32];
    GetWindowText(combo, text, sizeof text);
    EXPECT_STREQ(text, "Moss");
    // Start and end are both 4: nothing is selected and the caret stands behind the four letters
    // of "Moss".
    EXPECT_EQ(SendMessage(combo, CB_GETEDITSEL, 0, 0), MAKELRESULT(4, 4));
}

// An item naming a path shows it as the system writes it, but the program
// reads back, finds and gets in the field the text it gave.
TEST_F(ControlListTest, PathItemsReadBackAsTheProgramGaveThem)
{
    const char* path = "C:\\home\\ann\\rose.wxs";
    for (const char* className : {"LISTBOX", "COMBOBOX"}) {
        bool list = std::string(className) == "LISTBOX";
        // Neither box sorts, so the path stays at index 1, behind "plain".
        HWND box = Child(className, list ? 0 : CBS_DROPDOWNLIST);
        SendMessage(box, list ? LB_ADDSTRING : CB_ADDSTRING, 0, (LPARAM) "plain");
        SendMessage(box, list ? LB_ADDSTRING : CB_ADDSTRING, 0, (LPARAM)path);
        char buffer[64];
        SendMessage(box, list ? LB_GETTEXT : CB_GETLBTEXT, 1, (LPARAM)buffer);
        EXPECT_STREQ(buffer, path) << className;
        // The length has to match the text as given, not as displayed, because callers size their
        // buffers by it.
        EXPECT_EQ(SendMessage(box, list ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, 1, 0), (LRESULT)std::strlen(path));
        EXPECT_EQ(SendMessage(box, list ? LB_FINDSTRINGEXACT : CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)path), 1)
            << className;
        // A list box has no field, so this part applies to the combo box alone.
        if (!list) {
            SendMessage(box, CB_SETCURSEL, 1, 0);
            GetWindowText(box, buffer, sizeof buffer);
            EXPECT_STREQ(buffer, path);
        }
        DestroyWindow(box);
    }
}

TEST_F(ControlListTest, ScrollBarReportsAndStaysUntilMoved)
{
    HWND bar = Child("SCROLLBAR", SBS_HORZ, 16);
    // In order: size, mask, minimum 0, maximum 99, page 10, position 95 and track position 0.
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 99, 10, 95, 0};
    // The position cannot pass the last page.
    EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &info, TRUE), 90);
    // Returns the position before the call, 90; the bar now stands at 40.
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 40, TRUE), 90);
    RECT area;
    GetClientRect(bar, &area);
    // Three pixels from the right edge hits the arrow button at that end.
    SimulateClickAt(bar, area.right - 3, area.bottom / 2);
    ASSERT_FALSE(g_notes.empty());
    // Only the first and last entries are compared, so the number of repeats in between does not
    // matter.
    EXPECT_EQ(g_notes.front(), (std::pair<UINT, int>{WM_HSCROLL, SB_LINEDOWN}));
    EXPECT_EQ(g_notes.back(), (std::pair<UINT, int>{WM_HSCROLL, SB_ENDSCROLL}));
    // The bar merely reports the click. It keeps its position until the program sets a new one,
    // which this parent does not do.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 40);
    int minimum = 0, maximum = 0;
    GetScrollRange(bar, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(maximum, 99);
}

TEST_F(ControlListTest, CheckListBoxChecksItsItems)
{
    CCheckListBox checks;
    ASSERT_TRUE(checks.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(5, 5, 150, 100), CWnd::FromHandle(parent), 101));
    checks.AddString("one");
    checks.AddString("two");
    // Takes the index first and the check state second; the other item must stay unchecked.
    checks.SetCheck(1, 1);
    EXPECT_EQ(checks.GetCheck(0), 0);
    EXPECT_EQ(checks.GetCheck(1), 1);
    CString text;
    checks.GetText(1, text);
    EXPECT_EQ(text, "two");
    // Destroyed here, while the wrapper object is alive and before TearDown destroys the parent.
    checks.DestroyWindow();
}

TEST_F(ControlListTest, CheckListItemsAreGreyedOneByOne)
{
    CCheckListBox checks;
    ASSERT_TRUE(checks.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(5, 5, 150, 100), CWnd::FromHandle(parent), 101));
    checks.AddString("one");
    checks.AddString("two");
    checks.SetCheck(1, 1);
    checks.Enable(1, FALSE);
    EXPECT_TRUE(checks.IsEnabled(0));
    EXPECT_FALSE(checks.IsEnabled(1));
    // Index 2 is past the two items, and an item that does not exist counts as not enabled.
    EXPECT_FALSE(checks.IsEnabled(2));
    // Greying keeps the check.
    EXPECT_EQ(checks.GetCheck(1), 1);
    checks.Enable(1, TRUE);
    EXPECT_TRUE(checks.IsEnabled(1));
    checks.DestroyWindow();
}

} // namespace
