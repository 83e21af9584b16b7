/*
 * Wraps the up-down window class in a framework object whose methods pack their arguments into
 * UDM_ messages and unpack the replies, so the range, position and buddy live in the control and
 * not here.
 */
#include "platform/windows/spin_button_ctrl.h"

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(UPDOWN_CLASS, nullptr, style, rect, parent, id);
}

// The upper bound travels in the low word and the lower bound in the high word, the reverse of the
// parameter order.
void CSpinButtonCtrl::SetRange(short lower, short upper) { SendMessage(UDM_SETRANGE, 0, MAKELPARAM((WORD)upper, (WORD)lower)); }
void CSpinButtonCtrl::SetRange32(int lower, int upper) { SendMessage(UDM_SETRANGE32, (WPARAM)lower, (LPARAM)upper); }
DWORD CSpinButtonCtrl::GetRange() const { return (DWORD)SendMessage(UDM_GETRANGE); }
void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    // The casts to short bring back negative bounds, which the packed words hold as large unsigned
    // values.
    DWORD range = GetRange();
    lower = (short)HIWORD(range);
    upper = (short)LOWORD(range);
}
void CSpinButtonCtrl::GetRange32(int& lower, int& upper) const { SendMessage(UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper); }
// The previous position comes back through short so that its sign is the same whatever the reply's
// upper bits hold: 65531 reads as -5.
int CSpinButtonCtrl::SetPos(int position) { return (int)(short)SendMessage(UDM_SETPOS, 0, MAKELPARAM((WORD)position, 0)); }
int CSpinButtonCtrl::GetPos() const { return (int)SendMessage(UDM_GETPOS); }
int CSpinButtonCtrl::SetPos32(int position) { return (int)SendMessage(UDM_SETPOS32, 0, (LPARAM)position); }
int CSpinButtonCtrl::GetPos32(BOOL* error) const { return (int)SendMessage(UDM_GETPOS32, 0, (LPARAM)error); }
// A null buddy is sent as a null handle, which detaches the present one.
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* buddy) { return FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)(buddy ? buddy->m_hWnd : nullptr))); }
CWnd* CSpinButtonCtrl::GetBuddy() const { return FromHandle((HWND)SendMessage(UDM_GETBUDDY)); }
int CSpinButtonCtrl::SetBase(int base) { return (int)SendMessage(UDM_SETBASE, (WPARAM)base); }
UINT CSpinButtonCtrl::GetBase() const { return (UINT)SendMessage(UDM_GETBASE); }
