/*
 * Shows or hides one dialog control by its id, and does nothing when the dialog window or the
 * control is missing.
 */
#include "foundation/dialog_item_visibility.h"

#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "platform/windows/wnd.h"

void ShowDlgItem(CWnd* dialog, int controlId, BOOL show)
{
    if (!dialog || !dialog->GetSafeHwnd())
        return;
    if (HWND control = ::GetDlgItem(dialog->GetSafeHwnd(), controlId))
        ::ShowWindow(control, show ? SW_SHOW : SW_HIDE);
}
