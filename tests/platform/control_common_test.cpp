/*
 * Drives the tree, list view, tool tip, tab and progress controls through their wrapper classes
 * and checks both their state and the notifications they send. The controls report to a parent
 * window whose procedure logs each WM_NOTIFY code in a global list and answers from global flags.
 * A test therefore sets a flag, acts on the control, then compares the log with an exact sequence.
 * The fixture makes a new parent for each test and empties the log and the veto flags, so tests do
 * not see each other's notifications. Each test destroys its control before the fixture destroys
 * the parent.
 */
#include "platform/windows/control_messages.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/list_ctrl.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/progress_ctrl.h"
#include "platform/windows/tab_ctrl.h"
#include "platform/windows/tool_tip_ctrl.h"
#include "platform/windows/tree_ctrl.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<UINT> g_notifyCodes;
bool g_vetoExpand = false;
bool g_vetoTab = false;
std::string g_tipText;
// Starts at -2, which is neither an item index nor the -1 that list views use for "no item". SetUp
// does not reset it.
int g_lastItem = -2;

// The return value is the answer to the control: a nonzero result for TVN_ITEMEXPANDING or
// TCN_SELCHANGING refuses the change. The code is logged before the veto is looked up, so refused
// attempts also appear in the log.
LRESULT NotifyParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        g_notifyCodes.push_back(header->code);
        if (header->code == TVN_ITEMEXPANDING)
            return g_vetoExpand;
        if (header->code == TCN_SELCHANGING)
            return g_vetoTab;
        // A column click carries its column in iSubItem, while an item change carries its row in
        // iItem, so the field depends on the code.
        if (header->code == LVN_ITEMCHANGED || header->code == LVN_COLUMNCLICK)
            g_lastItem = header->code == LVN_COLUMNCLICK ? reinterpret_cast<NMLISTVIEW*>(lParam)->iSubItem
                                                         : reinterpret_cast<NMLISTVIEW*>(lParam)->iItem;
        if (header->code == TTN_NEEDTEXT) {
            auto* info = reinterpret_cast<NMTTDISPINFO*>(lParam);
            // Hands out a pointer into the global string, not a copy. It stays valid after this
            // procedure returns, as long as g_tipText is not changed.
            info->lpszText = const_cast<LPSTR>(g_tipText.c_str());
        }
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class ControlCommonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASS windowClass{};
        windowClass.lpfnWndProc = NotifyParentProc;
        windowClass.lpszClassName = "CommonTestParent";
        // Runs once per test with the same class name, and the result is not checked, so a name
        // that is already registered does not fail the test.
        RegisterClass(&windowClass);
        parent.Attach(CreateWindowEx(0, "CommonTestParent", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                                     nullptr, nullptr, nullptr));
        // Cleared after the window exists, which also drops anything logged while it was being
        // created.
        g_notifyCodes.clear();
        g_vetoExpand = false;
        g_vetoTab = false;
    }
    void TearDown() override
    {
        // Detaching first leaves the wrapper without a handle, so it does not refer to a destroyed
        // window when the fixture is destructed.
        HWND hwnd = parent.Detach();
        DestroyWindow(hwnd);
    }

    CWnd parent;
};

