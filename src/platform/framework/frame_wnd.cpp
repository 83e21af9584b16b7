/*
 * Runs a frame window from creation to deletion: it makes the client view, lays out control bars
 * around it, routes commands and answers menu, drop and close messages. The list m_listControlBars
 * is shared by layout, docking, idle updates and saved bar state, and its order decides how docked
 * bars stack. Changes to docking or visibility end in RecalcLayout, which hands the room left over
 * to the client window. Commands go through the preview and active view before the frame and the
 * application. A frame deletes itself after its window is gone, so it must be allocated with new.
 */
#include "platform/framework/frame_wnd.h"

#include "platform/windows/accelerators.h"
#include "platform/framework/cmd_ui.h"
#include "platform/framework/control_bar.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/drag_drop.h"
#include "platform/framework/document.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/framework_strings.h"
#include "platform/windows/menu.h"
#include "platform/framework/print_preview.h"
#include "platform/windows/message_queue.h"
#include "platform/framework/view.h"
#include "platform/framework/internal/floating_bar.h"
#include "platform/framework/win_app.h"
#include "resources/string_table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

// Gives the class its run-time information, which the IsKindOf test in GetParentFrameOf depends
// on, and lets a frame be created from its class alone.
IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_SETFOCUS()
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopupMessage)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateMessage)
    ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_DROPFILES, OnDropFiles)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, OnBarCheck)
END_MESSAGE_MAP()

const RECT CFrameWnd::rectDefault = {CW_USEDEFAULT, CW_USEDEFAULT, 0, 0};

// Climbs the parent chain to the nearest window whose object is a CFrameWnd. The search starts at
// the parent, so a frame passed in does not find itself. Windows without a C++ object are stepped
// over.
CFrameWnd* GetParentFrameOf(const CWnd* window)
{
    if (!window || !window->m_hWnd)
        return nullptr;
    for (HWND at = ::GetParent(window->m_hWnd); IsWindow(at); at = ::GetParent(at)) {
        CWnd* object = CWnd::FromHandlePermanent(at);
        if (object && object->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            return static_cast<CFrameWnd*>(object);
    }
    return nullptr;
}

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // Bars may outlive the frame, so their back pointers are cleared. Every bar still listed has
    // to be alive here; one that is deleted earlier must first leave through RemoveControlBar.
    for (CControlBar* bar : m_listControlBars)
        bar->m_pDockSite = nullptr;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& create)
{
    // LoadFrame passes no class name, so one is registered here; CS_DBLCLKS is what makes
    // double-click messages arrive.
    if (!create.lpszClass)
        create.lpszClass = AfxRegisterWndClass(CS_DBLCLKS);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR className, LPCSTR title, DWORD style, const RECT& rect, CWnd* parent,
                       UINT menuResourceId, DWORD exStyle, CCreateContext* context)
{
    m_strTitle = title ? title : "";
    HMENU menu = nullptr;
    // A child window has an identifier in place of a menu, so no menu is loaded for one. Otherwise
    // the frame owns the loaded menu through m_hMenuDefault until PostNcDestroy.
    if (menuResourceId && !(style & WS_CHILD)) {
        menu = ::LoadMenu(nullptr, menuResourceId);
        m_hMenuDefault = menu;
    }
    // The left edge decides for the whole rectangle. With rectDefault a subtraction would start
    // from the CW_USEDEFAULT marker and give a meaningless size, so the marker is passed on for
    // width and height.
    int width = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.right - rect.left;
    int height = rect.left == CW_USEDEFAULT ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (!CreateEx(exStyle, className, title, style, rect.left, rect.top, width, height,
                  parent ? parent->m_hWnd : nullptr, (style & WS_CHILD) ? nullptr : menu, context)) {
        if (menu)
            ::DestroyMenu(menu);
        m_hMenuDefault = nullptr;
        return FALSE;
    }
    if (menu)
        ::DrawMenuBar(m_hWnd);
    return TRUE;
}

// One resource identifier selects the title string, the accelerators, the menu and the help topic.
BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString title;
    if (const char* text = FindResourceString(resourceId)) {
        // The first field of a document string is the title.
        const char* end = std::strchr(text, '\n');
        title = end ? CString(text, (int)(end - text)) : CString(text);
    }
    m_strTitle = title;
    // An accelerator table that is already set is kept.
    if (!m_hAccelTable)
        m_hAccelTable = ::LoadAccelerators(nullptr, resourceId);
    m_nIDHelp = resourceId;
    return Create(nullptr, title, style, rectDefault, parent, resourceId, 0, context);
}

