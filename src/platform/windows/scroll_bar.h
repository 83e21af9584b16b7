// CScrollBar: the framework's scroll-bar control.
#pragma once

#include "platform/windows/wnd.h"

class CScrollBar : public CWnd {
    DECLARE_DYNAMIC(CScrollBar)
public:
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetScrollPos() const;
    int SetScrollPos(int position, BOOL redraw = TRUE);
    void GetScrollRange(int* minimum, int* maximum) const;
    void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
    // TRUE means only that info was not null. Read the position back to learn where the bar ended
    // up.
    BOOL SetScrollInfo(SCROLLINFO* info, BOOL redraw = TRUE);
    // The mask argument picks the fields to fill and overwrites info->fMask; null info gives
    // FALSE.
    BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL);
    BOOL EnableScrollBar(UINT arrows = ESB_ENABLE_BOTH);
    void ShowScrollBar(BOOL show = TRUE);
};
