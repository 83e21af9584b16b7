/*
 * Places, shows, stacks and measures windows, converting between outer rectangles, which include
 * frame, caption and menu bar, and the Qt widget, which covers what lies inside them.
 * NonClientMargins joins the two: PlaceWindow takes the margins off before it sets the widget's
 * geometry, and GetWindowRect adds them back. MoveWindow and SetWindowPos both place through
 * PlaceWindow, and SendMoveAndSizeIfChanged then compares the result with the last values reported
 * and sends WM_MOVE and WM_SIZE. A handler may destroy the window during a message, so IsWindow is
 * asked again before the window is used further.
 */
#include "platform/windows/window.h"
#include "platform/windows/message_queue.h"

#include "platform/windows/internal/scroll_bars.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_frame.h"
#include "platform/windows/internal/window_record.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace {

// Fixed pixel heights serve both directions of the calculation, so a client size grown by
// AdjustWindowRectEx comes back unchanged from PlaceWindow when style and menu are the same.
constexpr int kCaptionHeight = 18;
constexpr int kMenuBarHeight = 19;

// The widths lie outside the client area, one per side. With WS_CAPTION, WS_THICKFRAME and a menu
// the frame is 4 and the top is 4 + 18 + 19 = 41, giving {4, 41, 4, 4}. WS_CAPTION consists of two
// bits, WS_BORDER and WS_DLGFRAME, so it has to be compared as a whole: a plain border would
// otherwise pass for a caption.
RECT MarginsForStyle(DWORD style, DWORD exStyle, bool menu)
{
    // Child windows have a frame only with a caption (document windows).
    if ((style & WS_CHILD) && (style & WS_CAPTION) != WS_CAPTION)
        return RECT{0, 0, 0, 0};
    // The widest frame wins, so the order of the tests matters: a sizing frame usually comes with
    // the border bits as well.
    int frame = 0;
    if (style & WS_THICKFRAME)
        frame = 4;
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
        frame = 3;
    else if (style & WS_BORDER)
        frame = 1;
    int top = frame;
    if ((style & WS_CAPTION) == WS_CAPTION)
        top += kCaptionHeight;
    if (menu)
        top += kMenuBarHeight;
    return RECT{frame, top, frame, frame};
}

bool IsTopLevel(HWND hwnd)
{
    return !(hwnd->style & WS_CHILD);
}

// The window manager keeps a window in front of the window it belongs to,
// and may put one that belongs to a hidden window behind everything the
// user sees: a dialog opened while its owner is still starting or has
// stepped aside (a dialog that hides itself while the user picks in the
// design) would vanish behind the main window. Such a window comes to
// belong, for the desktop, to the nearest of its owners that is shown,
// else to the active window; its owner for the program stays as it was.
void KeepInFrontOfAShownWindow(HWND hwnd)
{
    QWidget* widget = hwnd->widget;
    if (!IsTopLevel(hwnd) || !hwnd->owner || !widget->isWindow())
        return;
    // A widget whose present parent window is shown already stays in front of it and needs no new
    // parent.
    QWidget* current = widget->parentWidget();
    if (current && current->window()->isVisible())
        return;
    QWidget* stand = ShownWindowWidgetFor(hwnd->owner);
    // Taking a descendant as parent would close a loop in the widget tree, hence the ancestor
    // test.
    if (!stand || stand == widget || stand == current || widget->isAncestorOf(stand))
        return;
    // In Qt, setParent hides the widget and resets its position. The position is therefore put
    // back here, and ShowWindow calls this function before it shows the widget, not after.
    const QPoint place = widget->pos();
    widget->setParent(stand, widget->windowFlags());
    widget->move(place);
}

} // namespace

// A child without a frame of its own has no margins, so its window and widget rectangles coincide.
// The menu bar counts for top-level windows alone.
RECT NonClientMargins(HWND hwnd)
{
    if (!IsTopLevel(hwnd) && !HasChildFrame(hwnd))
        return RECT{0, 0, 0, 0};
    return MarginsForStyle(hwnd->style, hwnd->exStyle, IsTopLevel(hwnd) && hwnd->menu);
}

// Turns a wanted client rectangle into the window rectangle around it. With WS_CAPTION alone the
// margins are {3, 21, 3, 3}, so {0, 0, 200, 100} becomes {-3, -21, 203, 103}.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle)
{
    if (!rect)
        return FALSE;
    RECT margins = MarginsForStyle(style, exStyle, menu);
    rect->left -= margins.left;
    rect->top -= margins.top;
    rect->right += margins.right;
    rect->bottom += margins.bottom;
    return TRUE;
}

