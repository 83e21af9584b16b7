/*
 * Moves bars between the frame's sides and small floating windows. A docked bar is dragged by its
 * gripper through the Drag... methods, with the state in the bar; a floating one by its caption
 * through FloatingBarProc, with the state in g_captionDrag. Both ask CFrameWnd::DockBarIdAt which
 * side a screen point means and preview the result with DropRect and one shared outline. The
 * release then calls DockControlBar or FloatControlBar, or leaves the bar where it is. Points are
 * compared in screen coordinates, since the windows may move during a drag.
 */
#include "platform/framework/control_bar.h"

#include "platform/gdi/cdc.h"
#include "platform/framework/framework_ids.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window.h"
#include "platform/windows/window_styles.h"
#include "platform/windows/window_dc.h"

#include "platform/framework/internal/floating_bar.h"
#include "platform/windows/internal/window_record.h"

#include <QPalette>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kGripperSize = 10;  // the grip lines and the space before the items
// Painting, hit tests, window creation and drop positions all use this height, so that the bar
// keeps its place on the screen when it starts to float.
constexpr int kBarCaptionHeight = 14;
// Moves shorter than this are clicks, not drags.
constexpr int kDragThreshold = 4;
// How far into the client area a dropped bar still docks on its side.
constexpr int kDockZone = 16;
constexpr char kFloatingClass[] = "TavelFloatingBar";

bool IsHorizontal(DWORD barStyle)
{
    // Vertical only when the style names a vertical side and no horizontal one; a style without
    // any side counts as horizontal.
    return (barStyle & CBRS_ORIENT_HORZ) != 0 || !(barStyle & CBRS_ORIENT_VERT);
}

UINT DockBarIdOfSide(DWORD side)
{
    // The first match wins, and a value without bottom, left or right means the top.
    if (side & CBRS_ALIGN_BOTTOM)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if (side & CBRS_ALIGN_LEFT)
        return AFX_IDW_DOCKBAR_LEFT;
    if (side & CBRS_ALIGN_RIGHT)
        return AFX_IDW_DOCKBAR_RIGHT;
    return AFX_IDW_DOCKBAR_TOP;
}

bool FarEnough(CPoint from, CPoint to)
{
    // Either axis is enough: from (10, 10), the point (10, 14) is a drag, while (13, 13) is still
    // a click.
    return std::abs(to.x - from.x) >= kDragThreshold || std::abs(to.y - from.y) >= kDragThreshold;
}

// The outline that shows, while a bar is dragged, where it will go: a
// frame of a few pixels that the mouse passes through.
QWidget* g_outline = nullptr;

void ShowOutline(const CRect& screen)
{
    // An empty rectangle changes nothing: an outline already on the screen stays as it was.
    if (screen.IsRectEmpty())
        return;
    if (!g_outline) {
        // Made on first use and kept until HideOutline. It must take neither the focus nor the
        // mouse, or it would disturb the drag that it illustrates.
        g_outline = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                             Qt::WindowDoesNotAcceptFocus);
        g_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        g_outline->setAttribute(Qt::WA_ShowWithoutActivating);
        g_outline->setAutoFillBackground(true);
        QPalette palette = g_outline->palette();
        palette.setColor(QPalette::Window, QColor(64, 64, 64));
        g_outline->setPalette(palette);
    }
    constexpr int kThickness = 3;
    const QRect whole(0, 0, screen.Width(), screen.Height());
    g_outline->setGeometry(screen.left, screen.top, screen.Width(), screen.Height());
    // The mask cuts out the middle: a 100 by 40 outline has a hole of 94 by 34 and shows only its
    // 3 pixel rim.
    g_outline->setMask(QRegion(whole).subtracted(QRegion(whole.adjusted(kThickness, kThickness, -kThickness, -kThickness))));
    g_outline->show();
}

void HideOutline()
{
    // Deleting null does nothing, so this may be called on every mouse move, whether or not an
    // outline shows.
    delete g_outline;
    g_outline = nullptr;
}

