/*
 * Implements window handles on top of Qt widgets: each handle is a pointer to a heap record, and a
 * registry lists the live ones. Creation registers the record, attaches a widget, places it and
 * then sends the creation messages; destruction hides the widget, sends the closing messages and
 * takes the record off the registry. Message handlers may destroy any window, so code checks
 * IsWindow again after sending, and a WindowUse keeps a record allocated while it is still being
 * read.
 */
#include "platform/windows/window.h"

#include "platform/framework/application_runtime.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/internal/dialog_state.h"
#include "platform/windows/internal/scroll_bars.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_frame.h"
#include "platform/windows/internal/window_record.h"
#include "platform/windows/internal/window_text.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool g_windowsLeftAtExit = false;

// Allocated once and never destroyed, so that it outlives every window
// object in static storage (the program's bars). Its first use comes
// before the first window, early in the run, and notes when the exit
// handlers begin: they run before the destructors of window objects made
// before it.
std::vector<HWND>& WindowRegistry()
{
    static auto* windows = [] {
        std::atexit([] { g_windowsLeftAtExit = true; });
        return new std::vector<HWND>;
    }();
    return *windows;
}

// Called once the new record's fields are filled, but before it has a widget or has received a
// message.
WindowCreationHook g_creationHook = nullptr;

// Takes the handle off the list without freeing the record. The rest keep their order, which
// enumeration from oldest to newest depends on.
void Unregister(HWND hwnd)
{
    auto& windows = WindowRegistry();
    windows.erase(std::remove(windows.begin(), windows.end(), hwnd), windows.end());
}

// A parent hears WM_DESTROY before its children, while the whole family still exists.
void SendDestroyDownwards(HWND hwnd)
{
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    // A copy, because a handler may add or remove children during the loop; IsWindow then skips
    // those already gone.
    std::vector<HWND> children = hwnd->children;
    for (HWND child : children) {
        if (IsWindow(child)) {
            // Set before the child's own message, so that a DestroyWindow on it from a handler
            // returns at once instead of starting a second teardown.
            child->destroying = true;
            ForgetWindowTimersAndMessages(child);
            ForgetWindowFocusAndCapture(child);
            SendDestroyDownwards(child);
        }
    }
}

// Children go first here, the reverse of WM_DESTROY, so WM_NCDESTROY is the last message of the
// teardown for each window and reaches a parent after its children.
void SendNcDestroyUpwards(HWND hwnd)
{
    std::vector<HWND> children = hwnd->children;
    for (HWND child : children) {
        if (IsWindow(child))
            SendNcDestroyUpwards(child);
    }
    // Keeps the record allocated through the handler and the lines below. When this is the last
    // use, leaving the function frees the record.
    WindowUse use(hwnd);
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    hwnd->destroyed = true;
    // The widget can outlive the record until its deferred deletion, so the link that
    // WindowFromWidget follows is cut now.
    if (hwnd->widget)
        hwnd->widget->setProperty("tavelWindow", QVariant());
    Unregister(hwnd);
}

} // namespace

void (*g_deleteTemporaryWindowObject)(CWnd* object) = nullptr;

// In this file the record is deleted by the last WindowUse to end, after the window is marked
// destroyed, so no handler is running under such a use when the menu and temporary object go.
HWND__::~HWND__()
{
    if (systemMenu)
        DestroyMenu(systemMenu);
    if (temporaryObject && g_deleteTemporaryWindowObject)
        g_deleteTemporaryWindowObject(temporaryObject);
}

// This is the live list, not a copy. A caller that runs window code while looping must copy it
// first, as EnumWindows does.
const std::vector<HWND>& AllWindows()
{
    return WindowRegistry();
}

bool AreWindowsLeftAtExit()
{
    return g_windowsLeftAtExit;
}

// Hands back the hook it replaces so that a caller can put it back afterwards.
WindowCreationHook SetWindowCreationHook(WindowCreationHook hook)
{
    WindowCreationHook previous = g_creationHook;
    g_creationHook = hook;
    return previous;
}

WindowUse::WindowUse(HWND hwnd) : m_hwnd(hwnd)
{
    ++m_hwnd->busy;
}

// Frees a destroyed record only when nobody uses it. If a procedure run by CallWindowProc destroys
// its own window, the count goes from 1 to 2 in DestroyWindow and 3 in SendNcDestroyUpwards, falls
// back to 1, and the record is deleted when the procedure returns.
WindowUse::~WindowUse()
{
    if (--m_hwnd->busy == 0 && m_hwnd->destroyed)
        delete m_hwnd;
}

