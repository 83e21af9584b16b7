#include "platform/framework/mdi_frame.h"

#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/windows/menu.h"
#include "platform/framework/print_preview.h"
#include "platform/windows/sys_colors.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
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
        case WM_MDISETMENU: return (LRESULT)m_frame->MDISetMenu((HMENU)wParam, (HMENU)lParam);
        case WM_MDIREFRESHMENU:
            m_frame->RefreshWindowMenu();
            return (LRESULT)::GetMenu(m_frame->m_hWnd);
        case WM_SIZE: m_frame->LayoutChildren(); break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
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
    auto* child = static_cast<CMDIChildWnd*>(window);
    auto at = std::find(m_children.begin(), m_children.end(), child);
    if (at == m_children.end())
        return;
    CMDIChildWnd* previous = MDIGetActive();
    if (previous == child)
        return;
    // A maximised child hands its state on: one maximised, all maximised.
    if (previous && previous->m_bMaximized)
        child->m_bMaximized = TRUE;
    m_children.erase(at);
    m_children.insert(m_children.begin(), child);
    m_pActiveChild = child;
    if (child->m_hWnd)
        ::SetWindowPos(child->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (previous)
        previous->OnMDIActivate(FALSE, child, previous);
    child->OnMDIActivate(TRUE, child, previous);
    LayoutChildren();
    OnUpdateFrameTitle(TRUE);
}

void CMDIFrameWnd::MDINext()
{
    if (m_children.size() < 2)
        return;
    // The active child goes to the back of the activation order.
    CMDIChildWnd* active = m_pActiveChild ? m_pActiveChild : m_children.front();
    auto others = std::find_if(m_children.begin(), m_children.end(), [&](CMDIChildWnd* c) { return c != active; });
    CMDIChildWnd* next = *others;
    MDIActivate(next);
    auto at = std::find(m_children.begin(), m_children.end(), active);
    if (at != m_children.end()) {
        m_children.erase(at);
        m_children.push_back(active);
    }
}

void CMDIFrameWnd::MDIPrev()
{
    if (m_children.size() < 2)
        return;
    MDIActivate(m_children.back());
}

void CMDIFrameWnd::MDIMaximize(CWnd* window)
{
    auto* child = static_cast<CMDIChildWnd*>(window);
    if (!child)
        return;
    if (!child->m_bMaximized && child->m_hWnd)
        ::GetWindowRect(child->m_hWnd, &child->m_restored);
    child->m_bMaximized = TRUE;
    LayoutChildren();
}

void CMDIFrameWnd::MDIRestore(CWnd* window)
{
    auto* child = static_cast<CMDIChildWnd*>(window);
    if (!child)
        return;
    for (CMDIChildWnd* each : m_children)
        each->m_bMaximized = FALSE;
    LayoutChildren();
}

void CMDIFrameWnd::LayoutChildren()
{
    if (!m_hWndMDIClient)
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    for (CMDIChildWnd* child : m_children) {
        if (child->m_hWnd && child->m_bMaximized)
            ::MoveWindow(child->m_hWnd, 0, 0, client.right, client.bottom, TRUE);
    }
}

void CMDIFrameWnd::MDICascade()
{
    if (!m_hWndMDIClient)
        return;
    RECT client;
    ::GetClientRect(m_hWndMDIClient, &client);
    int step = 24;
    int width = std::max<int>(client.right * 3 / 4, 100);
    int height = std::max<int>(client.bottom * 3 / 4, 80);
    int index = 0;
    // The active child ends on top, the last one placed.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it, ++index) {
        CMDIChildWnd* child = *it;
        child->m_bMaximized = FALSE;
        int offset = (index * step) % std::max<int>(client.bottom - height + 1, 1);
        ::MoveWindow(child->m_hWnd, offset, offset, width, height, TRUE);
    }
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
    int rows = (count + columns - 1) / columns;
    int width = client.right / std::max(columns, 1);
    int height = client.bottom / std::max(rows, 1);
    for (int i = 0; i < count; ++i) {
        CMDIChildWnd* child = m_children[(size_t)i];
        child->m_bMaximized = FALSE;
        ::MoveWindow(child->m_hWnd, (i % columns) * width, (i / columns) * height, width, height, TRUE);
    }
}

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