void SendMoveAndSizeIfChanged(HWND hwnd)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return;
    // The bars are laid out first because the client size read below leaves them out.
    LayoutWindowScrollBars(hwnd);
    QWidget* widget = hwnd->widget;
    // For a top-level widget pos() would include the desktop's frame, while geometry() starts at
    // the client area. A child's pos() is relative to its parent.
    QPoint origin = IsTopLevel(hwnd) ? widget->geometry().topLeft() : widget->pos();
    // WM_SIZE gives the client area, without the window's scroll bars.
    QSize client = WindowClientSize(hwnd);
    int width = client.width();
    int height = client.height();
    if (origin.x() != hwnd->lastX || origin.y() != hwnd->lastY) {
        // The new values are stored before the message goes out, so a handler that moves or sizes
        // the window and thereby comes back here does not have the same change reported twice.
        hwnd->lastX = origin.x();
        hwnd->lastY = origin.y();
        SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x(), origin.y()));
    }
    // The WM_MOVE handler may have destroyed the window, so it is checked before the widget is
    // used again.
    if (IsWindow(hwnd) && (width != hwnd->lastWidth || height != hwnd->lastHeight)) {
        hwnd->lastWidth = width;
        hwnd->lastHeight = height;
        WPARAM kind = widget->isMaximized() ? SIZE_MAXIMIZED : widget->isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED;
        SendMessage(hwnd, WM_SIZE, kind, MAKELPARAM(width, height));
    }
}

// Takes outer coordinates, margins included. With move or size false the matching arguments are
// ignored and replaced by present values. A lastWidth of -1, which no real width equals, holds
// back the messages sent from here.
void PlaceWindow(HWND hwnd, int x, int y, int width, int height, bool move, bool size)
{
    QWidget* widget = hwnd->widget;
    if (!widget)
        return;
    RECT margins = NonClientMargins(hwnd);
    if (!move) {
        RECT current;
        GetWindowRect(hwnd, &current);
        if (!IsTopLevel(hwnd)) {
            QPoint at = widget->pos();
            current.left = at.x();
            current.top = at.y();
        }
        x = current.left;
        y = current.top;
    }
    if (!size) {
        // The margins added here are taken off again below, so the client size stays as it is.
        width = widget->width() + margins.left + margins.right;
        height = widget->height() + margins.top + margins.bottom;
    }
    // A top-level window's owner procedure may bound its size.
    if (IsTopLevel(hwnd) && size && hwnd->lastWidth != -1) {
        // The limits are filled in beforehand, so a handler that leaves them alone allows sizes
        // from 0 to 1048576.
        MINMAXINFO limits{};
        limits.ptMinTrackSize = POINT{0, 0};
        limits.ptMaxTrackSize = POINT{1 << 20, 1 << 20};
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, (LPARAM)&limits);
        // The handler may have destroyed the window, and the widget with it.
        if (!IsWindow(hwnd))
            return;
        // std::clamp requires the lower bound not to exceed the upper one. If a handler sets a
        // minimum of 300 and a maximum of 200, both bounds become 300: the minimum wins.
        width = std::clamp(width, (int)limits.ptMinTrackSize.x, std::max((int)limits.ptMinTrackSize.x, (int)limits.ptMaxTrackSize.x));
        height = std::clamp(height, (int)limits.ptMinTrackSize.y, std::max((int)limits.ptMinTrackSize.y, (int)limits.ptMaxTrackSize.y));
    }
    // An outer size smaller than the margins gives an empty client area, not a negative one: width
    // 5 with margins of 4 and 4 gives 0, not -3.
    int clientWidth = std::max(0, width - (int)margins.left - (int)margins.right);
    int clientHeight = std::max(0, height - (int)margins.top - (int)margins.bottom);
    // A closed combo box is as high as its edit field; the rest of the
    // height given is for the list it drops.
    if (hwnd->windowClass == &ComboBoxWindowClass() && (hwnd->style & 0x3) != 0x1)
        clientHeight = widget->sizeHint().height();
    // A dialog without a sizing frame keeps the size it is given: the
    // desktop then offers neither resizing nor maximising it.
    if (IsTopLevel(hwnd) && hwnd->windowClass && hwnd->windowClass->dialog && !(hwnd->style & WS_THICKFRAME))
        widget->setFixedSize(clientWidth, clientHeight);
    const QRect before = widget->geometry();
    widget->setGeometry(x + margins.left, y + margins.top, clientWidth, clientHeight);
    // A window left where it was keeps its frame as drawn (repainting the
    // frames repaints the windows over them).
    if (widget->geometry() != before || !hwnd->frameWidget)
        UpdateChildFrame(hwnd);
    if (hwnd->lastWidth != -1)
        SendMoveAndSizeIfChanged(hwnd);
}

