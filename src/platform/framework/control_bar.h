// CControlBar: the base of the bars a frame docks around its client area
// (toolbars, the status bar, dialog bars). A bar answers its size for the
// frame's layout and updates its items through CCmdUI when idle.
//
// The user moves a bar that may dock by dragging its gripper: dropped on
// a side of the frame it docks there (the bars of that side and the edge
// of the client area next to them), anywhere else it floats in a small
// window of its own with the bar's text as caption. Dragging that caption
// moves the floating bar and docks it when dropped on a side; a double
// click on the gripper floats the bar, one on the caption docks it again
// on the side it had.
#pragma once

#include "platform/framework/frame_wnd.h"
#include "platform/base/geometry_types.h"
#include "platform/windows/wnd.h"

class CCmdUI;
class CDC;

// CalcDynamicLayout modes.
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    CControlBar();
    ~CControlBar() override;

    // The size the bar takes when docked (horizontal along the top or
    // bottom); stretch: across the whole side.
    virtual CSize CalcFixedLayout(BOOL stretch, BOOL horizontal);
    // The size for a given length in the mode's direction; bars with
    // CBRS_SIZE_DYNAMIC wrap to fit.
    virtual CSize CalcDynamicLayout(int length, DWORD mode);
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD style);
    void EnableDocking(DWORD dockStyle);
    DWORD GetEnabledDocking() const { return m_dwDockStyle; }
    CFrameWnd* GetDockingFrame() const { return m_pDockSite; }
    BOOL IsFloating() const { return m_floating != nullptr; }
    BOOL IsVisible() const;
    // The window the bar floats in, while floating.
    HWND GetFloatingWindow() const { return m_floating; }
    int GetCount() const { return m_nCount; }

    // Borders inside the bar around its items.
    void SetBorders(int left = 0, int top = 0, int right = 0, int bottom = 0);
    // Where the gripper is, in client coordinates: along the left edge of
    // a horizontal bar, the top edge of a vertical one; empty without
    // CBRS_GRIPPER or while floating.
    virtual CRect GetGripperRect() const;
    // The side (CBRS_ALIGN_...) the bar was last docked on.
    DWORD GetLastDockedSide() const { return m_lastDockedSide; }

    CFrameWnd* m_pDockSite = nullptr;
    BOOL m_bAutoDelete = FALSE;

protected:
    // Creates the bar's window as a child of the frame and adds the bar to
    // the frame's bars.
    BOOL CreateBar(CWnd* parent, DWORD style, UINT id);
    virtual void DrawBar(CDC* dc);
    void DrawGripper(CDC* dc);
    void OnPaint();
    // Dragging by the gripper. Each is TRUE when the message belonged to
    // a drag (derived bars pass their mouse messages here first).
    BOOL DragButtonDown(CPoint point);
    BOOL DragMouseMove(CPoint point);
    BOOL DragButtonUp(CPoint point);
    BOOL DragDoubleClick(CPoint point);
    // Ends a drag under way without moving the bar.
    void EndDragFeedback();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;

    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
    int m_nCount = 0;
    RECT m_borders{0, 0, 0, 0};
    HWND m_floating = nullptr;
    DWORD m_lastDockedSide = CBRS_ALIGN_TOP;
    bool m_dragging = false;
    CPoint m_dragStart;   // screen
    CPoint m_dragGrab;    // the point grabbed, in the bar's client area

    friend class CFrameWnd;
    DECLARE_MESSAGE_MAP()
};
