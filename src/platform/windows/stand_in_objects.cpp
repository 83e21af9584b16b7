#include "platform/windows/button.h"
#include "platform/windows/combo_box.h"
#include "platform/windows/edit.h"
#include "platform/windows/list_box.h"
#include "platform/windows/list_ctrl.h"
#include "platform/windows/tree_ctrl.h"
#include "platform/windows/progress_ctrl.h"
#include "platform/windows/scroll_bar.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/tab_ctrl.h"

#include "platform/windows/internal/framework_creation.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

CWnd* NewStandInObject(HWND hwnd)
{
    const WindowClass* windowClass = IsWindow(hwnd) ? hwnd->windowClass : nullptr;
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