HMENU CMDIFrameWnd::MDISetMenu(HMENU frameMenu, HMENU windowMenu)
{
    HMENU previous = ::GetMenu(m_hWnd);
    if (frameMenu) {
        // The children listed in the old window menu leave it.
        if (m_hWindowMenu) {
            for (UINT id = AFX_IDM_FIRST_MDICHILD; id < AFX_IDM_FIRST_MDICHILD + 0x100; ++id) {
                if (!::DeleteMenu(m_hWindowMenu, id, MF_BYCOMMAND) && id > AFX_IDM_FIRST_MDICHILD + 16)
                    break;
            }
        }
        m_hWindowMenu = windowMenu;
        ::SetMenu(m_hWnd, frameMenu);
    } else if (windowMenu) {
        m_hWindowMenu = windowMenu;
    }
    RefreshWindowMenu();
    RecalcLayout();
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
    for (int i = count - 1; i >= 0; --i) {
        UINT id = ::GetMenuItemID(menu, i);
        if (id >= AFX_IDM_FIRST_MDICHILD && id != (UINT)-1) {
            ::DeleteMenu(menu, (UINT)i, MF_BYPOSITION);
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
    for (size_t i = 0; i < ordered.size() && i < 9; ++i) {
        CString title;
        ordered[i]->GetWindowText(title);
        char text[400];
        std::snprintf(text, sizeof text, "&%d %s", (int)i + 1, title.GetString());
        ::AppendMenu(menu, MF_STRING | (ordered[i] == MDIGetActive() ? MF_CHECKED : 0),
                     AFX_IDM_FIRST_MDICHILD + (UINT)i, text);
    }
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::ChildrenInCreationOrder() const
{
    std::vector<CMDIChildWnd*> ordered = m_children;
    std::sort(ordered.begin(), ordered.end(),
              [](const CMDIChildWnd* a, const CMDIChildWnd* b) { return a->m_serial < b->m_serial; });
    return ordered;
}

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
    if (CMDIChildWnd* child = MDIGetActive()) {
        CView* view = child->GetActiveView();
        if (view && view->OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
        if (child->CWnd::OnCmdMsg(id, code, extra, handlerInfo))
            return TRUE;
    }
    return CFrameWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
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

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    CString text = m_strTitle;
    if (addToTitle && document && !document->GetTitle().IsEmpty())
        text = m_strTitle.IsEmpty() ? document->GetTitle() : m_strTitle + " - " + document->GetTitle();
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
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
    MDITile(1);
}

void CMDIFrameWnd::OnWindowArrange()
{
    MDITile(0);
}

BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMDIChildWnd::CMDIChildWnd() = default;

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
    CWnd* owner = parent;
    if (!owner && AfxGetApp())
        owner = AfxGetApp()->m_pMainWnd;
    if (!owner)
        owner = AfxGetMainWnd();
    if (!owner || !owner->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return FALSE;
    if (const char* text = FindResourceString(resourceId)) {
        const char* end = std::strchr(text, '\n');
        m_strTitle = end ? CString(text, (int)(end - text)) : CString(text);
    }
    if (context && context->m_pNewDocTemplate &&
        context->m_pNewDocTemplate->IsKindOf(RUNTIME_CLASS(CMultiDocTemplate))) {
        auto* docTemplate = static_cast<CMultiDocTemplate*>(context->m_pNewDocTemplate);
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
    int x = rect.left == CW_USEDEFAULT ? 0 : rect.left;
    int y = rect.left == CW_USEDEFAULT ? 0 : rect.top;
    int width = rect.left == CW_USEDEFAULT ? std::max<int>(client.right * 3 / 4, 200) : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? std::max<int>(client.bottom * 3 / 4, 150) : rect.bottom - rect.top;
    static unsigned serial = 0;
    m_serial = ++serial;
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
    if (style & WS_VISIBLE)
        ActivateFrame();
    return TRUE;
}

void CMDIChildWnd::OnDestroy()
{
    CMDIFrameWnd* frame = m_pMDIFrame;
    bool wasActive = frame && frame->MDIGetActive() == this;
    if (frame) {
        auto& children = frame->m_children;
        children.erase(std::remove(children.begin(), children.end(), this), children.end());
        if (wasActive)
            frame->m_pActiveChild = children.empty() ? nullptr : children.front();
    }
    m_pMDIFrame = nullptr;
    CFrameWnd::OnDestroy();
    if (!frame)
        return;
    if (wasActive) {
        if (CMDIChildWnd* next = frame->MDIGetActive()) {
            next->OnMDIActivate(TRUE, next, nullptr);
        } else {
            // The frame's own menu comes back with the last child.
            frame->MDISetMenu(frame->m_hMenuDefault,
                              frame->m_hMenuDefault ? frame->GetWindowMenuPopup(frame->m_hMenuDefault) : nullptr);
        }
    } else {
        frame->RefreshWindowMenu();
    }
    frame->OnUpdateFrameTitle(TRUE);
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    if (!m_pMDIFrame)
        return;
    ShowWindow(showCommand == -1 || showCommand == SW_SHOWNORMAL ? SW_SHOW : showCommand);
    if (showCommand == SW_SHOWMAXIMIZED)
        m_bMaximized = TRUE;
    m_pMDIFrame->MDIActivate(this);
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

void CMDIChildWnd::OnMDIActivate(BOOL activate, CWnd*, CWnd*)
{
    if (!activate || !m_pMDIFrame)
        return;
    HMENU menu = m_hMenuShared ? m_hMenuShared : m_pMDIFrame->m_hMenuDefault;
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
    CString text = addToTitle && document ? document->GetTitle() : m_strTitle;
    CString current;
    GetWindowText(current);
    if (current != text)
        SetWindowText(text);
    if (m_pMDIFrame)
        m_pMDIFrame->OnUpdateFrameTitle(TRUE);
}
