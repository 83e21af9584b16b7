// CWnd: the framework's window object. It owns a window handle, routes the
// window's messages through the message maps of its class (see
// cmd_target.h) and wraps the window operations.
#pragma once

#include "platform/windows/cmd_target.h"
#include "platform/windows/control_messages.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/windows/window.h"

class CDataExchange;
class CFont;
class CScrollBar;

class CMenu;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    // Callers check the object for null first: a member call on a null
    // object is not defined in C++, so no check inside could catch it.
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // The object of a window: the one attached to it, or a temporary one
    // that lives as long as the window. Null for null.
    static CWnd* FromHandle(HWND hwnd);
    // Only an attached object, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);

    BOOL Attach(HWND hwnd);
    HWND Detach();
    // Routes an existing window's messages through this object first.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    HWND UnsubclassWindow();

    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                        void* context = nullptr);
    virtual BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                          int height, HWND parent, HMENU menuOrId, LPVOID param = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                  UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();

    // Message handling, in the order a message takes.
    virtual BOOL PreTranslateMessage(MSG* msg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    // A notification of this control, offered to it before its parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled.
    LRESULT Default();
    virtual BOOL PreCreateWindow(CREATESTRUCT& create);
    // Called once the object has taken over a window.
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    virtual void DoDataExchange(CDataExchange* dx);
    // Moves data between the controls and the members; FALSE when a value
    // was refused (the user was told and the control has the focus).
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // Texts and controls.
    void SetWindowText(LPCSTR text);
    int GetWindowText(LPSTR buffer, int size) const;
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;
    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);
    void SetDlgItemText(int id, LPCSTR text);
    int GetDlgItemText(int id, LPSTR buffer, int size) const;
    int GetDlgItemText(int id, CString& text) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    void CheckRadioButton(int firstId, int lastId, int checkId);
    int GetCheckedRadioButton(int firstId, int lastId);
    LRESULT SendDlgItemMessage(int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // State and place.
    BOOL ShowWindow(int command);
    // The menu bar of a top-level window (a dialog grows to hold it).
    BOOL SetMenu(CMenu* menu);
    CMenu* GetMenu() const;
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL enable = TRUE);
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int width, int height, UINT flags);
    void GetWindowRect(LPRECT rect) const;
    void GetClientRect(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void MapWindowPoints(CWnd* to, LPPOINT points, UINT count) const;
    void MapWindowPoints(CWnd* to, LPRECT rect) const;
    void CenterWindow(CWnd* alternateOwner = nullptr);
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    BOOL IsIconic() const;
    BOOL IsZoomed() const;

    // Painting.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr, UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);

    // Family.
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* newParent);
    CWnd* GetOwner() const;
    CWnd* GetTopLevelParent() const;
    CWnd* GetWindow(UINT relation) const;
    CWnd* GetNextWindow(UINT relation = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    BOOL IsChild(const CWnd* window) const;

    // Focus, capture, timers.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetActiveWindow();
    static CWnd* GetActiveWindow();
    UINT_PTR SetTimer(UINT_PTR id, UINT milliseconds, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Scroll bars of the window.
    int GetScrollPos(int bar) const;
    int SetScrollPos(int bar, int position, BOOL redraw = TRUE);
    void GetScrollRange(int bar, int* minimum, int* maximum) const;
    void SetScrollRange(int bar, int minimum, int maximum, BOOL redraw = TRUE);
    BOOL SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL);
    void ShowScrollBar(UINT bar, BOOL show = TRUE);

    int MessageBox(LPCSTR text, LPCSTR caption = nullptr, UINT type = MB_OK);

    // The font the window draws its text with (WM_SETFONT, WM_GETFONT).
    void SetFont(CFont* font, BOOL redraw = TRUE);
    CFont* GetFont() const;

protected:
    // Default handlers: each does the window's default handling; reflected
    // ones offer the message to the control first.
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnNcDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnMove(int x, int y);
    void OnPaint();
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnClose();
    void OnSetFocus(CWnd* oldWindow);
    void OnKillFocus(CWnd* newWindow);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnKeyUp(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT character, UINT repeat, UINT flags);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnRButtonDown(UINT flags, CPoint point);
    void OnRButtonUp(UINT flags, CPoint point);
    void OnRButtonDblClk(UINT flags, CPoint point);
    void OnMButtonDown(UINT flags, CPoint point);
    void OnMButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnNcHitTest(CPoint point);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnQueryNewPalette();
    void OnPaletteChanged(CWnd* focusWindow);
    UINT OnGetDlgCode();
    void OnShowWindow(BOOL show, UINT status);
    void OnActivate(UINT state, CWnd* other, BOOL minimized);
    void OnContextMenu(CWnd* window, CPoint point);
    void OnWindowPosChanging(WINDOWPOS* position);
    void OnCaptureChanged(CWnd* window);
    void OnEnable(BOOL enable);

    // Offers the message being handled to the control it came from.
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    static BOOL ReflectLastMsg(HWND child, LRESULT* result = nullptr);

    // The procedure the window had before this object took it over.
    WNDPROC m_pfnSuper = nullptr;

    DECLARE_MESSAGE_MAP()

private:
    friend LRESULT AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    bool m_temporary = false;
};

