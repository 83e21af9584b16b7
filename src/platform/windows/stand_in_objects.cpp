/*
 * Makes the framework object that fits a window by looking up its window class in a table and
 * calling the maker beside it. Windows of other classes get a plain CWnd.
 */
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

namespace {

// Gives constructors of different classes one function signature, so that they fit in the same
// table column.
template <class Control>
CWnd* MakeStandIn()
{
    return new Control;
}

// The framework class that stands for a window of each control class.
struct StandInKind {
    // Holds the accessor, not its result, so building the table does not call into the control
    // files during static initialisation.
    const WindowClass& (*windowClass)();
    CWnd* (*make)();
};

const StandInKind kStandInKinds[] = {
    {ButtonWindowClass, MakeStandIn<CButton>},
    {StaticWindowClass, MakeStandIn<CStatic>},
    {EditWindowClass, MakeStandIn<CEdit>},
    {ComboBoxWindowClass, MakeStandIn<CComboBox>},
    {ListBoxWindowClass, MakeStandIn<CListBox>},
    {ScrollBarWindowClass, MakeStandIn<CScrollBar>},
    {UpDownWindowClass, MakeStandIn<CSpinButtonCtrl>},
    {ProgressWindowClass, MakeStandIn<CProgressCtrl>},
    {TabControlWindowClass, MakeStandIn<CTabCtrl>},
    {TreeViewWindowClass, MakeStandIn<CTreeCtrl>},
    {ListViewWindowClass, MakeStandIn<CListCtrl>},
};

} // namespace

// Returns a new object that is not yet attached to the window; attaching it is left to the caller.
// A dead handle gives a null class, which matches no row.
CWnd* NewStandInObject(HWND hwnd)
{
    const WindowClass* windowClass = IsWindow(hwnd) ? hwnd->windowClass : nullptr;
    // Classes are compared by address, so each accessor in the table must return the same object
    // on every call.
    for (const StandInKind& kind : kStandInKinds)
        if (windowClass == &kind.windowClass())
            return kind.make();
    return new CWnd;
}
