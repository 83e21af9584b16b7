// CWnd: attaching objects to windows and routing their messages.
#include "platform/windows/wnd.h"

#include "platform/windows/data_exchange.h"
#include "platform/windows/message_queue.h"

#include "platform/windows/internal/framework_creation.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

namespace {

// The arguments AfxWndProc was called with, kept so that Default() can replay the message from a
// handler that received only decoded parameters.
struct CurrentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The messages being handled by framework objects, innermost last; what
// Default() and the reflection of notifications act on.
std::vector<CurrentMessage> g_messages;
// The object waiting for the next window to be created. There is a single slot: CreateEx and
// AttachNextWindowTo fill it, and the creation hook empties it.
CWnd* g_pendingCreation = nullptr;
CWnd* g_mainWindow = nullptr;

void AttachCreatedWindow(HWND hwnd)
{
    CWnd* object = g_pendingCreation;
    if (!object)
        return;
    // Emptied before SubclassWindow, because a PreSubclassWindow override may create windows of
    // its own and use the slot again; clearing it afterwards could wipe that entry.
    g_pendingCreation = nullptr;
    object->SubclassWindow(hwnd);
}

BOOL FrameworkPreTranslate(MSG* msg)
{
    // Offers the message to the attached objects from the target window upwards until one takes
    // it. The walk ends after the first window without WS_CHILD, so a dialog sees the keys typed
    // in its controls but the dialog's owner does not.
    for (HWND hwnd = msg->hwnd; IsWindow(hwnd); hwnd = ::GetParent(hwnd)) {
        CWnd* object = CWnd::FromHandlePermanent(hwnd);
        if (object && object->PreTranslateMessage(msg))
            return TRUE;
        if (!(::GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD))
            break;
    }
    return FALSE;
}

void DeleteTemporary(CWnd* object)
{
    object->m_hWnd = nullptr;
    delete object;
}

void EnsureFrameworkHooks()
{
    // The CWnd constructor calls this, so the hooks are in place before an object can create a
    // window; the flag makes later calls return at once.
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    SetWindowCreationHook(AttachCreatedWindow);
    SetPreTranslateHook(FrameworkPreTranslate);
    g_deleteTemporaryWindowObject = DeleteTemporary;
}

} // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_DRAWITEM()
    ON_WM_MEASUREITEM()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* object = CWnd::FromHandlePermanent(hwnd);
    if (!object) {
        // A window without an attached object is served by its class procedure. If that is this
        // very function, calling it would recurse without end, so DefWindowProc answers instead.
        const WindowClass* windowClass = IsWindow(hwnd) ? hwnd->windowClass : nullptr;
        return windowClass && windowClass->proc != AfxWndProc ? windowClass->proc(hwnd, message, wParam, lParam)
                                                               : ::DefWindowProc(hwnd, message, wParam, lParam);
    }
    // Messages sent while handling this one are pushed above it and popped before control returns
    // here, so the top entry again describes this message.
    g_messages.push_back(CurrentMessage{hwnd, message, wParam, lParam});
    LRESULT result = object->WindowProc(message, wParam, lParam);
    g_messages.pop_back();
    // The handler may have detached or deleted the object, so it is compared by address with the
    // window's current object before anything in it is read.
    if (message == WM_NCDESTROY && CWnd::FromHandlePermanent(hwnd) == object) {
        if (IsWindow(hwnd) && hwnd->proc == AfxWndProc && object->m_pfnSuper)
            hwnd->proc = object->m_pfnSuper;
        object->Detach();
        // Comes last because an override may delete the object; nothing reads it after this call.
        object->PostNcDestroy();
    }
    return result;
}

CWnd::CWnd()
{
    EnsureFrameworkHooks();
}

CWnd::~CWnd()
{
    // A window object destroyed by the exit handlers (a process ending
    // without tearing its windows down) leaves its window to the end of
    // the process.
    if (m_temporary || !m_hWnd || AreWindowsLeftAtExit())
        return;
    // An attached object takes its window with it. The derived parts are already gone, so virtual
    // calls made during this destruction end in CWnd's versions; a class that needs its own
    // overrides then must destroy the window earlier. The second lookup detaches if WM_NCDESTROY
    // has not already done so.
    if (FromHandlePermanent(m_hWnd) == this)
        ::DestroyWindow(m_hWnd);
    if (FromHandlePermanent(m_hWnd) == this)
        Detach();
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    if (!IsWindow(hwnd))
        return nullptr;
    if (hwnd->object)
        return hwnd->object;
    if (!hwnd->temporaryObject) {
        CWnd* temporary = NewStandInObject(hwnd);
        temporary->m_hWnd = hwnd;
        temporary->m_temporary = true;
        hwnd->temporaryObject = temporary;
    }
    return hwnd->temporaryObject;
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    return GetWindowObject(hwnd);
}