TEST_F(ControlCommonTest, TreeInsertsSortedAndLetsTheParentVetoExpanding)
{
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, CRect(0, 0, 200, 200), &parent, 7));
    HTREEITEM root = tree.InsertItem("C:");
    HTREEITEM windows = tree.InsertItem("Windows", root, TVI_SORT);
    // The children go in as Windows, apps, Data and must read back as apps, Data, Windows. A
    // comparison by byte value would put the lower-case "apps" last.
    tree.InsertItem("apps", root, TVI_SORT);
    tree.InsertItem("Data", root, TVI_SORT);
    tree.SetItemData(windows, 42);
    HTREEITEM first = tree.GetChildItem(root);
    EXPECT_EQ(tree.GetItemText(first), "apps");
    EXPECT_EQ(tree.GetItemText(tree.GetNextSiblingItem(first)), "Data");
    EXPECT_EQ(tree.GetNextSiblingItem(tree.GetNextSiblingItem(first)), windows);
    EXPECT_EQ(tree.GetParentItem(windows), root);
    EXPECT_EQ(tree.GetItemData(windows), 42u);
    EXPECT_EQ(tree.GetCount(), 4u);

    g_vetoExpand = true;
    EXPECT_FALSE(tree.Expand(root, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(root, TVIS_EXPANDED), 0u);
    // The log has not been cleared since SetUp, so this also shows that inserting items and
    // setting item data notified nobody. A refused expansion must not send TVN_ITEMEXPANDED.
    EXPECT_EQ(g_notifyCodes, std::vector<UINT>{TVN_ITEMEXPANDING});
    g_vetoExpand = false;
    g_notifyCodes.clear();
    EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
    EXPECT_EQ(tree.GetItemState(root, TVIS_EXPANDED), (UINT)TVIS_EXPANDED);
    EXPECT_EQ(g_notifyCodes, (std::vector<UINT>{TVN_ITEMEXPANDING, TVN_ITEMEXPANDED}));

    g_notifyCodes.clear();
    EXPECT_TRUE(tree.SelectItem(windows));
    EXPECT_EQ(tree.GetSelectedItem(), windows);
    EXPECT_EQ(g_notifyCodes, std::vector<UINT>{TVN_SELCHANGED});
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0u);
    // Deleting the root took its children along, so this handle is stale. Reading its text must
    // give an empty string.
    EXPECT_EQ(tree.GetItemText(windows), "");
    tree.DestroyWindow();
}

TEST_F(ControlCommonTest, TheWheelScrollsATreeItself)
{
    // Sixty items in a tree 200 pixels high: the first stands at the top
    // until the wheel turns one notch towards the user.
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &parent, 7));
    std::vector<HTREEITEM> items;
    for (int i = 0; i < 60; ++i)
        items.push_back(tree.InsertItem(("Folder " + std::to_string(i)).c_str()));
    // Lets messages queued by the insertions be handled before the hit test relies on the layout.
    PumpPendingMessages();
    EXPECT_EQ(tree.HitTest(CPoint(20, 4)), items[0]);
    SimulateWheelAt(tree.m_hWnd, 50, 50, -120);
    PumpPendingMessages();
    const HTREEITEM top = tree.HitTest(CPoint(20, 4));
    EXPECT_NE(top, items[0]);
    // The point must still lie over an item; scrolling into blank space would also differ from the
    // first item.
    EXPECT_NE(top, nullptr);
    tree.DestroyWindow();
}

TEST_F(ControlCommonTest, ListViewColumnsItemsAndChanges)
{
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 200), &parent, 8));
    EXPECT_EQ(list.InsertColumn(0, "Name", LVCFMT_LEFT, 120), 0);
    EXPECT_EQ(list.InsertColumn(1, "Count", LVCFMT_RIGHT, 60), 1);
    EXPECT_EQ(list.GetColumnWidth(1), 60);
    EXPECT_EQ(list.InsertItem(0, "second"), 0);
    // Inserting at 0 again pushes "second" down to row 1, which is why the following lines work on
    // row 1.
    EXPECT_EQ(list.InsertItem(0, "first"), 0);
    list.SetItemText(1, 1, "12");
    list.SetItemData(1, 99);
    EXPECT_EQ(list.GetItemText(1, 0), "second");
    EXPECT_EQ(list.GetItemText(1, 1), "12");
    EXPECT_EQ(list.GetItemData(1), 99u);

    g_notifyCodes.clear();
    // The last argument is the mask of state bits to change, the one before it their new values.
    // One changed row must give exactly one notification.
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(g_notifyCodes, std::vector<UINT>{LVN_ITEMCHANGED});
    EXPECT_EQ(g_lastItem, 1);
    EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list.GetSelectedCount(), 1u);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 1);
    list.DestroyWindow();
}