// Compares the pointer's value and never reads through it, so a handle whose record has been freed
// can still be asked about.
BOOL IsWindow(HWND hwnd)
{
    if (!hwnd)
        return FALSE;
    const auto& windows = WindowRegistry();
    return std::find(windows.begin(), windows.end(), hwnd) != windows.end();
}

HWND WindowFromWidget(const QObject* widget)
{
    if (!widget)
        return nullptr;
    QVariant value = widget->property("tavelWindow");
    if (!value.isValid())
        return nullptr;
    // The property stores the handle as an integer, so it is checked against the registry before
    // it is handed out.
    HWND hwnd = reinterpret_cast<HWND>(value.value<quintptr>());
    return IsWindow(hwnd) ? hwnd : nullptr;
}

QWidget* ParentWidgetFor(HWND parent)
{
    return IsWindow(parent) ? parent->widget.data() : nullptr;
}

// Finds a visible window for something new to sit on, trying the owner before the parent at each
// level. The limit of 64 steps ends the climb even if the links form a ring. The result may be
// null when the application has no active window.
QWidget* ShownWindowWidgetFor(HWND owner)
{
    HWND at = owner;
    for (int steps = 0; IsWindow(at) && steps < 64; ++steps) {
        if (at->widget && at->widget->window()->isVisible())
            return at->widget->window();
        at = at->owner ? at->owner : at->parent;
    }
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

namespace {

// A dialog's title bar offers only the buttons its style asks for: the
// desktop would otherwise add maximise to every dialog.
Qt::WindowFlags TopLevelFlags(const WindowClass* windowClass, DWORD style)
{
    if (!windowClass->dialog)
        return Qt::Window;
    // CustomizeWindowHint switches off the toolkit's default buttons, so each one must be added by
    // hand. A style with only WS_SYSMENU gets a title, the system menu and a close button.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MAXIMIZEBOX)
        flags |= Qt::WindowMaximizeButtonHint;
    if (style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

// Returns null for an unknown class, for a child without a live parent, or when a handler refuses
// or destroys the window during creation.
HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                    int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    EnsurePlatformStarted();
    const WindowClass* windowClass = FindWindowClass(className);
    if (!windowClass)
        return nullptr;
    const bool child = (style & WS_CHILD) != 0;
    if (child && !IsWindow(parent))
        return nullptr;

    HWND hwnd = new HWND__;
    WindowRegistry().push_back(hwnd);
    // Lets the checks of hwnd->destroyed below read the record even after a handler has destroyed
    // the window.
    WindowUse use(hwnd);
    hwnd->windowClass = windowClass;
    hwnd->proc = windowClass->proc;
    // The visible bit is held back because the window is still hidden; the request is read from
    // the style argument at the end.
    hwnd->style = style & ~WS_VISIBLE;
    hwnd->exStyle = exStyle;
    hwnd->text = windowName ? windowName : "";
    if (child) {
        hwnd->parent = parent;
        // For a child, the menu argument carries the control's id instead of a menu.
        hwnd->id = (LONG_PTR)menuOrId;
        parent->children.push_back(hwnd);
    } else {
        // A dead parent makes a child fail above, but merely leaves a top-level window without an
        // owner.
        hwnd->owner = IsWindow(parent) ? parent : nullptr;
        hwnd->menu = menuOrId;
    }
    if (g_creationHook)
        g_creationHook(hwnd);

    QWidget* parentWidget = child ? ParentWidgetFor(parent) : nullptr;
    QWidget* widget = windowClass->createWidget ? windowClass->createWidget(hwnd, parentWidget)
                                                : CreatePlainWindowWidget(hwnd, parentWidget);
    // The flags must go along with setParent: without them the toolkit would embed the widget in
    // its owner instead of keeping it a separate window.
    if (!child && hwnd->owner && hwnd->owner->widget) {
        widget->setParent(hwnd->owner->widget, TopLevelFlags(windowClass, style));
    } else if (!child) {
        widget->setWindowFlags(TopLevelFlags(windowClass, style));
    }
    if (!child)
        widget->setWindowTitle(ShownTextFromAnsi(hwnd->text));
    AttachWidget(hwnd, widget);
    // An explicit hide is remembered by the toolkit; otherwise showing the parent would show this
    // child too.
    widget->setVisible(false);
    LayoutWindowScrollBars(hwnd);
    // A new child widget is stacked above its siblings, so the parent's bars have to be lifted
    // over it again.
    if (child)
        RaiseWindowScrollBars(parent);
    if (style & WS_DISABLED)
        widget->setEnabled(false);

    // A default x replaces y as well, and a default width replaces the height. With both defaults
    // a top-level window is placed at 40, 40 with 640 by 480, and a child at 0, 0 with no size.
    if (x == CW_USEDEFAULT) {
        x = child ? 0 : 40;
        y = child ? 0 : 40;
    }
    if (width == CW_USEDEFAULT) {
        width = child ? 0 : 640;
        height = child ? 0 : 480;
    }
    PlaceWindow(hwnd, x, y, std::max(0, width), std::max(0, height), true, true);

    CREATESTRUCT create{param, instance, menuOrId, parent, height, width, y, x, (LONG)style, windowName, className, exStyle};
    // The two messages refuse differently: WM_NCCREATE by returning 0, WM_CREATE by returning -1,
    // so a 0 from WM_CREATE lets creation go on.
    if (!SendMessage(hwnd, WM_NCCREATE, 0, (LPARAM)&create) || hwnd->destroyed) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    if (SendMessage(hwnd, WM_CREATE, 0, (LPARAM)&create) == -1 || hwnd->destroyed) {
        DestroyWindow(hwnd);
        return nullptr;
    }
    SendMoveAndSizeIfChanged(hwnd);
    // The move and size handlers may have destroyed the window, hence the check here and again on
    // return.
    if ((style & WS_VISIBLE) && IsWindow(hwnd))
        ShowWindow(hwnd, SW_SHOW);
    return IsWindow(hwnd) ? hwnd : nullptr;
}

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, LPVOID param)
{
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menuOrId, instance,
                          param);
}

BOOL DestroyWindow(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // A handler that destroys the window already being torn down gets TRUE and changes nothing.
    if (hwnd->destroying)
        return TRUE;
    WindowUse use(hwnd);
    hwnd->destroying = true;

    // Gathered first, because each destruction erases entries from the registry and would upset a
    // loop over it.
    std::vector<HWND> owned;
    for (HWND other : WindowRegistry()) {
        if (other->owner == hwnd)
            owned.push_back(other);
    }
    for (HWND window : owned)
        DestroyWindow(window);

    if (hwnd->widget) {
        hwnd->widget->setVisible(false);
        // A top-level window gives up its desktop window at once. One shown
        // and gone within one piece of work (a job's status window) would
        // otherwise still be activated by the toolkit once the desktop
        // reports it mapped, after the owner had taken the keyboard back,
        // and every key would go to the hidden window.
        if (!(hwnd->style & WS_CHILD) && hwnd->widget->windowHandle())
            hwnd->widget->windowHandle()->destroy();
    }
    DestroyChildFrame(hwnd);
    hwnd->style &= ~WS_VISIBLE;
    ForgetWindowTimersAndMessages(hwnd);
    ForgetWindowFocusAndCapture(hwnd);
    // Only a top-level window hands activation back, and only to an owner that is showing, so
    // closing a dialog returns the user to the window behind it.
    if (hwnd->owner && IsWindow(hwnd->owner) && !(hwnd->style & WS_CHILD) && hwnd->owner->widget &&
        hwnd->owner->widget->isVisible())
        hwnd->owner->widget->activateWindow();

    SendDestroyDownwards(hwnd);
    // Taken before the last messages; the guarded pointer turns null if a handler deletes the
    // widget, and the parent's handle is checked again below.
    QPointer<QWidget> widget = hwnd->widget;
    HWND parent = hwnd->parent;
    SendNcDestroyUpwards(hwnd);
    if (IsWindow(parent)) {
        auto& siblings = parent->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), hwnd), siblings.end());
    }
    // Deferred because this call may come from one of the widget's own events. Its child widgets
    // are deleted along with it.
    if (widget)
        widget->deleteLater();
    return TRUE;
}

