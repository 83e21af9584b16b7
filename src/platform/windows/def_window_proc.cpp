/*
 * Gives the default answer to messages a window's own procedure does not handle, working on the
 * window's record: its text, font, style, class and Qt widget. Input that comes from a Qt event
 * being translated is not acted on here; passToToolkit is set so that the widget may handle the
 * event itself. Wheel, context menu and cursor messages of a child go to its parent by
 * SendMessage, and so climb until some window answers. A message without a case gets 0.
 */
#include "platform/windows/control_messages.h"
#include "platform/windows/cursors.h"
#include "platform/windows/icons.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/sys_colors.h"
#include "platform/windows/window_dc.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/gdi/internal/gdi_data.h"
#include "platform/windows/internal/menu_bar.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QWidget>

#include <cstring>

LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // For a colour message 0 means no brush, which ApplyControlColours takes as the parent having
    // no wish, so the control keeps its normal palette.
    if (!IsWindow(hwnd) || IsControlColourMessage(message))
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT: {
        const char* text = reinterpret_cast<const char*>(lParam);
        hwnd->text = text ? text : "";
        // The text is kept for each window, but only a window without WS_CHILD passes it on as a
        // title.
        if (!(hwnd->style & WS_CHILD) && hwnd->widget)
            hwnd->widget->setWindowTitle(ShownTextFromAnsi(hwnd->text));
        if (hwnd->frameWidget)
            hwnd->frameWidget->update();
        return TRUE;
    }
    case WM_GETTEXT:
        return CopyTextToBuffer(hwnd->text, wParam, lParam);
    case WM_GETTEXTLENGTH:
        return (LRESULT)hwnd->text.size();
    case WM_CLOSE:
        DestroyWindow(hwnd);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of the command are not part of it and are masked off: 0xF063 still
        // counts as SC_CLOSE, 0xF060. WM_CLOSE is sent instead of destroying directly, so the
        // window's procedure can refuse.
        if ((wParam & 0xFFF0) == SC_CLOSE && IsSystemCloseEnabled(hwnd))
            SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case WM_SETFONT:
        hwnd->font = (HFONT)wParam;
        if (hwnd->widget) {
            // A null font is stored but leaves the widget's present font in place.
            gdi::Font* font = wParam ? gdi::AsFont((HFONT)wParam) : nullptr;
            if (font)
                hwnd->widget->setFont(gdi::QtFontOf(font->log, font->log.lfHeight));
            if (lParam)
                hwnd->widget->update();
        }
        return 0;
    case WM_GETFONT:
        return (LRESULT)hwnd->font;
    case WM_GETICON:
        // Every top-level window shows the program's icon.
        return (hwnd->style & WS_CHILD) ? 0 : (LRESULT)LoadIcon(nullptr, IDI_APPLICATION);
    case WM_NCHITTEST:
        return HTCLIENT;
    case WM_ERASEBKGND: {
        HBRUSH brush = hwnd->windowClass->background;
        // Answering 0 tells the sender that the background was not erased.
        if (!brush)
            return 0;
        // Small values name a system colour, plus one.
        if ((ULONG_PTR)brush <= 64)
            brush = GetSysColorBrush((int)(ULONG_PTR)brush - 1);
        RECT box{};
        GetClipBox((HDC)wParam, &box);
        FillRect((HDC)wParam, &box, brush);
        return 1;
    }
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(hwnd, &paint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_MOUSEWHEEL:
        // A control scrolls itself (a tree, a list), as the system's
        // controls do; a plain child window hands the wheel to its parent.
        if (message == WM_MOUSEWHEEL && hwnd->windowClass->createWidget && IsTranslatingToolkitEventFor(hwnd)) {
            hwnd->passToToolkit = true;
            return 0;
        }
        [[fallthrough]];
    case WM_CONTEXTMENU:
        // The parent's answer is returned as it is. Only a window with no parent to ask reaches
        // the lines below and hands the event to the toolkit.
        if ((hwnd->style & WS_CHILD) && IsWindow(hwnd->parent))
            return SendMessage(hwnd->parent, message, wParam, lParam);
        if (IsTranslatingToolkitEventFor(hwnd))
            hwnd->passToToolkit = true;
        return 0;
    case WM_SETCURSOR:
        // The parent may choose the cursor for its children first.
        if ((hwnd->style & WS_CHILD) && IsWindow(hwnd->parent) &&
            SendMessage(hwnd->parent, WM_SETCURSOR, wParam, lParam))
            return TRUE;
        // Plain windows show their class cursor; controls keep the
        // toolkit's own.
        if (LOWORD(lParam) == HTCLIENT && !hwnd->windowClass->createWidget) {
            // A class without a cursor gets the arrow; passing its null on would hide the pointer.
            SetCursor(hwnd->windowClass->cursor ? hwnd->windowClass->cursor : LoadCursor(nullptr, IDC_ARROW));
            return TRUE;
        }
        return FALSE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
        // A real event goes on to the widget by the flag. A key message sent by the program has no
        // event behind it, so for controls WM_CHAR and WM_KEYDOWN are injected instead.
        if (IsTranslatingToolkitEventFor(hwnd))
            hwnd->passToToolkit = true;
        else if ((message == WM_CHAR || message == WM_KEYDOWN) && hwnd->windowClass->createWidget)
            InjectKeyMessage(hwnd, message, wParam);
        // Releasing the right button is what raises the context menu message, so a window that
        // handles WM_RBUTTONUP without calling this function gets none.
        if (message == WM_RBUTTONUP) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(hwnd, &at);
            // The position is in screen coordinates and can be negative on a monitor left of or
            // above the main one. The casts keep the low 16 bits, so -5 travels as 0xFFFB and
            // GET_X_LPARAM reads it back as -5.
            SendMessage(hwnd, WM_CONTEXTMENU, (WPARAM)hwnd, MAKELPARAM((WORD)(SHORT)at.x, (WORD)(SHORT)at.y));
        }
        return 0;
    case WM_QUERYNEWPALETTE:
        return FALSE;
    case WM_GETDLGCODE:
        return 0;
    }
    return 0;
}