TEST_F(ControlCommonTest, ToolTipAsksForTextAndCutsIt)
{
    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&parent));
    CRect area(0, 0, 50, 50);
    // The callback value stands in place of a text, so the control has to ask the parent with
    // TTN_NEEDTEXT when it shows the tip.
    ASSERT_TRUE(tips.AddTool(&parent, LPSTR_TEXTCALLBACK, &area, 5));
    EXPECT_EQ(tips.GetToolCount(), 1);
    // With no delay the tip appears within RelayEvent, so the checks can follow directly without
    // waiting for a timer.
    tips.SetDelayTime(0);
    g_tipText = std::string(100, 'x');
    MSG move{parent.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10), 0, POINT{0, 0}};
    tips.RelayEvent(&move);
    EXPECT_EQ(g_notifyCodes, std::vector<UINT>{TTN_NEEDTEXT});
    CString shown;
    tips.GetWindowText(shown);
    // The text has 100 characters; 79 remain, which is an 80-character buffer less its terminating
    // null.
    EXPECT_EQ(shown.GetLength(), 79);
    // Outside every tool the tip goes away.
    MSG away{parent.m_hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(80, 80), 0, POINT{0, 0}};
    tips.RelayEvent(&away);
    EXPECT_EQ(tips.GetWindowTextLength(), 0);
    tips.DestroyWindow();
}

TEST_F(ControlCommonTest, TabSelectionChangeCanBeRefused)
{
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &parent, 9));
    tabs.InsertItem(0, "Fabric");
    tabs.InsertItem(1, "Threads");
    EXPECT_EQ(tabs.GetItemCount(), 2);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    // Set before the tab's rectangle is read, since padding can change the size of the tabs and
    // the clicks are aimed by that rectangle.
    tabs.SetPadding(CSize(10, 2));
    RECT second;
    ASSERT_TRUE(tabs.GetItemRect(1, &second));
    g_vetoTab = true;
    SimulateClickAt(tabs.m_hWnd, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
    EXPECT_EQ(tabs.GetCurSel(), 0);
    g_vetoTab = false;
    // Drops the TCN_SELCHANGING of the refused click, so the accepted click is compared on its
    // own.
    g_notifyCodes.clear();
    SimulateClickAt(tabs.m_hWnd, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(g_notifyCodes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));
    // The page area lies inside the control, below the tabs, and back.
    CRect page(0, 0, 300, 200);
    tabs.AdjustRect(FALSE, &page);
    // Same as page.top >= second.bottom: the page may begin right where the tabs end.
    EXPECT_GT(page.top, second.bottom - 1);
    // TRUE converts the other way, from page area to control rectangle, and must undo the first
    // call exactly.
    tabs.AdjustRect(TRUE, &page);
    EXPECT_EQ(page, CRect(0, 0, 300, 200));
    tabs.DestroyWindow();
}

TEST_F(ControlCommonTest, ProgressStepsWrapAtTheEnd)
{
    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &parent, 10));
    progress.SetRange32(0, 50);
    progress.SetStep(20);
    progress.StepIt();
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 40);
    // Steps go 0, 20, 40; the third would reach 60, which is 10 past the upper end of 50, so the
    // position wraps to 10.
    progress.StepIt();
    EXPECT_EQ(progress.GetPos(), 10);
    // SetPos returns the previous position, 10, and limits 500 to the end of the range instead of
    // wrapping as StepIt does.
    EXPECT_EQ(progress.SetPos(500), 10);
    EXPECT_EQ(progress.GetPos(), 50);
    // Values outside the expected result, so the checks fail if GetRange leaves either one
    // unwritten.
    int lower = -1, upper = -1;
    progress.GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 50);
    progress.DestroyWindow();
}

} // namespace