// Where a bar dropped at the screen point goes: along the side it docks
// on, else floating with the grabbed point under the cursor.
CRect DropRect(CControlBar* bar, CFrameWnd* frame, CPoint screen, CPoint grab)
{
    // Everything below is in screen coordinates, hence the conversion of the layout rectangle.
    CRect layout;
    frame->GetLayoutRect(layout);
    frame->ClientToScreen(&layout);
    // 0 means no side, so the bar would float and keeps the orientation of its present style.
    const UINT dock = frame->DockBarIdAt(bar, screen);
    const bool horizontal = dock ? (dock == AFX_IDW_DOCKBAR_TOP || dock == AFX_IDW_DOCKBAR_BOTTOM)
                                 : IsHorizontal(bar->GetBarStyle());
    // Docked, only the thickness of this size counts, and the length is that of the side. With a
    // layout of (0, 0, 800, 600), a 200 by 28 bar at the top gives (0, 0, 800, 28).
    const CSize size = bar->CalcFixedLayout(FALSE, horizontal);
    switch (dock) {
    case AFX_IDW_DOCKBAR_TOP: return CRect(layout.left, layout.top, layout.right, layout.top + size.cy);
    case AFX_IDW_DOCKBAR_BOTTOM: return CRect(layout.left, layout.bottom - size.cy, layout.right, layout.bottom);
    case AFX_IDW_DOCKBAR_LEFT: return CRect(layout.left, layout.top, layout.left + size.cx, layout.bottom);
    case AFX_IDW_DOCKBAR_RIGHT: return CRect(layout.right - size.cx, layout.top, layout.right, layout.bottom);
    }
    // The grab point is relative to the bar, which lies below the caption, so the caption height
    // comes off as well. Dropped at (500, 300) and grabbed at (5, 10), a 200 by 28 bar gives the
    // corner (495, 276) and the rectangle (495, 276, 695, 318).
    const CPoint corner(screen.x - grab.x, screen.y - grab.y - kBarCaptionHeight);
    return CRect(corner.x, corner.y, corner.x + size.cx, corner.y + size.cy + kBarCaptionHeight);
}

CControlBar* BarOfFloatingWindow(HWND floating)
{
    // The bar is taken to be the first child. The kind is checked before the cast, so a window
    // with no child, or with another object in it, gives null.
    HWND child = ::GetWindow(floating, GW_CHILD);
    CWnd* object = child ? CWnd::FromHandlePermanent(child) : nullptr;
    return object && object->IsKindOf(RUNTIME_CLASS(CControlBar)) ? static_cast<CControlBar*>(object) : nullptr;
}

// The caption drag of a floating window: one at a time, as the mouse is
// captured.
struct CaptionDrag {
    // Null while no caption is dragged; the window procedure compares it with its own window
    // before acting on a move or release.
    HWND window = nullptr;
    POINT start{0, 0};   // screen
    // Fixed at the press, so the same spot of the caption stays under the cursor.
    POINT offset{0, 0};  // cursor less the window's corner
};
CaptionDrag g_captionDrag;

void PaintCaption(HWND hwnd)
{
    PAINTSTRUCT paint;
    HDC dc = ::BeginPaint(hwnd, &paint);
    RECT client;
    ::GetClientRect(hwnd, &client);
    RECT caption{0, 0, client.right, kBarCaptionHeight};
    HBRUSH brush = ::CreateSolidBrush(::GetSysColor(COLOR_ACTIVECAPTION));
    ::FillRect(dc, &caption, brush);
    ::DeleteObject(brush);
    // At most 255 characters of the bar's text are shown. Without a bar the text stays empty and
    // only the caption's color is painted.
    char text[256] = {};
    if (CControlBar* bar = BarOfFloatingWindow(hwnd))
        ::GetWindowText(bar->m_hWnd, text, (int)sizeof text);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ::GetSysColor(COLOR_CAPTIONTEXT));
    // The old font goes back before EndPaint gives up the context.
    HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::TextOut(dc, 3, 0, text, (int)std::strlen(text));
    ::SelectObject(dc, old);
    ::EndPaint(hwnd, &paint);
}

