/*
 * Runs several document windows inside one main frame. The frame keeps the children in m_children,
 * the most recently activated near the front, and names the current one in m_pActiveChild; a child
 * enters the list in Create and leaves it in OnDestroy. Maximising, restoring, minimising,
 * cascading and tiling set the flags in the child, move the windows and end in
 * OnChildStateChanged, which copies the flags to the window styles and the menu bar. Activation
 * goes through the frame's MDIActivate, which calls the child's OnMDIActivate to swap the menu and
 * wake the view. Window keys and system menu choices travel as WM_SYSCOMMAND to the child, which
 * calls back into the frame.
 */
#include "platform/framework/mdi_frame.h"

#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/menu.h"
#include "platform/framework/print_preview.h"
#include "platform/windows/sys_colors.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/keyboard_state.h"
#include "platform/windows/message_queue.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

// The MDI client: the window the children live in. It answers the menu
// messages for its frame.
class MdiClientWindow : public CWnd {
public:
    explicit MdiClientWindow(CMDIFrameWnd* frame) : m_frame(frame) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        // wParam carries the new frame menu and lParam the popup that is to list the children; the
        // answer is the menu that was installed before.
        case WM_MDISETMENU: return (LRESULT)m_frame->MDISetMenu((HMENU)wParam, (HMENU)lParam);
        case WM_MDIREFRESHMENU:
            m_frame->RefreshWindowMenu();
            return (LRESULT)::GetMenu(m_frame->m_hWnd);
        // Maximised and minimised children depend on the client's size, so they are placed again
        // on each resize. The message still goes on to the base class.
        case WM_SIZE: m_frame->LayoutChildren(); break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Once the window exists, the object lives as long as the window does and frees itself after
    // it. The frame keeps only the handle, not this pointer.
    void PostNcDestroy() override { delete this; }

private:
    CMDIFrameWnd* m_frame;
};

BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_COMMAND(ID_WINDOW_CASCADE, OnWindowCascade)
    ON_COMMAND(ID_WINDOW_TILE_HORZ, OnWindowTileHorz)
    ON_COMMAND(ID_WINDOW_TILE_VERT, OnWindowTileVert)
    ON_COMMAND(ID_WINDOW_ARRANGE, OnWindowArrange)
END_MESSAGE_MAP()

CMDIFrameWnd::CMDIFrameWnd() = default;

// No window menu is passed yet, so RefreshWindowMenu has nothing to fill until MDISetMenu supplies
// a popup.
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT create, CCreateContext*)
{
    return CreateClient(create, nullptr);
}

BOOL CMDIFrameWnd::CreateClient(LPCREATESTRUCT, CMenu* windowMenu)
{
    auto* client = new MdiClientWindow(this);
    CRect rect;
    GetClientRect(&rect);
    if (!client->CreateEx(WS_EX_CLIENTEDGE, AfxRegisterWndClass(0, nullptr, ::GetSysColorBrush(COLOR_APPWORKSPACE)), "",
                          WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, this, AFX_IDW_PANE_FIRST)) {
        delete client;
        return FALSE;
    }
    m_hWndMDIClient = client->m_hWnd;
    m_hWindowMenu = windowMenu ? windowMenu->m_hMenu : nullptr;
    return TRUE;
}

HWND CMDIFrameWnd::GetClientWindow()
{
    return m_hWndMDIClient;
}

// The base class goes first because it may resize the MDI client, and LayoutChildren reads the
// client's rectangle.
void CMDIFrameWnd::RecalcLayout(BOOL notify)
{
    CFrameWnd::RecalcLayout(notify);
    LayoutChildren();
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* maximized) const
{
    CMDIChildWnd* active = m_pActiveChild;
    if (maximized)
        *maximized = active && active->m_bMaximized;
    return active;
}