// Returning -1 makes the window's creation fail. The context handed to Create arrives here as the
// creation parameter and may be null.
int CFrameWnd::OnCreate(LPCREATESTRUCT create)
{
    if (CWnd::OnCreate(create) == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(create ? create->lpCreateParams : nullptr);
    if (!OnCreateClient(create, context))
        return -1;
    // A frame's bars are not there yet; the first idle pass lays it out.
    PostMessage(WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    // Without a view class there is nothing to make, and the frame is still created successfully,
    // only without a client window.
    if (context && context->m_pNewViewClass)
        return CreateView(context, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

// Creates a view of the class named in the context, as a child filling the client area until the
// first layout. Returns null if the class is missing, is no CWnd, or the window cannot be made.
CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    CWnd* view = CreateObjectOfKind<CWnd>(context->m_pNewViewClass, RUNTIME_CLASS(CWnd));
    if (!view)
        return nullptr;
    CRect client;
    GetClientRect(&client);
    if (!view->Create(nullptr, nullptr, AFX_WS_DEFAULT_VIEW & ~WS_BORDER, client, this, id, context)) {
        // A view whose window failed deletes itself in PostNcDestroy only
        // when a window was made.
        if (!view->m_hWnd && !::IsWindow(view->m_hWnd))
            delete view;
        return nullptr;
    }
    // The first view becomes the active one directly, without the OnActivateView calls that
    // SetActiveView makes.
    if (view->IsKindOf(RUNTIME_CLASS(CView)) && !m_pViewActive)
        m_pViewActive = static_cast<CView*>(view);
    return view;
}

HWND CFrameWnd::GetClientWindow()
{
    // The client is found by its child identifier, the one OnCreateClient gives its view. The
    // result may be null, which RecalcLayout allows for.
    HWND pane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
    return pane;
}

void CFrameWnd::OnDestroy()
{
    // Bars and views go with the window; none may be left pointing here.
    m_pViewActive = nullptr;
    m_bFullScreen = FALSE;
    CWnd::OnDestroy();
}

// Last call in the life of the frame. The application's pointer to it is cleared and the message
// loop told to quit before the object deletes itself, so nothing may touch a member after this
// returns.
void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        AfxSetMainWnd(nullptr);
        PostQuitMessage(0);
    }
    if (m_hMenuDefault)
        ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    delete this;
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A minimised frame has no useful client area, so the bars and view keep their places until it
    // is restored.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

// Decides what a close request ends: the preview, the whole program, the document with its frames,
// or just this frame. Several of these paths can delete the frame, so each returns at once or
// touches nothing afterwards.
void CFrameWnd::OnClose()
{
    // Closing a frame in print preview ends the preview.
    if (m_pPreviewView) {
        // The frame itself stays open; another close request is needed to close it.
        m_pPreviewView->ClosePreview();
        return;
    }
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Closing the main window closes the program: every document is
        // asked about first, then all of them close with their frames.
        // Closing them may take this frame along, so only the handle is
        // looked at afterwards.
        if (!app->SaveAllModified())
            return;
        HWND hwnd = m_hWnd;
        // FALSE because SaveAllModified has already asked about the changes.
        app->CloseAllDocuments(FALSE);
        if (::IsWindow(hwnd))
            ::DestroyWindow(hwnd);
        return;
    }
    CDocument* document = GetActiveDocument();
    // The document can refuse, for instance while its changes are unsaved, and then nothing has
    // been closed yet.
    if (document && !document->CanCloseFrame(this))
        return;
    if (document && ::IsWindow(m_hWnd)) {
        // The last frame of a document closes the document, which takes
        // its frames along.
        int frames = 0;
        // Counts the document's views that sit in other frames. Two views in one other frame count
        // as 2, which does no harm because only zero matters: it means this is the last frame.
        POSITION position = document->GetFirstViewPosition();
        while (position) {
            CView* view = document->GetNextView(position);
            if (view && view->GetParentFrame() != this)
                ++frames;
        }
        if (frames == 0) {
            document->OnCloseDocument();
            return;
        }
        document->PreCloseFrame(this);
    }
    if (::IsWindow(m_hWnd))
        DestroyWindow();
}

void CFrameWnd::OnSetFocus(CWnd* oldWindow)
{
    // The frame has no use for keys itself, so focus goes on to the active view, provided that its
    // window exists.
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        CWnd::OnSetFocus(oldWindow);
}

CView* CFrameWnd::GetActiveView() const
{
    return m_pViewActive;
}

// Switches the active view; choosing the current one again does nothing. Either view may be null.
void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* previous = m_pViewActive;
    if (view == previous)
        return;
    // Set before the notifications, so that a handler asking GetActiveView already gets the new
    // view. The old view is told first, then the new one.
    m_pViewActive = view;
    if (notify && previous)
        previous->OnActivateView(FALSE, view, previous);
    if (notify && view)
        view->OnActivateView(TRUE, view, previous);
}