LRESULT FloatingBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The signed macros matter: with the mouse captured, the cursor may be left of or above the
    // window, where client coordinates are negative.
    POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_PAINT: PaintCaption(hwnd); return 0;
    case WM_LBUTTONDOWN:
        if (point.y < kBarCaptionHeight) {
            POINT screen = point;
            ::ClientToScreen(hwnd, &screen);
            RECT rect;
            ::GetWindowRect(hwnd, &rect);
            // Pressed at (210, 105) on a window at (200, 100), the offset is (10, 5); a move to
            // (300, 200) then puts the window at (290, 195).
            g_captionDrag = CaptionDrag{hwnd, screen, POINT{screen.x - rect.left, screen.y - rect.top}};
            ::SetCapture(hwnd);
        }
        return 0;
    case WM_MOUSEMOVE:
        if (g_captionDrag.window == hwnd && (wParam & MK_LBUTTON)) {
            // Converted before MoveWindow, as the client point is relative to where the window is
            // now.
            POINT screen = point;
            ::ClientToScreen(hwnd, &screen);
            RECT rect;
            ::GetWindowRect(hwnd, &rect);
            ::MoveWindow(hwnd, screen.x - g_captionDrag.offset.x, screen.y - g_captionDrag.offset.y,
                         rect.right - rect.left, rect.bottom - rect.top, TRUE);
            // Over a side the bar would dock on, the outline shows where.
            CControlBar* bar = BarOfFloatingWindow(hwnd);
            CFrameWnd* frame = bar ? bar->GetDockingFrame() : nullptr;
            // DropRect is reached only when a side was found, so its floating branch is not used
            // and the grab point can be (0, 0).
            if (frame && frame->DockBarIdAt(bar, CPoint(screen)))
                ShowOutline(DropRect(bar, frame, CPoint(screen), CPoint(0, 0)));
            else
                HideOutline();
        }
        return 0;
    case WM_LBUTTONUP:
        if (g_captionDrag.window == hwnd) {
            POINT screen = point;
            ::ClientToScreen(hwnd, &screen);
            // Measured before the next line wipes the starting point.
            const bool moved = FarEnough(CPoint(g_captionDrag.start), CPoint(screen));
            // The drag is cleared before the capture is released: ReleaseCapture sends
            // WM_CAPTURECHANGED, whose case then finds nothing left to cancel.
            g_captionDrag = CaptionDrag{};
            HideOutline();
            if (::GetCapture() == hwnd)
                ::ReleaseCapture();
            CControlBar* bar = BarOfFloatingWindow(hwnd);
            CFrameWnd* frame = bar ? bar->GetDockingFrame() : nullptr;
            if (moved && frame) {
                // Away from a side nothing more is needed, since the mouse moves have already put
                // the window there.
                if (UINT dock = frame->DockBarIdAt(bar, CPoint(screen)))
                    frame->DockControlBar(bar, dock);
            }
        }
        return 0;
    case WM_LBUTTONDBLCLK:
        // The first click of the pair has begun and ended a drag of its own, too short to dock
        // anything.
        if (point.y < kBarCaptionHeight) {
            CControlBar* bar = BarOfFloatingWindow(hwnd);
            if (CFrameWnd* frame = bar ? bar->GetDockingFrame() : nullptr)
                frame->DockControlBar(bar, DockBarIdOfSide(bar->GetLastDockedSide()));
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Another window took the capture, so the release will not arrive here. The drag is
        // dropped, and the window stays where the last move left it.
        if (g_captionDrag.window == hwnd && (HWND)lParam != hwnd) {
            g_captionDrag = CaptionDrag{};
            HideOutline();
        }
        break;
    case WM_NCDESTROY:
        // Destroyed in the middle of a drag: the global state must not keep a dead handle, nor the
        // outline stay on the screen.
        if (g_captionDrag.window == hwnd) {
            g_captionDrag = CaptionDrag{};
            HideOutline();
        }
        break;
    }
    return ::DefWindowProc(hwnd, message, wParam, lParam);
}

void RegisterFloatingClass()
{
    // Called for each new floating window, but the class is registered only the first time.
    WNDCLASS existing{};
    if (::GetClassInfo(nullptr, kFloatingClass, &existing))
        return;
    WNDCLASS windowClass{};
    // Without this style the caption would get no WM_LBUTTONDBLCLK and could not dock the bar
    // again.
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = FloatingBarProc;
    windowClass.lpszClassName = kFloatingClass;
    ::RegisterClass(&windowClass);
}

} // namespace

int FloatingBarCaptionHeight()
{
    return kBarCaptionHeight;
}

HWND CreateFloatingBarWindow(HWND frame, CControlBar*, POINT at, SIZE barSize)
{
    // The class has to exist before the window is made. The size given is the bar's: 200 by 28
    // makes a window of 200 by 42.
    RegisterFloatingClass();
    HWND floating = ::CreateWindowEx(WS_EX_TOOLWINDOW, kFloatingClass, "", WS_POPUP, at.x, at.y, barSize.cx,
                                     barSize.cy + kBarCaptionHeight, frame, nullptr, nullptr, nullptr);
    // Its caption is its own: the toolkit draws none.
    if (floating && floating->widget)
        floating->widget->setWindowFlags(floating->widget->windowFlags() | Qt::FramelessWindowHint);
    // Changing the flags makes Qt hide the widget and set up its window anew, so place and size
    // are given again. Showing the window is left to the caller.
    if (floating)
        ::MoveWindow(floating, at.x, at.y, barSize.cx, barSize.cy + kBarCaptionHeight, FALSE);
    return floating;
}

