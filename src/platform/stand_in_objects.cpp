/*
 * Picks the framework class that matches a window's class and returns a new object of it. A dead
 * handle or a class not listed here gets a plain CWnd, so the caller has an object in either case.
 */
#include "platform/button.h"
#include "platform/combo_box.h"
#include "platform/edit.h"
#include "platform/list_box.h"
#include "platform/list_ctrl.h"
#include "platform/tree_ctrl.h"
#include "platform/progress_ctrl.h"
#include "platform/scroll_bar.h"
#include "platform/spin_button_ctrl.h"
#include "platform/tab_ctrl.h"

#include "platform/internal/framework_creation.h"
#include "platform/internal/window_class.h"
#include "platform/internal/window_record.h"

// The object is a bare pointer from new and is not attached to hwnd here; both matters are left to
// the caller.
CWnd* NewStandInObject(HWND hwnd)
{
    // A dead handle gives null, which equals none of the addresses below and so falls through to
    // CWnd.
    const WindowClass* windowClass = IsWindow(hwnd) ? hwnd->windowClass : nullptr;
    // ButtonWindowClass returns one static object, so its address identifies the class and no
    // names are compared.
    if (windowClass == &ButtonWindowClass())
        return new CButton;
    if (windowClass == &StaticWindowClass())
        return new CStatic;
    if (windowClass == &EditWindowClass())
        return new CEdit;
    if (windowClass == &ComboBoxWindowClass())
        return new CComboBox;
    if (windowClass == &ListBoxWindowClass())
        return new CListBox;
    if (windowClass == &ScrollBarWindowClass())
        return new CScrollBar;
    if (windowClass == &UpDownWindowClass())
        return new CSpinButtonCtrl;
    if (windowClass == &ProgressWindowClass())
        return new CProgressCtrl;
    if (windowClass == &TabControlWindowClass())
        return new CTabCtrl;
    if (windowClass == &TreeViewWindowClass())
        return new CTreeCtrl;
    if (windowClass == &ListViewWindowClass())
        return new CListCtrl;
    return new CWnd;
}