CDocument* CFrameWnd::GetActiveDocument()
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    // -1 leaves the choice to the frame: a minimised one is restored, any other is shown as it is.
    if (showCommand == -1)
        showCommand = IsIconic() ? SW_RESTORE : SW_SHOW;
    ShowWindow(showCommand);
    RecalcLayout();
}

// Composes the caption for frames with the FWS_ADDTOTITLE style. With the frame title "Editor" and
// a document "Plan" the result is "Editor - Plan"; without a frame title it is "Plan", and without
// a document title it is "Editor".
void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    if (!m_hWnd || !(GetStyle() & FWS_ADDTOTITLE))
        return;
    CDocument* document = GetActiveDocument();
    CString text = m_strTitle;
    if (addToTitle && document && !document->GetTitle().IsEmpty())
        text = m_strTitle.IsEmpty() ? document->GetTitle() : m_strTitle + " - " + document->GetTitle();
    CString current;
    GetWindowText(current);
    // Setting the text only when it differs spares the caption needless repainting.
    if (current != text)
        SetWindowText(text);
}

// The menu bar takes its height from the top of the client area, so the room for bars and view
// begins below it.
void CFrameWnd::GetLayoutRect(CRect& rect)
{
    GetClientRect(&rect);
    rect.top += ::LayoutMenuBar(m_hWnd);
}

