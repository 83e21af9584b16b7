// CScrollView: a view larger than its window. It keeps a total size in
// device pixels (MM_TEXT), the scroll bars' range and page, and the scroll
// position, and moves the painting origin by it. Scroll codes reach
// OnScroll with the horizontal code in the low byte and the vertical code
// in the high byte (the other byte 0xFF).
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/base/geometry_types.h"
#include "platform/framework/view.h"


class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    CScrollView();

    static const SIZE sizeDefault;

    // Page and line default to a tenth of the total and of the page.
    void SetScrollSizes(int mapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return m_totalDev; }
    int GetMapMode() const { return m_nMapMode; }
    CPoint GetScrollPosition() const;
    CPoint GetDeviceScrollPosition() const;
    // Scrolls so that the point is at the top-left corner, kept in range.
    void ScrollToPosition(POINT point);
    void GetDeviceScrollSizes(int& mapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

    // code: MAKEWORD(horizontal code, vertical code), 0xFF for the unused
    // one; position: the thumb position. With doScroll FALSE only answers
    // whether it would scroll.
    virtual BOOL OnScroll(UINT code, UINT position, BOOL doScroll = TRUE);
    virtual BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE);

    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

protected:
    void UpdateBars();
    // The whole thumb position of a thumb code: the 16 bits of the message
    // widened by the bar's track position (views beyond 65535 pixels).
    UINT ThumbPosition(int bar, UINT code, UINT position) const;
    void OnSize(UINT type, int cx, int cy);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);

    int m_nMapMode = 0;
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    bool m_updatingBars = false;

    DECLARE_MESSAGE_MAP()
};