CRect CControlBar::GetGripperRect() const
{
    // The empty rectangle also switches off dragging: no point lies in it, so a press or double
    // click on the bar is not taken as one on a gripper.
    if (!(m_dwStyle & CBRS_GRIPPER) || IsFloating() || !m_hWnd)
        return CRect(0, 0, 0, 0);
    CRect client;
    GetClientRect(&client);
    // With borders of 2 at the left and 1 at top and bottom, a 200 by 28 bar has its gripper at
    // (2, 1, 12, 27).
    if (IsHorizontal(m_dwStyle))
        return CRect(m_borders.left, m_borders.top, m_borders.left + kGripperSize, client.bottom - m_borders.bottom);
    return CRect(m_borders.left, m_borders.top, client.right - m_borders.right, m_borders.top + kGripperSize);
}

void CControlBar::DrawGripper(CDC* dc)
{
    CRect grip = GetGripperRect();
    if (grip.IsRectEmpty())
        return;
    COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW);
    COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // Two ridges along the bar's edge.
    if (IsHorizontal(m_dwStyle)) {
        // The ridges stop 2 pixels short of each end. For a gripper starting at x = 0, the light
        // lines are at 2 and 5 and the dark ones at 3 and 6, which leaves 7 to 9 as space before
        // the items.
        int top = grip.top + 2, height = grip.Height() - 4;
        for (int x : {grip.left + 2, grip.left + 5}) {
            dc->FillSolidRect(x, top, 1, height, light);
            dc->FillSolidRect(x + 1, top, 1, height, shadow);
        }
    } else {
        int left = grip.left + 2, width = grip.Width() - 4;
        for (int y : {grip.top + 2, grip.top + 5}) {
            dc->FillSolidRect(left, y, width, 1, light);
            dc->FillSolidRect(left, y + 1, width, 1, shadow);
        }
    }
}

BOOL CControlBar::DragButtonDown(CPoint point)
{
    // Without a frame, or before EnableDocking has named a side, the press is refused and a
    // derived bar may use it for its items.
    if (!m_pDockSite || !m_dwDockStyle || !GetGripperRect().PtInRect(point))
        return FALSE;
    m_dragging = true;
    m_dragGrab = point;
    // Kept twice: the grab point in client coordinates places the bar, the start in screen
    // coordinates measures the distance.
    m_dragStart = point;
    ClientToScreen(&m_dragStart);
    // Moves and the release must reach the bar even when the cursor has left it.
    SetCapture();
    return TRUE;
}

BOOL CControlBar::DragMouseMove(CPoint point)
{
    if (!m_dragging)
        return FALSE;
    CPoint screen = point;
    ClientToScreen(&screen);
    // Measured from the start, not from the last move, so coming back near the start hides the
    // outline, and a release there changes nothing.
    if (m_pDockSite && FarEnough(m_dragStart, screen))
        ShowOutline(DropRect(this, m_pDockSite, screen, m_dragGrab));
    else
        HideOutline();
    return TRUE;
}

void CControlBar::EndDragFeedback()
{
    // The outline is shared with the other bars and the caption drag, so only a bar that is being
    // dragged may hide it.
    if (m_dragging)
        HideOutline();
    m_dragging = false;
}