BOOL CWnd::Attach(HWND hwnd)
{
    // Keeps the pairing one to one: a dead handle, an object that already has a window and a
    // window that already has an object are all refused. Attach leaves the window's procedure as
    // it is; SubclassWindow replaces it.
    if (!IsWindow(hwnd) || m_hWnd || hwnd->object)
        return FALSE;
    m_hWnd = hwnd;
    SetWindowObject(hwnd, this);
    return TRUE;
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (IsWindow(hwnd) && hwnd->object == this)
        SetWindowObject(hwnd, nullptr);
    m_hWnd = nullptr;
    return hwnd;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    m_pfnSuper = hwnd->proc;
    // Keeping AfxWndProc as the former procedure would send unhandled messages straight back to
    // this object, so the class procedure is taken instead.
    if (m_pfnSuper == AfxWndProc)
        m_pfnSuper = hwnd->windowClass->proc;
    hwnd->proc = AfxWndProc;
    // Runs last, so an override can already use m_hWnd and the message routing.
    PreSubclassWindow();
    return TRUE;
}

void CWnd::PreSubclassWindow()
{
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = parent ? ::GetDlgItem(parent->m_hWnd, (int)id) : nullptr;
    return control ? SubclassWindow(control) : FALSE;
}

HWND CWnd::UnsubclassWindow()
{
    // Restored only while AfxWndProc is still the window's procedure; if another one was installed
    // over it later, overwriting that would cut it off.
    if (IsWindow(m_hWnd) && m_hWnd->proc == AfxWndProc && m_pfnSuper)
        m_hWnd->proc = m_pfnSuper;
    m_pfnSuper = nullptr;
    return Detach();
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& create)
{
    if (!create.lpszClass)
        create.lpszClass = "TavelWnd";
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menuOrId, LPVOID param)
{
    // The values follow the field order of CREATESTRUCT, which has height before width and y
    // before x.
    CREATESTRUCT create{param, nullptr, menuOrId, parent, height, width, y, x, (LONG)style, windowName, className, exStyle};
    if (!PreCreateWindow(create)) {
        // Gives a class that deletes itself in PostNcDestroy its usual end, so such an object is
        // gone when FALSE comes back.
        PostNcDestroy();
        return FALSE;
    }
    g_pendingCreation = this;
    HWND hwnd = ::CreateWindowEx(create.dwExStyle, create.lpszClass, create.lpszName, (DWORD)create.style, create.x,
                                 create.y, create.cx, create.cy, create.hwndParent, create.hMenu, nullptr,
                                 create.lpCreateParams);
    // Still set if no window took the object; left there, it would attach this object to the next
    // unrelated window.
    if (g_pendingCreation == this)
        g_pendingCreation = nullptr;
    return hwnd != nullptr;
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id, LPVOID param)
{
    // The rectangle's edges become a size: (10, 20, 110, 70) gives width 100 and height 50. The
    // control id travels in the menu parameter.
    return CreateEx(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr, (HMENU)(UINT_PTR)id, param);
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id, void*)
{
    return CreateEx(0, className, windowName, style | WS_CHILD, rect, parent, id, nullptr);
}

BOOL CWnd::DestroyWindow()
{
    return m_hWnd ? ::DestroyWindow(m_hWnd) : FALSE;
}

void CWnd::PostNcDestroy()
{
}

void CWnd::DoDataExchange(CDataExchange*)
{
}

BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.m_bFailed;
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Commands and notifications are matched by control id and code as well, so they take their
    // own routes instead of the plain lookup by message number below.
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        *result = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        *result = 0;
        return OnNotify(wParam, lParam, result);
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
    if (!entry)
        return FALSE;
    // The handler fills a local, so one that declines leaves *result untouched and WindowProc goes
    // on to the default handling.
    LRESULT answer = 0;
    if (!entry->handler(this, 0, wParam, lParam, &answer, nullptr))
        return FALSE;
    *result = answer;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    HWND control = (HWND)lParam;
    int code = HIWORD(wParam);
    if (!control) {
        // Without a control the command comes from a menu or an accelerator. Their differing high
        // words are replaced by CN_COMMAND, so one map entry serves both.
        code = CN_COMMAND;
    } else if (CWnd* child = FromHandlePermanent(control); child && child != this) {
        LRESULT ignored = 0;
        if (child->OnChildNotify(WM_COMMAND, wParam, lParam, &ignored))
            return TRUE;
    }
    return OnCmdMsg(id, code, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    if (CWnd* child = FromHandlePermanent(header->hwndFrom); child && child != this) {
        if (child->OnChildNotify(WM_NOTIFY, (WPARAM)header->idFrom, lParam, result))
            return TRUE;
    }
    AFX_NOTIFY notify{result, header};
    // WM_NOTIFY in the high word keeps these codes apart from WM_COMMAND codes, which fit in the
    // low word. With WM_NOTIFY as 0x004E, code 0xFFFFFFFE becomes 0x004EFFFE.
    return OnCmdMsg((UINT)header->idFrom, (int)MAKELONG(LOWORD(header->code), WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    return ReflectChildNotify(message, wParam, lParam, result);
}

BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // Reflected entries are stored under WM_REFLECT_BASE plus the message, which keeps them apart
    // from the entries for notifications this window receives from its own children.
    const AFX_MSGMAP_ENTRY* entry = nullptr;
    if (message == WM_COMMAND)
        entry = FindMessageEntry(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0);
    else if (message == WM_NOTIFY)
        entry = FindMessageEntry(WM_REFLECT_BASE + WM_NOTIFY, reinterpret_cast<NMHDR*>(lParam)->code, 0);
    else
        entry = FindMessageEntry(WM_REFLECT_BASE + message, 0, 0);
    if (!entry)
        return FALSE;
    LRESULT answer = 0;
    bool handled = entry->handler(this, 0, wParam, lParam, &answer, nullptr);
    if (handled && result)
        *result = answer;
    return handled;
}

BOOL CWnd::ReflectLastMsg(HWND child, LRESULT* result)
{
    CWnd* object = FromHandlePermanent(child);
    if (!object || g_messages.empty())
        return FALSE;
    const CurrentMessage& current = g_messages.back();
    LRESULT ignored = 0;
    // The fields are passed by value: messages sent by the handler can grow g_messages and move
    // its elements, after which the reference must not be used.
    return object->OnChildNotify(current.message, current.wParam, current.lParam, result ? result : &ignored);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default()
{
    // Searches outwards from the innermost message for one belonging to this window, since another
    // window's message may be on top. Outside message handling there is none and the answer is 0.
    for (auto it = g_messages.rbegin(); it != g_messages.rend(); ++it) {
        if (it->hwnd == m_hWnd)
            return DefWindowProc(it->message, it->wParam, it->lParam);
    }
    return 0;
}

void AttachNextWindowTo(CWnd* object)
{
    // The object stays in the slot until a window is created or the slot is set again; pass null
    // to withdraw it.
    g_pendingCreation = object;
}

CWnd* AfxGetMainWnd()
{
    // Reads the object's m_hWnd, so the main window object must be unset with AfxSetMainWnd before
    // it is deleted.
    return g_mainWindow && IsWindow(g_mainWindow->m_hWnd) ? g_mainWindow : nullptr;
}

void AfxSetMainWnd(CWnd* window)
{
    g_mainWindow = window;
}

LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    // Remembers which classes are registered and owns their names. Elements of a std::set do not
    // move, so the returned pointer stays valid as more names are added.
    static std::set<std::string> names;
    char name[128];
    std::snprintf(name, sizeof name, "TavelWnd:%x:%p:%p:%p", classStyle, (void*)cursor, (void*)background, (void*)icon);
    auto inserted = names.insert(name);
    if (inserted.second) {
        WNDCLASS windowClass{};
        windowClass.style = classStyle;
        // Only the starting procedure: SubclassWindow later puts AfxWndProc over it for each
        // window and keeps this one as m_pfnSuper.
        windowClass.lpfnWndProc = ::DefWindowProc;
        windowClass.hCursor = cursor;
        windowClass.hbrBackground = background;
        windowClass.hIcon = icon;
        windowClass.lpszClassName = inserted.first->c_str();
        RegisterClass(&windowClass);
    }
    return inserted.first->c_str();
}