CWnd* GetWindowObject(HWND hwnd)
{
    return IsWindow(hwnd) ? hwnd->object : nullptr;
}

void SetWindowObject(HWND hwnd, CWnd* object)
{
    if (IsWindow(hwnd))
        hwnd->object = object;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size)
{
    if (!IsWindow(hwnd) || !buffer || size <= 0)
        return 0;
    return (int)CopyTextToBuffer(hwnd->windowClass->name, (WPARAM)size, (LPARAM)buffer);
}

LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!proc || !IsWindow(hwnd))
        return 0;
    // Keeps the record allocated if the procedure destroys its own window.
    WindowUse use(hwnd);
    return proc(hwnd, message, wParam, lParam);
}

// An unknown index, a dead handle and a dialog slot on a window that is no dialog all give 0, the
// same as an empty slot.
LONG_PTR GetWindowLongPtr(HWND hwnd, int index)
{
    if (!IsWindow(hwnd))
        return 0;
    switch (index) {
    case GWLP_WNDPROC: return (LONG_PTR)hwnd->proc;
    case GWLP_USERDATA: return hwnd->userData;
    case GWLP_ID: return hwnd->id;
    case GWLP_HWNDPARENT: return (LONG_PTR)(hwnd->parent ? hwnd->parent : hwnd->owner);
    case GWLP_HINSTANCE: return 0;
    // Going through DWORD stops a set top bit from spreading into the upper half of a wider
    // LONG_PTR.
    case GWL_STYLE: return (LONG_PTR)(DWORD)hwnd->style;
    case GWL_EXSTYLE: return (LONG_PTR)(DWORD)hwnd->exStyle;
    case DWLP_MSGRESULT: return hwnd->dialog ? hwnd->dialogResult : 0;
    case DWLP_DLGPROC: return hwnd->dialog ? (LONG_PTR)hwnd->dialogProc : 0;
    case DWLP_USER: return hwnd->dialog ? hwnd->dialogUser : 0;
    }
    return 0;
}