// Places the docked bars one after another, each cutting its strip from the remaining rectangle,
// and gives the rest to the client window and the preview.
void CFrameWnd::RecalcLayout(BOOL)
{
    // Moving windows sends size messages that can lead back here through OnSize; the flag stops
    // that recursion and has to be cleared on the way out.
    if (!m_hWnd || m_inRecalc)
        return;
    m_inRecalc = true;
    CRect rest;
    GetLayoutRect(rest);
    // Bars that do not dock (the status bar) stay outermost; the others
    // take their sides in the order they were docked: top and bottom bars
    // across the width, then left and right bars in what is left.
    std::vector<CControlBar*> bars = m_listControlBars;
    // A stable partition is needed because the docking order within each group must survive.
    std::stable_partition(bars.begin(), bars.end(), [](CControlBar* bar) { return bar->GetEnabledDocking() == 0; });
    for (int pass = 0; pass < 2; ++pass) {
        for (CControlBar* bar : bars) {
            // Hidden and floating bars take no room.
            if (!bar->m_hWnd || bar->IsFloating() || !(bar->GetStyle() & WS_VISIBLE))
                continue;
            DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
            // A bar without any side counts as horizontal and ends up at the top.
            bool horizontal = (align & CBRS_ORIENT_HORZ) != 0 || align == 0;
            if ((pass == 0) != horizontal)
                continue;
            // A dynamic bar is told how much length is left and may wrap to fit it; the others
            // give a fixed size.
            CSize size = (bar->GetBarStyle() & CBRS_SIZE_DYNAMIC)
                             ? bar->CalcDynamicLayout(horizontal ? rest.Width() : rest.Height(),
                                                      horizontal ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK)
                             : bar->CalcFixedLayout(TRUE, horizontal);
            // As an example, take 800 by 600 with a status bar 20 high, a toolbar 30 high and a
            // left bar 50 wide. The bottom becomes 580, the top 30 and the left 50, so the client
            // gets 750 by 550 at (50, 30).
            CRect place;
            if (align & CBRS_ALIGN_BOTTOM) {
                place = CRect(rest.left, rest.bottom - size.cy, rest.right, rest.bottom);
                rest.bottom -= size.cy;
            } else if (align & CBRS_ALIGN_LEFT) {
                place = CRect(rest.left, rest.top, rest.left + size.cx, rest.bottom);
                rest.left += size.cx;
            } else if (align & CBRS_ALIGN_RIGHT) {
                place = CRect(rest.right - size.cx, rest.top, rest.right, rest.bottom);
                rest.right -= size.cx;
            } else {
                place = CRect(rest.left, rest.top, rest.right, rest.top + size.cy);
                rest.top += size.cy;
            }
            bar->MoveWindow(&place, TRUE);
        }
    }
    // Bars larger than the frame would turn the rest inside out; it is held at zero size instead.
    if (rest.bottom < rest.top)
        rest.bottom = rest.top;
    if (rest.right < rest.left)
        rest.right = rest.left;
    if (HWND client = GetClientWindow())
        ::MoveWindow(client, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
    // A print preview stands in for the client while it is shown; laid out
    // over the whole frame it would cover its own bar.
    if (m_pPreviewView && m_pPreviewView->m_hWnd)
        ::MoveWindow(m_pPreviewView->m_hWnd, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
    m_inRecalc = false;
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    // These sides are what DockControlBar later compares with the sides a bar allows.
    m_dwDockStyle = dockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    // A bar is listed once at most, otherwise the layout would reserve its strip twice.
    if (bar && std::find(m_listControlBars.begin(), m_listControlBars.end(), bar) == m_listControlBars.end())
        m_listControlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_listControlBars.erase(std::remove(m_listControlBars.begin(), m_listControlBars.end(), bar),
                            m_listControlBars.end());
}

// Docks a bar at the side named by the dock bar identifier, or at a side chosen from the styles
// for any other identifier. A floating bar is brought back into the frame first.
void CFrameWnd::DockControlBar(CControlBar* bar, UINT dockBarId, LPCRECT)
{
    if (!bar || !bar->m_hWnd)
        return;
    DWORD side = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    switch (dockBarId) {
    case AFX_IDW_DOCKBAR_TOP: side = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: side = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: side = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: side = CBRS_ALIGN_RIGHT; break;
    default:
        // The first side both the bar and the frame allow.
        if (!(side & m_dwDockStyle & bar->GetEnabledDocking())) {
            DWORD allowed = m_dwDockStyle & bar->GetEnabledDocking();
            for (DWORD candidate : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT}) {
                if (allowed & candidate) {
                    side = candidate;
                    break;
                }
            }
        } else {
            // Negation in two's complement leaves just the lowest set bit, as 6 & -6 gives 2, so a
            // bar naming several sides ends at one.
            side &= -side; // the lowest side bit the bar names
        }
        break;
    }
    if (bar->IsFloating()) {
        // The handle is kept aside and the bar moved back to the frame before the floating window
        // is destroyed, because destroying a window destroys its children too.
        HWND floating = bar->m_floating;
        bar->m_floating = nullptr;
        ::SetParent(bar->m_hWnd, m_hWnd);
        ::DestroyWindow(floating);
    }
    // The old side and the floating mark are cleared together, leaving exactly one placement in
    // the style.
    bar->m_dwStyle = (bar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | side;
    bar->m_lastDockedSide = side;
    bar->m_pDockSite = this;
    // Docking moves the bar to the end of its side.
    RemoveControlBar(bar);
    AddControlBar(bar);
    RecalcLayout();
}

// Puts a bar into a small window of its own at the given screen point, or moves that window if the
// bar already floats. The bar's position in the list is not changed.
void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
    if (!bar || !bar->m_hWnd)
        return;
    if (!bar->IsFloating()) {
        bool horizontal = (style & CBRS_ORIENT_HORZ) != 0;
        HWND floating = CreateFloatingBarWindow(m_hWnd, bar, point, SIZE{0, 0});
        // Nothing about the bar has been altered yet, so it simply stays where it was.
        if (!floating)
            return;
        ::SetParent(bar->m_hWnd, floating);
        bar->m_floating = floating;
        bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (style & CBRS_ALIGN_ANY) | CBRS_FLOATING;
        // Measured once floating: floating bars have no gripper.
        CSize size = bar->CalcFixedLayout(FALSE, horizontal);
        ::MoveWindow(floating, point.x, point.y, size.cx, size.cy + FloatingBarCaptionHeight(), FALSE);
        // The bar sits below the caption. A bar of 200 by 30 under a caption 16 high needs a
        // window of 200 by 46 and starts at y = 16.
        bar->MoveWindow(0, FloatingBarCaptionHeight(), size.cx, size.cy);
        if (bar->GetStyle() & WS_VISIBLE)
            ::ShowWindow(floating, SW_SHOWNA);
    } else {
        // Only the position changes; the floating window keeps its size.
        RECT rect;
        ::GetWindowRect(bar->m_floating, &rect);
        ::MoveWindow(bar->m_floating, point.x, point.y, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    }
    bar->m_dwStyle = (bar->m_dwStyle & ~CBRS_ALIGN_ANY) | (style & CBRS_ALIGN_ANY) | CBRS_FLOATING;
    bar->m_pDockSite = this;
    // The strip the bar occupied while docked is free now and goes back to the client.
    RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show, BOOL)
{
    if (!bar || !bar->m_hWnd)
        return;
    // A floating bar has two windows, its own and the one around it, and both must change together
    // or an empty window would remain.
    bar->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    if (bar->IsFloating())
        ::ShowWindow(bar->m_floating, show ? SW_SHOWNA : SW_HIDE);
    RecalcLayout();
}

CControlBar* CFrameWnd::GetControlBar(UINT id)
{
    for (CControlBar* bar : m_listControlBars) {
        // Bars whose window does not exist are passed over, so callers may use the window of the
        // bar they get.
        if (bar->m_hWnd && (UINT)bar->GetDlgCtrlID() == id)
            return bar;
    }
    return nullptr;
}

// Takes a snapshot of the listed bars that have windows, in list order, which LoadBarState relies
// on to restore the stacking. The position is filled in for floating bars only.
std::vector<CBarStateEntry> CFrameWnd::GetBarState() const
{
    std::vector<CBarStateEntry> state;
    for (CControlBar* bar : m_listControlBars) {
        if (!bar->m_hWnd)
            continue;
        CBarStateEntry entry;
        entry.barId = bar->GetDlgCtrlID();
        entry.visible = (bar->GetStyle() & WS_VISIBLE) ? TRUE : FALSE;
        entry.floating = bar->IsFloating() ? TRUE : FALSE;
        entry.side = (int)(bar->GetBarStyle() & CBRS_ALIGN_ANY);
        if (bar->IsFloating()) {
            RECT rect{0, 0, 0, 0};
            ::GetWindowRect(bar->m_floating, &rect);
            entry.x = rect.left;
            entry.y = rect.top;
        }
        state.push_back(entry);
    }
    return state;
}

// Writes one profile section per bar and a summary with their number. For the name "Main" and two
// bars these are "Main-Bar0", "Main-Bar1" and "Main-Summary" with Bars = 2. Names and keys must
// match those in LoadBarState.
void CFrameWnd::SaveBarState(LPCSTR profileName) const
{
    CWinApp* app = AfxGetApp();
    if (!app || !profileName)
        return;
    int index = 0;
    for (const CBarStateEntry& entry : GetBarState()) {
        char section[300];
        std::snprintf(section, sizeof section, "%s-Bar%d", profileName, index++);
        app->WriteProfileInt(section, "BarID", entry.barId);
        app->WriteProfileInt(section, "Visible", entry.visible ? 1 : 0);
        app->WriteProfileInt(section, "Floating", entry.floating ? 1 : 0);
        app->WriteProfileInt(section, "Side", entry.side);
        app->WriteProfileInt(section, "X", entry.x);
        app->WriteProfileInt(section, "Y", entry.y);
    }
    char summary[300];
    std::snprintf(summary, sizeof summary, "%s-Summary", profileName);
    app->WriteProfileInt(summary, "Bars", index);
}

// Restores what SaveBarState wrote. The bars must already have been created and listed, since they
// are looked up by identifier. With no saved summary the count is zero and the bars stay as they
// are.
void CFrameWnd::LoadBarState(LPCSTR profileName)
{
    CWinApp* app = AfxGetApp();
    if (!app || !profileName)
        return;
    char summary[300];
    std::snprintf(summary, sizeof summary, "%s-Summary", profileName);
    int count = app->GetProfileInt(summary, "Bars", 0);
    // The bars come back in their saved order, so that each side stacks as
    // it did.
    std::vector<CControlBar*> order;
    // The upper limit keeps a damaged count in the profile from causing an endless stretch of
    // lookups.
    for (int index = 0; index < count && index < 1000; ++index) {
        char section[300];
        std::snprintf(section, sizeof section, "%s-Bar%d", profileName, index);
        CControlBar* bar = GetControlBar((UINT)app->GetProfileInt(section, "BarID", 0));
        // Identifiers that match no present bar are skipped, and so are repeats, which would move
        // a bar again and upset the order.
        if (!bar || std::find(order.begin(), order.end(), bar) != order.end())
            continue;
        order.push_back(bar);
        // A missing entry falls back to the bar's present side; the mask drops stray bits from the
        // profile.
        DWORD side = (DWORD)app->GetProfileInt(section, "Side", (int)(bar->GetBarStyle() & CBRS_ALIGN_ANY)) &
                     CBRS_ALIGN_ANY;
        if (app->GetProfileInt(section, "Floating", 0)) {
            FloatControlBar(bar, CPoint(app->GetProfileInt(section, "X", 0), app->GetProfileInt(section, "Y", 0)),
                            side ? side : CBRS_ALIGN_TOP);
        } else {
            UINT dock = side & CBRS_ALIGN_BOTTOM ? AFX_IDW_DOCKBAR_BOTTOM
                        : side & CBRS_ALIGN_LEFT ? AFX_IDW_DOCKBAR_LEFT
                        : side & CBRS_ALIGN_RIGHT ? AFX_IDW_DOCKBAR_RIGHT
                                                  : AFX_IDW_DOCKBAR_TOP;
            // DockControlBar moves each bar to the end of the list, so docking in saved order
            // rebuilds that order.
            DockControlBar(bar, dock);
        }
        // Visibility comes last because floating a bar shows its window according to the bar's
        // present style.
        ShowControlBar(bar, app->GetProfileInt(section, "Visible", 1) != 0, FALSE);
    }
    RecalcLayout();
}

// Brings the items of a popup up to date just before it opens, asking the command route about each
// one. The system menu is left alone.
void CFrameWnd::OnInitMenuPopup(CMenu* popup, UINT, BOOL sysMenu)
{
    if (sysMenu || !popup)
        return;
    CCmdUI state;
    state.m_pMenu = popup;
    state.m_nIndexMax = (UINT)popup->GetMenuItemCount();
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        state.m_nID = popup->GetMenuItemID((int)state.m_nIndex);
        if (state.m_nID == 0 || state.m_nID == (UINT)-1)
            continue; // separators and popups
        state.m_pSubMenu = nullptr;
        // The framework's own window list is left enabled.
        BOOL autoDisable = m_bAutoMenuEnable && state.m_nID < 0xF000;
        state.DoUpdate(this, autoDisable);
        // An update handler may have removed items.
        UINT count = (UINT)popup->GetMenuItemCount();
        if (count < state.m_nIndexMax) {
            // Steps back by the number removed so that the item that moved up is not missed: at
            // index 2 with one removed it becomes 1, and the loop goes on to 2. At index 0 the
            // unsigned value wraps round and the increment brings it back to 0.
            state.m_nIndex -= (state.m_nIndexMax - count);
            state.m_nIndexMax = count;
        }
    }
}

LRESULT CFrameWnd::OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam)
{
    // The low word of lParam is the popup's position and the high word tells whether it is the
    // system menu.
    OnInitMenuPopup(CMenu::FromHandle((HMENU)wParam), LOWORD(lParam), HIWORD(lParam));
    return 0;
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (CControlBar* bar : m_listControlBars) {
        // Hidden bars are skipped, which saves work at every idle pass; they are updated once they
        // are visible again.
        if (bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE))
            bar->OnUpdateCmdUI(this, TRUE);
    }
}

