// CProgressCtrl: the framework's progress bar.
#pragma once

#include "platform/windows/wnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // SetPos, OffsetPos and StepIt return the position held before the change, not the new one;
    // SetStep likewise returns the step it replaces.
    int SetPos(int position);
    int GetPos() const;
    int OffsetPos(int offset);
    int SetStep(int step);
    int StepIt();
};