// Returns whether the window was visible before, not whether the call succeeded. The WS_VISIBLE
// bit is what counts as visible here, not the widget's own state, which also depends on its
// parents.
BOOL ShowWindow(HWND hwnd, int command)
{
    if (!IsWindow(hwnd) || !hwnd->widget)
        return FALSE;
    WindowUse use(hwnd);
    bool wasVisible = (hwnd->style & WS_VISIBLE) != 0;
    bool show = command != SW_HIDE;
    // Sent only on a real change and before the widget changes, so the handler still finds the old
    // state.
    if (show != wasVisible)
        SendMessage(hwnd, WM_SHOWWINDOW, show, 0);
    if (!IsWindow(hwnd))
        return wasVisible;
    QWidget* widget = hwnd->widget;
    if (show && !wasVisible)
        KeepInFrontOfAShownWindow(hwnd);
    switch (command) {
    case SW_HIDE: widget->hide(); break;
    case SW_SHOWMAXIMIZED: widget->showMaximized(); break;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE: widget->showMinimized(); break;
    case SW_RESTORE: widget->showNormal(); break;
    default: widget->show(); break;
    }
    // The style bit is brought up to date before the frame is updated and the window activated, as
    // both can look at the style.
    if (show)
        hwnd->style |= WS_VISIBLE;
    else
        hwnd->style &= ~WS_VISIBLE;
    UpdateChildFrame(hwnd);
    // SW_SHOWNA and SW_SHOWNOACTIVATE show the window and leave the active one as it is.
    if (show && IsTopLevel(hwnd) && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE)
        SetActiveWindow(hwnd);
    SendMoveAndSizeIfChanged(hwnd);
    return wasVisible;
}

// Hiding a parent leaves the WS_VISIBLE bit of its children set, so the whole parent chain is
// walked: a child marked visible in a hidden dialog gives FALSE.
BOOL IsWindowVisible(HWND hwnd)
{
    for (HWND at = hwnd; at; at = at->parent) {
        if (!IsWindow(at) || !(at->style & WS_VISIBLE))
            return FALSE;
    }
    return TRUE;
}

BOOL IsIconic(HWND hwnd)
{
    return IsWindow(hwnd) && hwnd->widget && hwnd->widget->isMinimized();
}

BOOL IsZoomed(HWND hwnd)
{
    return IsWindow(hwnd) && hwnd->widget && hwnd->widget->isMaximized();
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint)
{
    if (!IsWindow(hwnd))
        return FALSE;
    WindowUse use(hwnd);
    // Kept to tell afterwards whether the call changed the widget's geometry at all.
    const QRect before = hwnd->widget ? hwnd->widget->geometry() : QRect();
    PlaceWindow(hwnd, x, y, width, height, true, true);
    // A window left where it was has nothing new to show: the frame lays
    // its windows out again at every idle moment, and repainting them all
    // each time kept an idle program busy.
    if (repaint && IsWindow(hwnd) && hwnd->widget && hwnd->widget->geometry() != before)
        hwnd->widget->update();
    return TRUE;
}

// Works in a fixed order: stacking, then placing, then showing or hiding. The SWP_NO flags each
// skip a step, and SWP_SHOWWINDOW wins when SWP_HIDEWINDOW is given too.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    if (!IsWindow(hwnd))
        return FALSE;
    WindowUse use(hwnd);
    if (!(flags & SWP_NOZORDER) && hwnd->widget) {
        if (hwnd->parent) {
            // The children are listed from front to back, and ChildWindowFromPoint relies on that
            // order. Each branch must change the list and the widget stacking together.
            auto& siblings = hwnd->parent->children;
            // The window is taken out first so that it cannot be listed twice.
            siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
            if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST) {
                siblings.insert(siblings.begin(), hwnd);
                hwnd->widget->raise();
                // The raised child would otherwise cover the parent's scroll bars.
                RaiseWindowScrollBars(hwnd->parent);
            } else if (insertAfter == HWND_BOTTOM || insertAfter == HWND_NOTOPMOST || !IsWindow(insertAfter)) {
                siblings.push_back(hwnd);
                hwnd->widget->lower();
            } else {
                auto at = std::find(siblings.begin(), siblings.end(), insertAfter);
                // Places the window directly behind insertAfter. With children A, B, C, putting C
                // after A first leaves A, B and then gives A, C, B. If insertAfter is not a
                // sibling, the window goes to the end.
                siblings.insert(at == siblings.end() ? at : at + 1, hwnd);
                if (insertAfter->widget)
                    hwnd->widget->stackUnder(insertAfter->widget);
            }
        } else if (insertAfter != HWND_BOTTOM && insertAfter != HWND_NOTOPMOST) {
            hwnd->widget->raise();
        }
    }
    if (!(flags & SWP_NOZORDER))
        UpdateChildFrame(hwnd);
    if (!(flags & SWP_NOMOVE) || !(flags & SWP_NOSIZE))
        PlaceWindow(hwnd, x, y, width, height, !(flags & SWP_NOMOVE), !(flags & SWP_NOSIZE));
    // Placing sends messages whose handlers may destroy the window; the request still counts as
    // done.
    if (!IsWindow(hwnd))
        return TRUE;
    if (flags & SWP_SHOWWINDOW)
        ShowWindow(hwnd, (flags & SWP_NOACTIVATE) ? SW_SHOWNA : SW_SHOW);
    else if (flags & SWP_HIDEWINDOW)
        ShowWindow(hwnd, SW_HIDE);
    return TRUE;
}