LRESULT CFrameWnd::OnIdleUpdateMessage(WPARAM, LPARAM)
{
    OnIdleUpdateCmdUI();
    // This is the first layout for a new frame, through the message OnCreate posts, and it also
    // picks up bars that changed since.
    if (!m_inRecalc && !m_listControlBars.empty())
        RecalcLayout();
    return 0;
}

// Gives the prompt for a command, so "Opens a file\nOpen" yields "Opens a file". A command without
// a string leaves the message empty.
void CFrameWnd::GetMessageString(UINT id, CString& message) const
{
    message.Empty();
    if (const char* text = FindCommandString(id)) {
        // The prompt is the part before the tool tip.
        const char* end = std::strchr(text, '\n');
        message = end ? CString(text, (int)(end - text)) : CString(text);
    }
}

CWnd* CFrameWnd::GetMessageBar()
{
    return GetControlBar(AFX_IDW_STATUS_BAR);
}

void CFrameWnd::SetMessageText(LPCSTR text)
{
    if (CWnd* bar = GetMessageBar())
        bar->SetWindowText(text);
}

// Text in lParam wins over a command identifier in wParam.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam)
{
    CString message;
    if (lParam)
        message = reinterpret_cast<LPCSTR>(lParam);
    else if (wParam)
        GetMessageString((UINT)wParam, message);
    // Only a request with neither text nor identifier shows the idle text; a command without a
    // prompt clears the status bar instead.
    if (message.IsEmpty() && wParam == 0 && !lParam)
        message = "Ready";
    SetMessageText(message);
    return 0;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM)
{
    // When a menu closes, the low word is zero, which brings back the idle text.
    return OnSetMessageString(LOWORD(wParam), 0);
}