void CMDIFrameWnd::MDIActivate(CWnd* window)
{
    // The cast pointer is only compared until it is found in m_children, so null or a window that
    // is not a child of this frame is ignored.
    auto* child = static_cast<CMDIChildWnd*>(window);
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at == m_children.end())
        return;
    CMDIChildWnd* previous = MDIGetActive();
    // Activating the active child again does nothing at all: no layout, no menu refresh. Callers
    // that need a layout in that case ask for it themselves, as ActivateFrame does.
    if (previous == child)
        return;
    // A maximised child hands its state on: one maximised, all maximised.
    if (previous && previous->m_bMaximized)
        child->m_bMaximized = TRUE;
    // The list and m_pActiveChild change before the OnMDIActivate calls below, because those
    // rebuild the window menu, which checks the child that MDIGetActive answers.
    m_children.erase(at);
    m_children.insert(m_children.begin(), child);
    m_pActiveChild = child;
    if (child->m_hWnd)
        ::SetWindowPos(child->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (previous)
        previous->OnMDIActivate(FALSE, child, previous);
    child->OnMDIActivate(TRUE, child, previous);
    LayoutChildren();
    OnChildStateChanged();
    OnUpdateFrameTitle(TRUE);
}

// Walks through the children in turn. From A, B, C with A active, MDIActivate gives B, A, C, and
// moving A to the back gives B, C, A; the next call brings C, then A again.
void CMDIFrameWnd::MDINext()
{
    if (m_children.size() < 2)
        return;
    // The active child goes to the back of the activation order.
    CMDIChildWnd* active = m_pActiveChild ? m_pActiveChild : m_children.front();
    // With at least two children listed there is one that is not the active one, so the result is
    // used without a test for the end.
    auto others = std::find_if(m_children.begin(), m_children.end(), [&](CMDIChildWnd* c) { return c != active; });
    CMDIChildWnd* next = *others;
    MDIActivate(next);
    auto at = std::find(m_children.begin(), m_children.end(), active);
    if (at != m_children.end()) {
        m_children.erase(at);
        m_children.push_back(active);
    }
}

// Undoes one MDINext: from B, C, A the last child, A, is activated and the order is A, B, C again.
void CMDIFrameWnd::MDIPrev()
{
    if (m_children.size() < 2)
        return;
    MDIActivate(m_children.back());
}

namespace {

// The child's window rectangle in the MDI client's coordinates.
RECT PlaceInClient(CMDIChildWnd* child, HWND client)
{
    // GetWindowRect answers screen coordinates. A RECT holds left, top, right, bottom in a row, so
    // each corner can be converted in place as a POINT.
    RECT place{};
    ::GetWindowRect(child->m_hWnd, &place);
    ::ScreenToClient(client, reinterpret_cast<POINT*>(&place.left));
    ::ScreenToClient(client, reinterpret_cast<POINT*>(&place.right));
    return place;
}

// The window's style says what the child's state is, for its frame.
DWORD SyncStateStyle(CMDIChildWnd* child)
{
    DWORD style = (DWORD)::GetWindowLong(child->m_hWnd, GWL_STYLE);
    // The flags in the child decide and the style follows. Other style bits are kept, and the
    // window is touched only when the two state bits differ.
    const DWORD state = (child->IsMaximized() ? WS_MAXIMIZE : 0) | (child->IsMinimized() ? WS_MINIMIZE : 0);
    if ((style & (WS_MAXIMIZE | WS_MINIMIZE)) != state) {
        style = (style & ~(WS_MAXIMIZE | WS_MINIMIZE)) | state;
        ::SetWindowLong(child->m_hWnd, GWL_STYLE, (LONG)style);
    }
    return style;
}

} // namespace

// Only this child's flag is set here; another child takes the state over when it is activated.
void CMDIFrameWnd::MDIMaximize(CWnd* window)
{
    auto* child = static_cast<CMDIChildWnd*>(window);
    if (!child)
        return;
    // The place is recorded only from the normal state. Maximising a minimised child must keep the
    // earlier rectangle, not that of its caption at the bottom.
    if (!child->m_bMaximized && !child->m_bMinimized && child->m_hWnd)
        child->m_restored = PlaceInClient(child, m_hWndMDIClient);
    child->m_bMaximized = TRUE;
    child->m_bMinimized = FALSE;
    LayoutChildren();
    OnChildStateChanged();
}

