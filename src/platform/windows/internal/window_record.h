// What the platform keeps for every window: the handle points at this
// record. Platform-internal; included by platform sources only.
#pragma once

#include "platform/windows/messages.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

class CWnd;

// The state a control class keeps beside its widget.
struct ControlState {
    virtual ~ControlState() = default;
};

// The state the dialog manager keeps for a dialog window.
struct DialogState;

// Range, page and position of a window's own scroll bars (SB_HORZ, SB_VERT).
struct WindowScrollState {
    int minimum = 0;
    int maximum = 100;
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    // ESB_ flags: set by EnableScrollBar, and to ESB_DISABLE_BOTH when
    // SIF_DISABLENOSCROLL keeps a bar with nothing to scroll.
    UINT disabledArrows = 0;
    // Set while the user drags the thumb: the bar then shows the track
    // position, whatever the window does with its position.
    bool tracking = false;
};

struct WindowClass;

struct HWND__ {
    const WindowClass* windowClass = nullptr;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR id = 0;
    HWND parent = nullptr;
    HWND owner = nullptr;
    // Children in creation order, which is also the tab order and the
    // order in which the dialog manager walks groups.
    std::vector<HWND> children;
    QPointer<QWidget> widget;
    CWnd* object = nullptr;
    // The stand-in object CWnd::FromHandle made for a window without one;
    // deleted with the record.
    CWnd* temporaryObject = nullptr;
    LONG_PTR userData = 0;
    LONG_PTR dialogResult = 0;
    LONG_PTR dialogUser = 0;
    DLGPROC dialogProc = nullptr;
    std::string text;
    HMENU menu = nullptr;
    // The window's system menu, made when first asked for (GetSystemMenu).
    HMENU systemMenu = nullptr;
    HFONT font = nullptr;
    WindowScrollState scroll[2];
    // The widgets of the window's own scroll bars (SB_HORZ, SB_VERT) and
    // of the square between them, made when first shown (scroll_bars.cpp).
    QPointer<QWidget> scrollBars[2];
    QPointer<QWidget> scrollCorner;
    // The caption and border of a child window with WS_CAPTION, behind its
    // widget (window_frame.cpp).
    QPointer<QWidget> frameWidget;
    // What the window has drawn, shown by its widget; drawing outside
    // WM_PAINT lands here at once. Plain windows and dialogs only.
    QImage backing;
    // The part of the client area waiting for WM_PAINT, and whether its
    // background is to be erased first.
    QRegion invalid;
    bool eraseInvalid = false;
    std::unique_ptr<ControlState> control;
    std::unique_ptr<DialogState> dialog;
    // Set when a message the toolkit delivered reached the default
    // handling, so that the toolkit's own handling of the event goes on.
    bool passToToolkit = false;
    // Set while a key event made from a message is handed to the widget.
    bool injecting = false;
    // Messages being processed for this window; the record lives until
    // the last one returns after the window was destroyed.
    int busy = 0;
    bool destroyed = false;
    bool destroying = false;
    int lastWidth = -1;
    int lastHeight = -1;
    int lastX = -1000000;
    int lastY = -1000000;

    ~HWND__();
};

// The window of a widget, or null.
HWND WindowFromWidget(const QObject* widget);

// Keeps a record alive while a message is processed for it.
class WindowUse {
public:
    explicit WindowUse(HWND hwnd);
    ~WindowUse();
    WindowUse(const WindowUse&) = delete;
    WindowUse& operator=(const WindowUse&) = delete;

private:
    HWND m_hwnd;
};

// Marks a widget as the face of a window and lets the window see its
// input, focus, size and close events as messages.
void AttachWidget(HWND hwnd, QWidget* widget);

// The widget a child window's widget is created in.
QWidget* ParentWidgetFor(HWND parent);
// The shown top-level widget a window opened for `owner` stands in front
// of: the owner's own window when it is shown, else the nearest of its
// owners that is, else the modal dialog or window the user works in. The
// window manager keeps a window in front of the one it belongs to, and may
// put one that belongs to a hidden window behind all the user sees.
QWidget* ShownWindowWidgetFor(HWND owner);

// Sends WM_COMMAND with a notification code to the control's parent.
void NotifyParent(HWND control, int code);
// Sends WM_NOTIFY with the header filled in; returns the parent's answer.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code);

// True while the toolkit event being translated into a message targets
// this window: the default handling then lets the toolkit handle it.
bool IsTranslatingToolkitEventFor(HWND hwnd);

// Called for every new window once its record exists, before its first
// message; the framework attaches its objects here. Returns the previous.
typedef void (*WindowCreationHook)(HWND hwnd);
WindowCreationHook SetWindowCreationHook(WindowCreationHook hook);

// The margins of the frame, caption and menu bar around a top-level
// window's client area; zero for child windows.
RECT NonClientMargins(HWND hwnd);

// Places the window (rectangle in its parent's client coordinates, or on
// the screen for a top-level window) and sends WM_MOVE and WM_SIZE when
// they changed.
void PlaceWindow(HWND hwnd, int x, int y, int width, int height, bool move, bool size);
void SendMoveAndSizeIfChanged(HWND hwnd);

// Removes the window's timers and queued messages when it is destroyed.
void ForgetWindowTimersAndMessages(HWND hwnd);
// Forgets focus and capture held by a window being destroyed.
void ForgetWindowFocusAndCapture(HWND hwnd);

// Every live window, in creation order.
const std::vector<HWND>& AllWindows();
// True once the process runs its exit handlers: window objects destroyed
// then leave their windows alone, since the toolkit and the platform's
// other statics may already be gone.
bool AreWindowsLeftAtExit();

// Focus moved by the toolkit (a click or Tab): the window gets WM_SETFOCUS
// and the one that had it WM_KILLFOCUS.
void SetFocusFromToolkit(HWND hwnd);

// The top-level window a window belongs to (itself when top-level).
HWND TopLevelOf(HWND hwnd);

// Clamps a scroll state the way scroll bars do: the page to the range,
// the position to the range less the page.
void NormaliseScrollState(WindowScrollState& state);

// Lets a widget inside a window's widget (a scroll area's viewport) pass
// its input to the window as well.
void AttachInnerWidget(HWND hwnd, QWidget* inner);

// Called with every key and mouse message the toolkit delivers, before its
// window sees it; answers TRUE when the message was handled there (the
// framework's PreTranslateMessage).
typedef BOOL (*PreTranslateHook)(MSG* msg);
void SetPreTranslateHook(PreTranslateHook hook);

// Keyboard handling of the dialog manager for a key pressed in a dialog's
// control (Enter, Escape, Tab, arrows in radio groups); TRUE when it was
// used. Defined by the dialog manager.
bool HandleDialogKey(HWND control, UINT virtualKey, bool shift);

// Hands a key message sent to a control by the program (not by the
// toolkit) to its widget, so that the control acts on it as on a key.
void InjectKeyMessage(HWND hwnd, UINT message, WPARAM wParam);

// The controls of a control's group: from the nearest control at or before
// it with WS_GROUP up to the next one with WS_GROUP.
std::vector<HWND> ControlGroupOf(HWND control);

// Deletes a stand-in framework object with its window record; set by the
// framework.
extern void (*g_deleteTemporaryWindowObject)(CWnd* object);

// Asks the parent for the control's colours (WM_CTLCOLOR...) and applies
// them; done before the control paints. True, with the background to fill,
// when the parent gave them.
bool ApplyControlColours(HWND control, QColor& background);