BOOL CControlBar::DragButtonUp(CPoint point)
{
    if (!m_dragging)
        return FALSE;
    // The drag ends before the capture is released and before the frame moves the bar, so nothing
    // that follows sees one still under way.
    EndDragFeedback();
    if (GetCapture() == this)
        ::ReleaseCapture();
    CPoint screen = point;
    ClientToScreen(&screen);
    CFrameWnd* frame = m_pDockSite;
    // Still TRUE for a mere click on the gripper: the release belonged to the drag, and a derived
    // bar must not take it for a click on an item.
    if (!frame || !FarEnough(m_dragStart, screen))
        return TRUE;
    const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
    if (UINT dock = frame->DockBarIdAt(this, screen)) {
        // Dropped on the side it already has, the bar stays as it is.
        if (dock != DockBarIdOfSide(side))
            frame->DockControlBar(this, dock);
        return TRUE;
    }
    // Floats with the grabbed point under the cursor, in the orientation
    // it had.
    CPoint corner(screen.x - m_dragGrab.x, screen.y - m_dragGrab.y - kBarCaptionHeight);
    frame->FloatControlBar(this, corner, IsHorizontal(m_dwStyle) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    return TRUE;
}

BOOL CControlBar::DragDoubleClick(CPoint point)
{
    if (!m_pDockSite || !m_dwDockStyle || !GetGripperRect().PtInRect(point))
        return FALSE;
    CRect rect;
    GetWindowRect(&rect);
    // Raised by the caption height so that the bar itself stays put: with its top at 100 the
    // floating window starts at 86.
    m_pDockSite->FloatControlBar(this, CPoint(rect.left, rect.top - kBarCaptionHeight),
                                 IsHorizontal(m_dwStyle) ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT);
    return TRUE;
}

void CControlBar::OnLButtonDown(UINT, CPoint point)
{
    // The result goes unused in these four handlers, as the base bar has no items that could want
    // the message instead.
    DragButtonDown(point);
}

void CControlBar::OnLButtonUp(UINT, CPoint point)
{
    DragButtonUp(point);
}

void CControlBar::OnMouseMove(UINT, CPoint point)
{
    DragMouseMove(point);
}

void CControlBar::OnLButtonDblClk(UINT, CPoint point)
{
    DragDoubleClick(point);
}

UINT CFrameWnd::DockBarIdAt(CControlBar* bar, CPoint screen)
{
    // 0 stands for no side, both here and for a point outside the layout area, so a bar dropped
    // outside the frame floats.
    if (!bar || !m_hWnd)
        return 0;
    CRect layout;
    GetLayoutRect(layout);
    ClientToScreen(&layout);
    if (!layout.PtInRect(screen))
        return 0;
    // What the docked bars leave: the bars of a side lie between it and
    // the layout's edge.
    CRect inner = layout;
    // The dragged bar counts too while it is docked, so a drop on its own row finds its own side.
    // Hidden and floating bars take no room.
    for (CControlBar* docked : m_listControlBars) {
        if (!docked->m_hWnd || docked->IsFloating() || !(docked->GetStyle() & WS_VISIBLE))
            continue;
        CRect rect;
        docked->GetWindowRect(&rect);
        const DWORD side = docked->GetBarStyle() & CBRS_ALIGN_ANY;
        // min and max make the order of the list irrelevant: two bottom bars with tops at 560 and
        // 530 leave an inner bottom of 530.
        if (side & CBRS_ALIGN_BOTTOM)
            inner.bottom = std::min(inner.bottom, rect.top);
        else if (side & CBRS_ALIGN_LEFT)
            inner.left = std::max(inner.left, rect.right);
        else if (side & CBRS_ALIGN_RIGHT)
            inner.right = std::min(inner.right, rect.left);
        else
            inner.top = std::max(inner.top, rect.bottom);
    }
    // A side needs the consent of both the frame and the bar.
    const DWORD allowed = m_dwDockStyle & bar->GetEnabledDocking();
    // The zone decides whether a side is possible, the distance to the outer edge which one wins.
    // With the layout's corner at (0, 0), inner top 30 and inner left 0, the point (10, 20) is in
    // the top zone (20 < 46) and the left one (10 < 16); left wins, 10 against 20.
    struct Candidate {
        DWORD side;
        bool inZone;
        int distance;
    } candidates[] = {
        {CBRS_ALIGN_TOP, screen.y < inner.top + kDockZone, screen.y - layout.top},
        {CBRS_ALIGN_BOTTOM, screen.y >= inner.bottom - kDockZone, layout.bottom - 1 - screen.y},
        {CBRS_ALIGN_LEFT, screen.x < inner.left + kDockZone, screen.x - layout.left},
        {CBRS_ALIGN_RIGHT, screen.x >= inner.right - kDockZone, layout.right - 1 - screen.x},
    };
    const Candidate* best = nullptr;
    for (const Candidate& candidate : candidates) {
        // The strict comparison lets the earlier entry win a tie, in the order top, bottom, left,
        // right.
        if ((allowed & candidate.side) && candidate.inZone && (!best || candidate.distance < best->distance))
            best = &candidate;
    }
    return best ? DockBarIdOfSide(best->side) : 0;
}