void CMDIFrameWnd::MDIRestore(CWnd* window)
{
    auto* child = static_cast<CMDIChildWnd*>(window);
    if (!child)
        return;
    // One maximised, all maximised: restoring one restores them all.
    for (CMDIChildWnd* each : m_children)
        each->m_bMaximized = FALSE;
    child->m_bMinimized = FALSE;
    // An empty rectangle means that no earlier place was recorded, as for a child created
    // maximised; the window then stays where it is.
    const RECT& place = child->m_restored;
    if (child->m_hWnd && place.right > place.left && place.bottom > place.top)
        ::MoveWindow(child->m_hWnd, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
    // Emptied so that the same place is not used again by a later restore.
    child->m_restored = RECT{0, 0, 0, 0};
    LayoutChildren();
    OnChildStateChanged();
}

void CMDIFrameWnd::MDIMinimize(CWnd* window)
{
    auto* child = static_cast<CMDIChildWnd*>(window);
    if (!child || !child->m_hWnd || !m_hWndMDIClient)
        return;
    // As in MDIMaximize, only a normal child records its place; a maximised one keeps the place it
    // had before.
    if (!child->m_bMaximized && !child->m_bMinimized)
        child->m_restored = PlaceInClient(child, m_hWndMDIClient);
    child->m_bMaximized = FALSE;
    child->m_bMinimized = TRUE;
    LayoutChildren();
    OnChildStateChanged();
}

// To be called after any change of the flags or of the active child. The menu bar gets the active
// child's window while that child is maximised, and null otherwise.
void CMDIFrameWnd::OnChildStateChanged()
{
    for (CMDIChildWnd* child : m_children) {
        if (child->m_hWnd)
            SyncStateStyle(child);
    }
    CMDIChildWnd* active = MDIGetActive();
    ::SetMenuBarChildWindow(m_hWnd, active && active->m_bMaximized ? active->m_hWnd : nullptr);
}

void CMDIFrameWnd::LayoutChildren()
{
    // A layout can be asked for before CreateClient has made the client window.
    if (!m_hWndMDIClient)
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    int minimised = 0;
    // Creation order keeps each minimised caption in its slot; m_children itself is reordered with
    // every activation. Children in the normal state are not moved.
    for (CMDIChildWnd* child : ChildrenInCreationOrder()) {
        if (!child->m_hWnd)
            continue;
        const DWORD style = SyncStateStyle(child);
        if (child->m_bMaximized) {
            // The client area fills the MDI client; caption and border lie
            // outside it, out of sight.
            RECT place = client;
            ::AdjustWindowRectEx(&place, style, FALSE, 0);
            ::MoveWindow(child->m_hWnd, place.left, place.top, place.right - place.left, place.bottom - place.top,
                         TRUE);
        } else if (child->m_bMinimized) {
            // A row of captions along the bottom.
            RECT place{0, 0, 0, 0};
            ::AdjustWindowRectEx(&place, style, FALSE, 0);
            const int width = 160;
            // Adjusting an empty rectangle leaves just the borders and the caption, so this is the
            // height of a window with no client area. The third minimised child lands at x = 2 *
            // 160 = 320.
            const int height = place.bottom - place.top;
            ::MoveWindow(child->m_hWnd, minimised++ * width, client.bottom - height, width, height, TRUE);
        }
    }
}

void CMDIFrameWnd::MDICascade()
{
    if (!m_hWndMDIClient)
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    int step = 24;
    // Three quarters of the client, but not below 100 by 80: a client of 800 by 600 gives children
    // of 600 by 450.
    int width = std::max<int>(client.right * 3 / 4, 100);
    int height = std::max<int>(client.bottom * 3 / 4, 80);
    int index = 0;
    // The active child ends on top, the last one placed.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it, ++index) {
        CMDIChildWnd* child = *it;
        // Both flags must go, or the next LayoutChildren would put the child back to its maximised
        // or minimised place.
        child->m_bMaximized = FALSE;
        child->m_bMinimized = FALSE;
        // The offset wraps so that the lower edge stays inside the client. With a height of 450 in
        // 600 the modulus is 151: child 6 sits at 144, child 7 at 168 % 151 = 17. In a client
        // lower than the child the modulus is 1 and the offsets are 0.
        int offset = (index * step) % std::max<int>(client.bottom - height + 1, 1);
        ::MoveWindow(child->m_hWnd, offset, offset, width, height, TRUE);
    }
    OnChildStateChanged();
}

