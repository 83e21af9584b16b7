/*
 * Wraps the progress bar control: each method packs its arguments into one PBM message, and the
 * numbers themselves live with the control, so the object holds no copy that could go stale.
 */
#include "platform/windows/progress_ctrl.h"

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(PROGRESS_CLASS, nullptr, style, rect, parent, id);
}

// Both limits travel as 16-bit halves of one parameter; SetRange32 gives each its own.
void CProgressCtrl::SetRange(short lower, short upper) { SendMessage(PBM_SETRANGE, 0, MAKELPARAM((WORD)lower, (WORD)upper)); }
void CProgressCtrl::SetRange32(int lower, int upper) { SendMessage(PBM_SETRANGE32, (WPARAM)lower, (LPARAM)upper); }
void CProgressCtrl::GetRange(int& lower, int& upper) const
{
    // TRUE asks for the lower limit and FALSE for the upper.
    lower = (int)SendMessage(PBM_GETRANGE, TRUE);
    upper = (int)SendMessage(PBM_GETRANGE, FALSE);
}
int CProgressCtrl::SetPos(int position) { return (int)SendMessage(PBM_SETPOS, (WPARAM)position); }
int CProgressCtrl::GetPos() const { return (int)SendMessage(PBM_GETPOS); }
int CProgressCtrl::OffsetPos(int offset) { return (int)SendMessage(PBM_DELTAPOS, (WPARAM)offset); }
int CProgressCtrl::SetStep(int step) { return (int)SendMessage(PBM_SETSTEP, (WPARAM)step); }
int CProgressCtrl::StepIt() { return (int)SendMessage(PBM_STEPIT); }