// The procedure of windows owned by CWnd objects.
LRESULT AfxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The program's main window, which modal dialogs and boxes without an
// owner belong to; the application object sets it.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);

// A window class for CWnd::Create with the given class style, cursor and
// background; the same arguments give the same name.
LPCSTR AfxRegisterWndClass(UINT classStyle, HCURSOR cursor = nullptr, HBRUSH background = nullptr,
                           HICON icon = nullptr);

#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_SAVEBITS 0x0800

// Message map entries of the window messages, with the handler each calls.
#define ON_WM_CREATE() {WM_CREATE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam)); return true;)},
#define ON_WM_DESTROY() {WM_DESTROY, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnDestroy(); return true;)},
#define ON_WM_NCDESTROY() {WM_NCDESTROY, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnNcDestroy(); return true;)},
#define ON_WM_SIZE() {WM_SIZE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)); return true;)},
#define ON_WM_MOVE() {WM_MOVE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnMove((short)LOWORD(lParam), (short)HIWORD(lParam)); return true;)},
#define ON_WM_PAINT() {WM_PAINT, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnPaint(); return true;)},
#define ON_WM_TIMER() {WM_TIMER, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnTimer((UINT_PTR)wParam); return true;)},
#define ON_WM_HSCROLL() {WM_HSCROLL, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnHScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam))); return true;)},
#define ON_WM_VSCROLL() {WM_VSCROLL, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnVScroll(LOWORD(wParam), HIWORD(wParam), reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam))); return true;)},
#define ON_WM_DRAWITEM() {WM_DRAWITEM, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnDrawItem((int)wParam, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); *result = TRUE; return true;)},
#define ON_WM_MEASUREITEM() {WM_MEASUREITEM, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnMeasureItem((int)wParam, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); *result = TRUE; return true;)},
#define ON_WM_CLOSE() {WM_CLOSE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnClose(); return true;)},
#define ON_WM_SETFOCUS() {WM_SETFOCUS, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnSetFocus(CWnd::FromHandle((HWND)wParam)); return true;)},
#define ON_WM_KILLFOCUS() {WM_KILLFOCUS, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnKillFocus(CWnd::FromHandle((HWND)wParam)); return true;)},
#define ON_WM_KEYDOWN() {WM_KEYDOWN, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return true;)},
#define ON_WM_KEYUP() {WM_KEYUP, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnKeyUp((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return true;)},
#define ON_WM_CHAR() {WM_CHAR, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnChar((UINT)wParam, LOWORD(lParam), HIWORD(lParam)); return true;)},
#define TAVEL_MOUSE_ENTRY(message, memberFxn) {message, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->memberFxn((UINT)wParam, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return true;)},
#define ON_WM_LBUTTONDOWN() TAVEL_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() TAVEL_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() TAVEL_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TAVEL_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() TAVEL_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() TAVEL_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TAVEL_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() TAVEL_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEMOVE() TAVEL_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEWHEEL() {WM_MOUSEWHEEL, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return true;)},
#define ON_WM_SETCURSOR() {WM_SETCURSOR, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->OnSetCursor(CWnd::FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam)); return true;)},
#define ON_WM_NCHITTEST() {WM_NCHITTEST, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->OnNcHitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return true;)},
#define ON_WM_GETMINMAXINFO() {WM_GETMINMAXINFO, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return true;)},
#define ON_WM_QUERYNEWPALETTE() {WM_QUERYNEWPALETTE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->OnQueryNewPalette(); return true;)},
#define ON_WM_PALETTECHANGED() {WM_PALETTECHANGED, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnPaletteChanged(CWnd::FromHandle((HWND)wParam)); return true;)},
#define ON_WM_GETDLGCODE() {WM_GETDLGCODE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(*result = self->OnGetDlgCode(); return true;)},
#define ON_WM_SHOWWINDOW() {WM_SHOWWINDOW, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnShowWindow((BOOL)wParam, (UINT)lParam); return true;)},
#define ON_WM_ACTIVATE() {WM_ACTIVATE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), HIWORD(wParam)); return true;)},
#define ON_WM_CONTEXTMENU() {WM_CONTEXTMENU, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return true;)},
#define ON_WM_WINDOWPOSCHANGING() {WM_WINDOWPOSCHANGING, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); return true;)},
#define ON_WM_CAPTURECHANGED() {WM_CAPTURECHANGED, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnCaptureChanged(CWnd::FromHandle((HWND)lParam)); return true;)},
#define ON_WM_ENABLE() {WM_ENABLE, 0, 0, 0, nullptr, TAVEL_MSG_HANDLER(self->OnEnable((BOOL)wParam); return true;)},