void CMDIFrameWnd::MDITile(int how)
{
    if (!m_hWndMDIClient || m_children.empty())
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    int count = (int)m_children.size();
    // Columns side by side for a vertical tile, rows otherwise; more than
    // three windows make a grid.
    int columns = count <= 3 ? (how == 1 ? count : 1) : (int)std::ceil(std::sqrt((double)count));
    // Rounded up so that a partly filled last row counts. Five children give ceil(2.24) = 3
    // columns and (5 + 2) / 3 = 2 rows; the child with index 4 goes to column 1, row 1.
    int rows = (count + columns - 1) / columns;
    // Whole-number division may leave a few pixels free at the right and the bottom: 800 / 3 = 266
    // leaves 2.
    int width = client.right / std::max(columns, 1);
    int height = client.bottom / std::max(rows, 1);
    for (int i = 0; i < count; ++i) {
        CMDIChildWnd* child = m_children[(size_t)i];
        child->m_bMaximized = FALSE;
        child->m_bMinimized = FALSE;
        ::MoveWindow(child->m_hWnd, (i % columns) * width, (i / columns) * height, width, height, TRUE);
    }
    OnChildStateChanged();
}

// Recognises the popup by its command ids, not by its text. The search runs from the right, so the
// last matching popup wins; only popups directly on the bar are looked at, and null means none
// matched.
HMENU CMDIFrameWnd::GetWindowMenuPopup(HMENU menuBar)
{
    int count = ::GetMenuItemCount(menuBar);
    for (int i = count - 1; i >= 0; --i) {
        HMENU popup = ::GetSubMenu(menuBar, i);
        if (!popup)
            continue;
        int items = ::GetMenuItemCount(popup);
        for (int j = 0; j < items; ++j) {
            UINT id = ::GetMenuItemID(popup, j);
            if (id >= ID_WINDOW_NEW && id <= ID_WINDOW_TILE_VERT)
                return popup;
        }
    }
    return nullptr;
}

// With a frame menu, both the bar and the window popup are replaced, and a null windowMenu then
// ends the listing. With only a window menu, the bar stays and the list moves. With neither, the
// current state is just refreshed.
HMENU CMDIFrameWnd::MDISetMenu(HMENU frameMenu, HMENU windowMenu)
{
    HMENU previous = ::GetMenu(m_hWnd);
    if (frameMenu) {
        // The children listed in the old window menu leave it.
        if (m_hWindowMenu) {
            for (UINT id = AFX_IDM_FIRST_MDICHILD; id < AFX_IDM_FIRST_MDICHILD + 0x100; ++id) {
                // Missing ids are tolerated up to offset 16; from offset 17 on, the first id that
                // is not in the menu ends the loop. With nine children listed, offsets 0 to 8 are
                // deleted and the loop stops at 17.
                if (!::DeleteMenu(m_hWindowMenu, id, MF_BYCOMMAND) && id > AFX_IDM_FIRST_MDICHILD + 16)
                    break;
            }
        }
        m_hWindowMenu = windowMenu;
        ::SetMenu(m_hWnd, frameMenu);
    } else if (windowMenu) {
        m_hWindowMenu = windowMenu;
    }
    // The list and the child's buttons have to be set up again for the menu now in place, and the
    // layout comes last because a different bar can change the room left for the client.
    RefreshWindowMenu();
    OnChildStateChanged();
    RecalcLayout();
    // The old menu is not destroyed: it may be a template's shared menu or the frame's default
    // one, which is installed again later.
    return previous;
}