// Returns the slot's former value. Indexes without a case, GWLP_HWNDPARENT and GWLP_HINSTANCE
// among them, change nothing and give 0.
LONG_PTR SetWindowLongPtr(HWND hwnd, int index, LONG_PTR value)
{
    if (!IsWindow(hwnd))
        return 0;
    LONG_PTR previous = GetWindowLongPtr(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC:
        // A null procedure is ignored, so the window keeps one that can be called.
        if (value)
            hwnd->proc = (WNDPROC)value;
        break;
    case GWLP_USERDATA: hwnd->userData = value; break;
    case GWLP_ID: hwnd->id = value; break;
    case GWL_STYLE: {
        DWORD style = (DWORD)value;
        bool visible = (style & WS_VISIBLE) != 0;
        const DWORD bars = hwnd->style & (WS_HSCROLL | WS_VSCROLL);
        // The visible bit keeps its present state here; the comparison below then sees whether a
        // change was asked for and leaves it to ShowWindow.
        hwnd->style = (style & ~WS_VISIBLE) | (hwnd->style & WS_VISIBLE);
        // Gaining or losing a bar changes the room left for content, so the layout is redone and
        // handlers may run. One of them may destroy the window, so the check comes before the
        // record is read again.
        if ((hwnd->style & (WS_HSCROLL | WS_VSCROLL)) != bars) {
            LayoutWindowScrollBars(hwnd);
            if (hwnd->lastWidth != -1)
                SendMoveAndSizeIfChanged(hwnd);
            if (!IsWindow(hwnd))
                return previous;
        }
        if (visible != ((hwnd->style & WS_VISIBLE) != 0))
            ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
        if (hwnd->widget)
            hwnd->widget->setEnabled(!(style & WS_DISABLED));
        break;
    }
    case GWL_EXSTYLE: hwnd->exStyle = (DWORD)value; break;
    case DWLP_MSGRESULT:
        if (hwnd->dialog)
            hwnd->dialogResult = value;
        break;
    case DWLP_DLGPROC:
        if (hwnd->dialog)
            hwnd->dialogProc = (DLGPROC)value;
        break;
    case DWLP_USER:
        if (hwnd->dialog)
            hwnd->dialogUser = value;
        break;
    default: return 0;
    }
    return previous;
}

LONG GetWindowLong(HWND hwnd, int index)
{
    return (LONG)GetWindowLongPtr(hwnd, index);
}

LONG SetWindowLong(HWND hwnd, int index, LONG value)
{
    return (LONG)SetWindowLongPtr(hwnd, index, value);
}

BOOL SetWindowText(HWND hwnd, LPCSTR text)
{
    if (!IsWindow(hwnd))
        return FALSE;
    // Sent as a message so that the window's own procedure decides what its text is; null becomes
    // an empty string.
    SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
    return TRUE;
}

int GetWindowText(HWND hwnd, LPSTR buffer, int size)
{
    if (!IsWindow(hwnd) || !buffer || size <= 0)
        return 0;
    // Leaves a valid empty string if the procedure does not answer WM_GETTEXT.
    buffer[0] = 0;
    return (int)SendMessage(hwnd, WM_GETTEXT, (WPARAM)size, (LPARAM)buffer);
}