LRESULT CFrameWnd::OnDropFiles(WPARAM wParam, LPARAM)
{
    // Files dropped on the frame open as documents.
    auto drop = reinterpret_cast<HDROP>(wParam);
    // The index 0xFFFFFFFF asks for the number of files instead of a name.
    UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
    std::vector<std::string> paths;
    for (UINT i = 0; i < count; ++i) {
        // The first call gives the length without the terminator, so one more is reserved. The
        // second call's result then trims it: a path of 12 characters uses a buffer of 13 and ends
        // at 12.
        std::string path(::DragQueryFile(drop, i, nullptr, 0) + 1, '\0');
        path.resize(::DragQueryFile(drop, i, path.data(), (UINT)path.size()));
        paths.push_back(path);
    }
    ::DragFinish(drop);
    // By now the paths are copies, so opening the documents does not depend on the drop handle,
    // which has been released.
    if (CWinApp* app = AfxGetApp()) {
        for (const std::string& path : paths)
            app->OpenDocumentFile(path.c_str());
    }
    return 0;
}

void CFrameWnd::OnSetPreviewMode(BOOL, CPrintPreviewState*)
{
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* item)
{
    CControlBar* bar = GetControlBar(item->m_nID);
    if (!bar) {
        // The identifier belongs to no bar of this frame, so other handlers get their chance.
        item->ContinueRouting();
        return;
    }
    item->SetCheck((bar->GetStyle() & WS_VISIBLE) != 0);
}