void CMDIFrameWnd::RefreshWindowMenu()
{
    HMENU menu = m_hWindowMenu;
    if (!::IsMenu(menu))
        return;
    // The list is the separator before AFX_IDM_FIRST_MDICHILD and the
    // child items after it.
    int count = ::GetMenuItemCount(menu);
    // Running backwards keeps the lower positions valid while items are deleted.
    for (int i = count - 1; i >= 0; --i) {
        UINT id = ::GetMenuItemID(menu, i);
        // GetMenuItemID answers -1 for a popup or a position past the end. As an unsigned number
        // that is above the first child id, so it has to be excluded by name.
        if (id >= AFX_IDM_FIRST_MDICHILD && id != (UINT)-1) {
            ::DeleteMenu(menu, (UINT)i, MF_BYPOSITION);
            // The separator goes only when the deleted item was the last and the separator now
            // ends the menu. For New, separator, child 1, child 2: deleting position 3 leaves
            // child 1 before it, deleting position 2 then finds the separator at 1.
            if (i > 0 && i == ::GetMenuItemCount(menu) && ::GetMenuItemID(menu, i - 1) == 0 &&
                (::GetMenuState(menu, (UINT)(i - 1), MF_BYPOSITION) & MF_SEPARATOR))
                ::DeleteMenu(menu, (UINT)(i - 1), MF_BYPOSITION);
        }
    }
    if (m_children.empty())
        return;
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // Creation order, numbered; the active one checked.
    std::vector<CMDIChildWnd*> ordered = ChildrenInCreationOrder();
    // At most nine children are listed, so each has a single digit as its access key. The id is
    // the first child id plus the index in creation order, which OnCommand relies on to find the
    // child again.
    for (size_t i = 0; i < ordered.size() && i < 9; ++i) {
        CString title;
        ordered[i]->GetWindowText(title);
        // A title too long for the buffer is cut off; snprintf still ends the text with a zero.
        char text[400];
        std::snprintf(text, sizeof text, "&%d %s", (int)i + 1, title.GetString());
        ::AppendMenu(menu, MF_STRING | (ordered[i] == MDIGetActive() ? MF_CHECKED : 0),
                     AFX_IDM_FIRST_MDICHILD + (UINT)i, text);
    }
}

// Answers a sorted copy, so m_children keeps its activation order and may change while a caller
// walks the result. Create gives each child a higher serial than the one before.
std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildrenInCreationOrder() const
{
    std::vector<CMDIChildWnd*> ordered = m_children;
    std::sort(ordered.begin(), ordered.end(),
              [](const CMDIChildWnd* a, const CMDIChildWnd* b) { return a->m_serial < b->m_serial; });
    return ordered;
}

