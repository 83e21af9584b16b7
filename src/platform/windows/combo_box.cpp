/*
 * Each method wraps one CB_ message to the control's window and casts the answer back.
 */
#include "platform/windows/combo_box.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

void CComboBox::ShowDropDown(BOOL show) { SendMessage(CB_SHOWDROPDOWN, (WPARAM)show); }
BOOL CComboBox::GetDroppedState() const { return (BOOL)SendMessage(CB_GETDROPPEDSTATE); }
BOOL CComboBox::LimitText(int count) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)count); }
// The ends travel as 16-bit words, start low and end high; -1 goes as 0xFFFF, which the control's
// procedure reads back as -1.
BOOL CComboBox::SetEditSel(int start, int end) { return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM((WORD)start, (WORD)end)); }
DWORD CComboBox::GetEditSel() const { return (DWORD)SendMessage(CB_GETEDITSEL); }
int CComboBox::SetItemHeight(int index, UINT height) { return (int)SendMessage(CB_SETITEMHEIGHT, (WPARAM)index, (LPARAM)height); }
int CComboBox::SetDroppedWidth(UINT width) { return (int)SendMessage(CB_SETDROPPEDWIDTH, width); }
