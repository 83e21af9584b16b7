// CFrameWnd: a top-level frame with a menu, accelerators, control bars
// docked around its client area and a view (or the MDI client) filling the
// rest. Commands reach the active view, its document, the frame and the
// application in that order; menu items and bars are updated through
// CCmdUI before they show.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/windows/wnd.h"

#include <vector>

class CControlBar;
class CMenu;
class CDocument;
class CView;
struct CCreateContext;

// The frame shows the document title in its caption.
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L

// Bar styles (control bars and docking).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_FLOAT_MULTI 0x0040L
#define CBRS_BORDER_3D 0x0080L
#define CBRS_HIDE_INPLACE 0x0008L
#define CBRS_SIZE_DYNAMIC 0x0004L
#define CBRS_SIZE_FIXED 0x0002L
#define CBRS_FLOATING 0x0001L
#define CBRS_GRIPPER 0x00400000L
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_ORIENT_ANY (CBRS_ORIENT_HORZ | CBRS_ORIENT_VERT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_NOALIGN 0x00000000L

// Messages of the frame machinery.
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_SETMESSAGESTRING 0x0362
#define WM_RECALCPARENT 0x0368
#define WM_SIZEPARENT 0x0361

// Window placement.
#define WPF_SETMINPOSITION 0x0001
#define WPF_RESTORETOMAXIMIZED 0x0002
struct WINDOWPLACEMENT {
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;
};
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* placement);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* placement);

// One bar's part of a saved bar state.
struct CBarStateEntry {
    int barId = 0;
    BOOL visible = FALSE;
    BOOL floating = FALSE;
    int side = 0;
    // The floating window's top-left corner on the screen; 0, 0 docked.
    int x = 0;
    int y = 0;
    bool operator==(const CBarStateEntry&) const = default;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const RECT rectDefault;

    // Creates the frame with the title, menu and accelerators of the
    // resource id (its string's first field is the title).
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    BOOL Create(LPCSTR className, LPCSTR title, DWORD style = WS_OVERLAPPEDWINDOW,
                const RECT& rect = rectDefault, CWnd* parent = nullptr, UINT menuResourceId = 0,
                DWORD exStyle = 0, CCreateContext* context = nullptr);

    CView* GetActiveView() const;
    // notify: the views get OnActivateView.
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // This frame, or the active MDI child of an MDI frame.
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int showCommand = -1);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    void SetTitle(LPCSTR title) { m_strTitle = title; }
    const CString& GetTitle() const { return m_strTitle; }

    // Lays out the bars from the edges inwards and gives the rest to the
    // view or the MDI client.
    virtual void RecalcLayout(BOOL notify = TRUE);
    // The client rectangle left after the menu bar.
    void GetLayoutRect(CRect& rect);

    // Control bars.
    void EnableDocking(DWORD dockStyle);
    DWORD GetDockingSides() const { return m_dwDockStyle; }
    // Docks the bar on the side of its alignment, or on the side given by
    // a dock bar id (AFX_IDW_DOCKBAR_TOP ...); a rectangle places it in
    // that row (ignored: bars of a side stack in docking order).
    void DockControlBar(CControlBar* bar, UINT dockBarId = 0, LPCRECT rect = nullptr);
    // Takes the bar out of the frame into a small window of its own.
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* bar, BOOL show, BOOL delay);
    // The dock bar id (AFX_IDW_DOCKBAR_TOP ...) of the side a bar dropped
    // at the screen point docks on: the point lies over the bars of a side
    // or within a short distance of the client area's edge there, on a
    // side both the frame and the bar allow; 0 when it floats there.
    UINT DockBarIdAt(CControlBar* bar, CPoint screen);
    CControlBar* GetControlBar(UINT id);
    // The bars' side, order, visibility and floating place, kept in the
    // application's profile under the name.
    void SaveBarState(LPCSTR profileName) const;
    void LoadBarState(LPCSTR profileName);
    // What SaveBarState writes: the bars that have windows, in order.
    std::vector<CBarStateEntry> GetBarState() const;
    const std::vector<CControlBar*>& GetControlBars() const { return m_listControlBars; }
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);

    // Full screen: the frame covers the screen without caption and borders
    // (a frameless window); leaving it gives back the style, place and
    // maximised state the frame had.
    void SetFullScreen(BOOL fullScreen);
    // Full screen in the program's own steps: the frame's place, style and
    // maximised state are kept and its caption and borders go, leaving the
    // frame where it is for the caller to move (BeginFullScreen); then full
    // screen counts as on (MarkFullScreen). SetFullScreen(FALSE) ends it.
    void BeginFullScreen();
    void MarkFullScreen() { m_bFullScreen = TRUE; }
    BOOL IsFullScreen() const { return m_bFullScreen; }

    // Menu items and bars asked for their state through CCmdUI.
    void OnInitMenuPopup(CMenu* popup, UINT index, BOOL sysMenu);
    void OnIdleUpdateCmdUI();
    // Shows the string of the command's id (its prompt) in the status bar.
    virtual void GetMessageString(UINT id, CString& message) const;
    void SetMessageText(LPCSTR text);
    CWnd* GetMessageBar();

    virtual void OnSetPreviewMode(BOOL preview, struct CPrintPreviewState* state);

    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // The print preview shown in the frame, which gets commands first.
    class CPreviewView* m_pPreviewView = nullptr;

    // Commands without handlers are disabled in menus unless cleared.
    BOOL m_bAutoMenuEnable = TRUE;
    HMENU m_hMenuDefault = nullptr;
    HACCEL m_hAccelTable = nullptr;
    UINT m_nIDHelp = 0;

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT create, CCreateContext* context);
    CWnd* CreateView(CCreateContext* context, UINT id = 0xE900);
    // The client area's window: the view, or the MDI client.
    virtual HWND GetClientWindow();

    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnSize(UINT type, int cx, int cy);
    void OnClose();
    void OnSetFocus(CWnd* oldWindow);
    LRESULT OnInitMenuPopupMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    LRESULT OnDropFiles(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
    void OnUpdateControlBarMenu(CCmdUI* item);
    BOOL OnBarCheck(UINT id);

    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    std::vector<CControlBar*> m_listControlBars;
    DWORD m_dwDockStyle = 0;
    BOOL m_bFullScreen = FALSE;
    BOOL m_fullScreenBegun = FALSE;
    RECT m_rectBeforeFullScreen{0, 0, 0, 0};
    DWORD m_styleBeforeFullScreen = 0;
    BOOL m_maximisedBeforeFullScreen = FALSE;
    UINT m_nIdleFlags = 0;
    bool m_inRecalc = false;

    DECLARE_MESSAGE_MAP()
};

// The frame a window belongs to: the nearest frame among its parents.
CFrameWnd* GetParentFrameOf(const CWnd* window);