// Without an active child the main frame itself is the active frame, so the answer is not null.
CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? static_cast<CFrameWnd*>(child) : this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    // The print preview, the active child's view (and its document), then
    // the child frame.
    if (m_pPreviewView && static_cast<CView*>(m_pPreviewView)->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // The first handler that answers TRUE ends the walk; the main frame's own routing comes last.
    if (CMDIChildWnd* child = MDIGetActive()) {
        CView* view = child->GetActiveView();
        if (view && view->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
        // The qualified call goes straight to the CWnd version instead of the child's virtual one;
        // the child's view has already been asked above.
        if (child->CWnd::OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    // A zero lParam means a menu item or an accelerator, not a control. The first child id plus 2
    // activates the third child created; an index past the last child falls through to the base
    // class.
    if (lParam == 0 && id >= AFX_IDM_FIRST_MDICHILD) {
        std::vector<CMDIChildWnd*> ordered = ChildrenInCreationOrder();
        size_t index = id - AFX_IDM_FIRST_MDICHILD;
        if (index < ordered.size()) {
            MDIActivate(ordered[index]);
            return TRUE;
        }
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

BOOL CMDIFrameWnd::PreTranslateMessage(MSG* msg)
{
    CMDIChildWnd* child = MDIGetActive();
    // Only keys aimed at the frame or a window inside it count, so other top-level windows keep
    // theirs.
    if (child && msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        const bool control = ::GetKeyState(VK_CONTROL) < 0;
        const bool alt = ::GetKeyState(VK_MENU) < 0;
        const bool shift = ::GetKeyState(VK_SHIFT) < 0;
        const UINT key = (UINT)msg->wParam;
        WPARAM command = 0;
        LPARAM detail = 0;
        // Alt must be up here, which also leaves out AltGr, reported as Ctrl and Alt together.
        if (control && !alt && key == VK_F4) {
            command = SC_CLOSE;
        } else if (control && !alt && (key == VK_F6 || key == VK_TAB)) {
            command = shift ? SC_PREVWINDOW : SC_NEXTWINDOW;
        } else if (alt && !control && (key == VK_OEM_MINUS || key == VK_SUBTRACT)) {
            command = SC_KEYMENU;
            detail = '-';
        }
        if (command) {
            // The child's OnSysCommand carries the command out. SC_CLOSE may destroy the child, so
            // it is not used after this call.
            child->SendMessage(WM_SYSCOMMAND, command, detail);
            return TRUE;
        }
    }
    return CFrameWnd::PreTranslateMessage(msg);
}

void CMDIFrameWnd::OnWindowCascade()
{
    MDICascade();
}

void CMDIFrameWnd::OnWindowTileHorz()
{
    MDITile(0);
}

void CMDIFrameWnd::OnWindowTileVert()
{
    // 1 asks for columns, which matters only up to three children; above that MDITile makes the
    // same grid for either value.
    MDITile(1);
}

void CMDIFrameWnd::OnWindowArrange()
{
    MDITile(0);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_DESTROY()
    ON_MESSAGE(WM_SYSCOMMAND, OnSysCommand)
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

// OnDestroy clears m_pMDIFrame, so this has work to do only for a child that is deleted while
// still attached. It mends the list and the active pointer but leaves menu and title alone.
CMDIChildWnd::~CMDIChildWnd()
{
    if (m_pMDIFrame) {
        auto& children = m_pMDIFrame->m_children;
        children.erase(std::remove(children.begin(), children.end(), this), children.end());
        if (m_pMDIFrame->m_pActiveChild == this)
            m_pMDIFrame->m_pActiveChild = children.empty() ? nullptr : children.front();
    }
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& create)
{
    create.style |= WS_CHILD;
    return CFrameWnd::PreCreateWindow(create);
}

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // The owner is the given parent, else the application's main window, else AfxGetMainWnd. The
    // class check below must pass before the cast to CMDIFrameWnd.
    CWnd* owner = parent;
    if (!owner && AfxGetApp())
        owner = AfxGetApp()->m_pMainWnd;
    if (!owner)
        owner = AfxGetMainWnd();
    if (!owner || !owner->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return FALSE;
    if (const char* text = FindResourceString(resourceId)) {
        // The title is the part of the resource string before the first line break: "Text\nDoc"
        // gives "Text".
        const char* end = std::strchr(text, '\n');
        m_strTitle = end ? CString(text, (int)(end - text)) : CString(text);
    }
    if (context && context->m_pNewDocTemplate &&
        context->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        auto* docTemplate = static_cast<CMultiDocTemplate*>(context->m_pNewDocTemplate);
        // The handles are copied, not loaded anew, so children of one template carry the same menu
        // handle and OnMDIActivate can skip the swap between them.
        m_hMenuShared = docTemplate->m_hMenuShared;
        m_hAccelTable = docTemplate->m_hAccelTable;
    }
    m_nIDHelp = resourceId;
    // Shown by ActivateFrame once the view is ready.
    return Create(nullptr, m_strTitle, style & ~WS_VISIBLE, rectDefault, static_cast<CMDIFrameWnd*>(owner), context);
}

BOOL CMDIChildWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CMDIFrameWnd* parent,
                          CCreateContext* context)
{
    if (!parent && AfxGetApp() && AfxGetApp()->m_pMainWnd &&
        AfxGetApp()->m_pMainWnd->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        parent = static_cast<CMDIFrameWnd*>(AfxGetApp()->m_pMainWnd);
    if (!parent || !parent->m_hWndMDIClient)
        return FALSE;
    m_pMDIFrame = parent;
    m_strTitle = title ? title : "";
    m_bMaximized = (style & WS_MAXIMIZE) != 0;
    RECT client;
    ::GetClientRect(parent->m_hWndMDIClient, &client);
    // CW_USEDEFAULT in rect.left alone selects the default for all four values: the top left
    // corner and three quarters of the client, at least 200 by 150. A client of 1000 by 800 gives
    // 750 by 600.
    int x = rect.left == CW_USEDEFAULT ? 0 : rect.left;
    int y = rect.left == CW_USEDEFAULT ? 0 : rect.top;
    int width = rect.left == CW_USEDEFAULT ? std::max<int>(client.right * 3 / 4, 200) : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? std::max<int>(client.bottom * 3 / 4, 150) : rect.bottom - rect.top;
    static unsigned serial = 0;
    m_serial = ++serial;
    // Listed before the window exists, so code that runs during CreateEx already finds the child
    // and its frame. A failure takes it off the list again and clears m_pMDIFrame.
    parent->m_children.push_back(this);
    if (!CreateEx(0, className, title, (style | WS_CHILD | WS_CLIPSIBLINGS) & ~WS_VISIBLE, x, y, width, height,
                  parent->m_hWndMDIClient, nullptr, context)) {
        auto& children = parent->m_children;
        children.erase(std::remove(children.begin(), children.end(), this), children.end());
        m_pMDIFrame = nullptr;
        return FALSE;
    }
    // PreCreateWindow may have asked for a maximised child.
    if (GetStyle() & WS_MAXIMIZE)
        m_bMaximized = TRUE;
    // The window was created hidden whatever the style said; ActivateFrame shows it and makes it
    // the active child.
    if (style & WS_VISIBLE)
        ActivateFrame();
    return TRUE;
}

void CMDIChildWnd::OnDestroy()
{
    // Frame and state are saved first, because the members are cleared before the base class runs
    // while the frame still has to be updated afterwards.
    CMDIFrameWnd* frame = m_pMDIFrame;
    bool wasActive = frame && frame->MDIGetActive() == this;
    const bool wasMaximised = m_bMaximized != FALSE;
    if (frame) {
        auto& children = frame->m_children;
        children.erase(std::remove(children.begin(), children.end(), this), children.end());
        // The front of the list takes over. This happens before the base call, so anything that
        // asks for the active child during it no longer gets this one.
        if (wasActive)
            frame->m_pActiveChild = children.empty() ? nullptr : children.front();
    }
    m_pMDIFrame = nullptr;
    CFrameWnd::OnDestroy();
    if (!frame)
        return;
    if (wasActive) {
        if (CMDIChildWnd* next = frame->MDIGetActive()) {
            // One maximised, all maximised: the next window takes over.
            if (wasMaximised && !next->m_bMaximized)
                frame->MDIMaximize(next);
            // Called directly because m_pActiveChild already names this child, and the frame's
            // MDIActivate would return without doing anything.
            next->OnMDIActivate(TRUE, next, nullptr);
        } else {
            // The frame's own menu comes back with the last child.
            frame->MDISetMenu(frame->m_hMenuDefault,
                              frame->m_hMenuDefault ? frame->GetWindowMenuPopup(frame->m_hMenuDefault) : nullptr);
        }
    } else {
        // The active child and its menu stay as they are; only the list loses an entry.
        frame->RefreshWindowMenu();
    }
    frame->OnChildStateChanged();
    frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    if (!m_pMDIFrame)
        return;
    // SW_SHOW keeps the size and place, whereas SW_SHOWNORMAL could restore the window behind the
    // back of the flags.
    ShowWindow(showCommand == -1 || showCommand == SW_SHOWNORMAL ? SW_SHOW : showCommand);
    if (showCommand == SW_SHOWMAXIMIZED)
        m_bMaximized = TRUE;
    m_pMDIFrame->MDIActivate(this);
    // Needed for a child that was already active, where MDIActivate returns before its own layout.
    m_pMDIFrame->LayoutChildren();
    RecalcLayout();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIActivate(this);
}

void CMDIChildWnd::MDIDestroy()
{
    DestroyWindow();
}

void CMDIChildWnd::MDIMaximize()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIMaximize(this);
}

void CMDIChildWnd::MDIRestore()
{
    if (m_pMDIFrame)
        m_pMDIFrame->MDIRestore(this);
}

BOOL CMDIChildWnd::PreTranslateMessage(MSG* msg)
{
    // The click is not used up: the child is activated first, then the message goes on through the
    // base class to the window that was hit.
    if (msg && m_pMDIFrame && m_pMDIFrame->MDIGetActive() != this &&
        (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN || msg->message == WM_MBUTTONDOWN))
        MDIActivate();
    return CFrameWnd::PreTranslateMessage(msg);
}

LRESULT CMDIChildWnd::OnSysCommand(WPARAM wParam, LPARAM)
{
    CMDIFrameWnd* frame = m_pMDIFrame;
    // The system uses the low four bits of the command for itself, so they are masked off before
    // comparing.
    switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(WM_CLOSE); break;
    case SC_MAXIMIZE: MDIMaximize(); break;
    case SC_RESTORE: MDIRestore(); break;
    case SC_MINIMIZE:
        if (frame)
            frame->MDIMinimize(this);
        break;
    case SC_NEXTWINDOW:
        if (frame)
            frame->MDINext();
        break;
    case SC_PREVWINDOW:
        if (frame)
            frame->MDIPrev();
        break;
    case SC_MOVE:
    case SC_SIZE:
        // A press on the caption or the border: the frame drags, the
        // window comes forward.
        MDIActivate();
        break;
    case SC_KEYMENU:
    case SC_MOUSEMENU: TrackSystemMenu(); break;
    default: return Default();
    }
    return 0;
}

void CMDIChildWnd::TrackSystemMenu()
{
    if (!m_pMDIFrame)
        return;
    HMENU menu = ::CreatePopupMenu();
    const bool maximised = m_bMaximized != FALSE;
    const bool minimised = m_bMinimized != FALSE;
    auto add = [&](UINT id, const char* text, bool enabled) {
        ::AppendMenu(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), id, text);
    };
    add(SC_RESTORE, "&Restore", maximised || minimised);
    add(SC_MOVE, "&Move", false);
    add(SC_SIZE, "&Size", false);
    add(SC_MINIMIZE, "Mi&nimize", !minimised);
    add(SC_MAXIMIZE, "Ma&ximize", !maximised);
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    add(SC_CLOSE, "&Close\tCtrl+F4", true);
    ::AppendMenu(menu, MF_SEPARATOR, 0, nullptr);
    // Matches MDINext, which does nothing with fewer than two children.
    add(SC_NEXTWINDOW, "Nex&t\tCtrl+F6", m_pMDIFrame->GetChildren().size() > 1);
    // Below the child's icon: the caption's corner, or the menu bar's when
    // the child is maximised.
    RECT place{};
    ::GetWindowRect(maximised ? m_pMDIFrame->m_hWndMDIClient : m_hWnd, &place);
    // TPM_RETURNCMD makes the call answer the chosen id, or 0 when the menu is cancelled. A
    // maximised child has its caption out of sight, so the menu then starts at the top of the MDI
    // client.
    UINT chosen = (UINT)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, place.left,
                                         place.top + (maximised ? 0 : ::GetSystemMetrics(SM_CYCAPTION)), 0, m_hWnd,
                                         nullptr);
    ::DestroyMenu(menu);
    if (chosen && ::IsWindow(m_hWnd))
        SendMessage(WM_SYSCOMMAND, chosen, 0);
}

// Does nothing on deactivation; the child being activated brings its own menu.
void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    if (!activate || !m_pMDIFrame)
        return;
    HMENU menu = m_hMenuShared ? m_hMenuShared : m_pMDIFrame->m_hMenuDefault;
    // The swap is made only for a different menu, and MDISetMenu rebuilds the child list itself.
    // With the same menu, only the list and its check mark need refreshing.
    if (menu && ::GetMenu(m_pMDIFrame->m_hWnd) != menu)
        m_pMDIFrame->MDISetMenu(menu, m_pMDIFrame->GetWindowMenuPopup(menu));
    else
        m_pMDIFrame->RefreshWindowMenu();
    if (CView* view = GetActiveView())
        view->OnActivateView(TRUE, view, view);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd)
        return;
    CDocument* document = GetActiveDocument();
    // The condition covers both parts: the document's title is used only when addToTitle is set
    // and there is a document, otherwise the child's own title.
    CString text = addToTitle && document ? document->GetTitle() : m_strTitle;
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
    if (m_pMDIFrame) {
        // The Window menu lists the children by their titles.
        if (current != text)
            m_pMDIFrame->RefreshWindowMenu();
        // The main frame's title is updated even when the child's text stayed the same.
        m_pMDIFrame->OnUpdateFrameTitle(TRUE);
    }
}