// Toggles the bar with the command's identifier. FALSE means no such bar exists here and lets the
// command travel on.
BOOL CFrameWnd::OnBarCheck(UINT id)
{
    CControlBar* bar = GetControlBar(id);
    if (!bar)
        return FALSE;
    ShowControlBar(bar, (bar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CWnd::OnCommand(wParam, lParam);
}

// Offers a command to each possible handler in turn and stops at the first that takes it. The
// active view stays in the route behind a preview, so commands the preview does not handle still
// reach it.
BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo)
{
    // The print preview, the active view (and through it its document),
    // then the frame, then the application.
    if (m_pPreviewView && static_cast<CView*>(m_pPreviewView)->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    // The base class looks through the frame's own message map.
    if (CWnd::OnCmdMsg(id, code, extra, handlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, extra, handlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    // A nonzero result means the key became a command and must not be dispatched as well; other
    // messages pass through with FALSE.
    if (msg && m_hAccelTable && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN || msg->message == WM_CHAR))
        return ::TranslateAccelerator(m_hWnd, m_hAccelTable, msg) != 0;
    return FALSE;
}

BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement)
{
    if (!IsWindow(hwnd) || !placement)
        return FALSE;
    placement->length = sizeof(WINDOWPLACEMENT);
    placement->flags = 0;
    // The minimised state is tested first, so it wins if a window reports both.
    placement->showCmd = IsIconic(hwnd) ? SW_SHOWMINIMIZED : IsZoomed(hwnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    placement->ptMinPosition = POINT{-1, -1};
    placement->ptMaxPosition = POINT{-1, -1};
    ::GetWindowRect(hwnd, &placement->rcNormalPosition);
    return TRUE;
}

// Applies the rectangle and show state of a placement record; its flags and its minimised and
// maximised points are not used.
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement)
{
    if (!IsWindow(hwnd) || !placement)
        return FALSE;
    const RECT& rect = placement->rcNormalPosition;
    // An empty or inverted rectangle, such as that of a zeroed record, leaves the window where it
    // is and only the show state is applied.
    if (rect.right > rect.left && rect.bottom > rect.top)
        ::MoveWindow(hwnd, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    ::ShowWindow(hwnd, (int)placement->showCmd);
    return TRUE;
}