BOOL BringWindowToTop(HWND hwnd)
{
    // The zero coordinates are never applied, because both flags keep PlaceWindow from being
    // called.
    return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// The client rectangle starts at 0, 0 and leaves out the window's scroll bars, unlike
// GetWindowRect, which uses the widget's full size.
BOOL GetClientRect(HWND hwnd, LPRECT rect)
{
    if (!IsWindow(hwnd) || !rect || !hwnd->widget)
        return FALSE;
    QSize client = WindowClientSize(hwnd);
    *rect = RECT{0, 0, client.width(), client.height()};
    return TRUE;
}

// Answers in screen coordinates for child windows too. Right and bottom lie one past the last
// pixel, so right minus left is the outer width.
BOOL GetWindowRect(HWND hwnd, LPRECT rect)
{
    if (!IsWindow(hwnd) || !rect || !hwnd->widget)
        return FALSE;
    QWidget* widget = hwnd->widget;
    QPoint origin = widget->mapToGlobal(QPoint(0, 0));
    RECT margins = NonClientMargins(hwnd);
    *rect = RECT{origin.x() - margins.left, origin.y() - margins.top, origin.x() + widget->width() + margins.right,
                 origin.y() + widget->height() + margins.bottom};
    return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point)
{
    if (!IsWindow(hwnd) || !point || !hwnd->widget)
        return FALSE;
    QPoint global = hwnd->widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{global.x(), global.y()};
    return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point)
{
    if (!IsWindow(hwnd) || !point || !hwnd->widget)
        return FALSE;
    QPoint local = hwnd->widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{local.x(), local.y()};
    return TRUE;
}

// A null window stands for the screen, whose origin is 0, 0. From a client origin at (100, 50) to
// one at (30, 20) the shift is (70, 30), so point (5, 5) becomes (75, 35). The shift is returned
// with dx in the low word and dy in the high word; 0 can mean failure or no shift.
int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
    POINT origin{0, 0};
    if (from && !ClientToScreen(from, &origin))
        return 0;
    POINT target{0, 0};
    if (to && !ClientToScreen(to, &target))
        return 0;
    int dx = origin.x - target.x;
    int dy = origin.y - target.y;
    for (UINT i = 0; points && i < count; ++i) {
        points[i].x += dx;
        points[i].y += dy;
    }
    return MAKELONG((WORD)(SHORT)dx, (WORD)(SHORT)dy);
}

// Gives null outside the client area, which includes points over the parent's scroll bars, and the
// parent itself where no child lies. Neither hidden nor disabled children are skipped.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint)
{
    if (!IsWindow(parent) || !parent->widget)
        return nullptr;
    if (!QRect(QPoint(0, 0), WindowClientSize(parent)).contains(clientPoint.x, clientPoint.y))
        return nullptr;
    // The list runs from front to back, so the first hit is the frontmost child.
    for (HWND child : parent->children) {
        if (child->widget && child->widget->geometry().contains(clientPoint.x, clientPoint.y))
            return child;
    }
    return parent;
}

HWND WindowFromPoint(POINT screenPoint)
{
    QWidget* widget = QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y));
    // The widget found may be an inner part of a control with no window handle of its own, so the
    // search climbs to the nearest parent that has one.
    for (; widget; widget = widget->parentWidget()) {
        if (HWND hwnd = WindowFromWidget(widget))
            return hwnd;
    }
    return nullptr;
}