int GetWindowTextLength(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return 0;
    return (int)SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

HWND GetParent(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    return hwnd->parent ? hwnd->parent : hwnd->owner;
}

// Moves a child window to the end of the new parent's list, even when the parent stays the same.
// Top-level windows and a null new parent are refused.
HWND SetParent(HWND child, HWND newParent)
{
    if (!IsWindow(child) || !(child->style & WS_CHILD) || !IsWindow(newParent))
        return nullptr;
    HWND previous = child->parent;
    if (previous) {
        auto& siblings = previous->children;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), child), siblings.end());
    }
    child->parent = newParent;
    newParent->children.push_back(child);
    if (child->widget) {
        // Reparenting hides the widget, so its state is saved. isHidden reports the child's own
        // setting, while isVisible would also be false under a hidden parent.
        bool visible = !child->widget->isHidden();
        child->widget->setParent(newParent->widget);
        child->widget->setVisible(visible);
        RaiseWindowScrollBars(newParent);
    }
    return previous;
}

HWND GetWindow(HWND hwnd, UINT relation)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (relation == GW_CHILD)
        return hwnd->children.empty() ? nullptr : hwnd->children.front();
    if (relation == GW_OWNER)
        return hwnd->owner;
    // Top-level windows have no sibling list, so the remaining relations give null for them.
    if (!hwnd->parent)
        return nullptr;
    const auto& siblings = hwnd->parent->children;
    auto at = std::find(siblings.begin(), siblings.end(), hwnd);
    switch (relation) {
    case GW_HWNDFIRST: return siblings.front();
    case GW_HWNDLAST: return siblings.back();
    // With children A, B and C, the next after B is C, and the next after C is null.
    case GW_HWNDNEXT: return (at == siblings.end() || at + 1 == siblings.end()) ? nullptr : *(at + 1);
    case GW_HWNDPREV: return (at == siblings.begin() || at == siblings.end()) ? nullptr : *(at - 1);
    }
    return nullptr;
}

HWND GetTopWindow(HWND hwnd)
{
    return GetWindow(hwnd, GW_CHILD);
}

HWND GetNextWindow(HWND hwnd, UINT relation)
{
    return GetWindow(hwnd, relation);
}

BOOL IsChild(HWND parent, HWND hwnd)
{
    if (!IsWindow(parent) || !IsWindow(hwnd))
        return FALSE;
    // Follows parent links only: an owned window is not a child, nor is a window a child of
    // itself.
    for (HWND up = hwnd->parent; up; up = up->parent) {
        if (up == parent)
            return TRUE;
    }
    return FALSE;
}

namespace {
// Visits a child before its own children. A false from the callback ends the whole walk, and each
// handle is checked again after the callback because it may have destroyed the window.
bool EnumDescendants(HWND parent, WNDENUMPROC callback, LPARAM param)
{
    std::vector<HWND> children = parent->children;
    for (HWND child : children) {
        if (!IsWindow(child))
            continue;
        if (!callback(child, param))
            return false;
        if (IsWindow(child) && !EnumDescendants(child, callback, param))
            return false;
    }
    return true;
}
} // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC callback, LPARAM param)
{
    if (!IsWindow(parent) || !callback)
        return FALSE;
    return EnumDescendants(parent, callback, param);
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM param)
{
    if (!callback)
        return FALSE;
    // A copy: the callback may create or destroy windows.
    const std::vector<HWND> windows = AllWindows();
    for (HWND hwnd : windows) {
        if (IsWindow(hwnd) && !hwnd->parent && !callback(hwnd, param))
            return FALSE;
    }
    return TRUE;
}

HWND GetDlgItem(HWND dialog, int id)
{
    if (!IsWindow(dialog))
        return nullptr;
    // Looks at direct children only; when ids repeat, the earliest in the list wins.
    for (HWND child : dialog->children) {
        if ((int)child->id == id)
            return child;
    }
    return nullptr;
}

int GetDlgCtrlID(HWND hwnd)
{
    return IsWindow(hwnd) ? (int)hwnd->id : 0;
}

void NotifyParent(HWND control, int code)
{
    if (!IsWindow(control) || !IsWindow(control->parent))
        return;
    // The id fills the low word and the code the high word: id 5 with code 2 gives 0x00020005.
    // Both are cut to 16 bits.
    SendMessage(control->parent, WM_COMMAND, MAKEWPARAM((WORD)control->id, (WORD)code), (LPARAM)control);
}

// Fills in the header and returns the parent's answer. The header may be the first member of a
// larger structure, which the parent reaches through the same address.
LRESULT NotifyParent(HWND control, NMHDR* header, UINT code)
{
    if (!IsWindow(control) || !IsWindow(control->parent))
        return 0;
    header->hwndFrom = control;
    header->idFrom = (UINT_PTR)control->id;
    header->code = code;
    return SendMessage(control->parent, WM_NOTIFY, (WPARAM)control->id, (LPARAM)header);
}
