// MDI frames: the main frame holds an MDI client window in its client
// area, and the document windows (child frames) live inside it. One child
// is active; its view and document get the commands first, and its menu
// is the frame's menu while it is active. The Window menu lists the
// children.
#pragma once

#include "platform/framework/frame_wnd.h"

#include <vector>

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();

    HWND m_hWndMDIClient = nullptr;

    virtual BOOL CreateClient(LPCREATESTRUCT create, CMenu* windowMenu);
    CMDIChildWnd* MDIGetActive(BOOL* maximized = nullptr) const;
    void MDIActivate(CWnd* child);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* child);
    void MDIRestore(CWnd* child);
    // The child shrinks to its caption at the bottom of the client.
    void MDIMinimize(CWnd* child);
    void MDICascade();
    void MDITile(int how = 0);
    // Installs the menu (and lists the children in the window menu); the
    // previous menu is answered.
    virtual HMENU MDISetMenu(HMENU frameMenu, HMENU windowMenu);
    // The popup of the menu that holds the MDI window commands.
    virtual HMENU GetWindowMenuPopup(HMENU menuBar);
    // The children, the active one first.
    const std::vector<CMDIChildWnd*>& GetChildren() const { return m_children; }
    // Places the children in the client: maximised ones fill it.
    void LayoutChildren();

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void RecalcLayout(BOOL notify = TRUE) override;
    // The window keys of the children come before the accelerators:
    // Ctrl+F4 closes the active child, Ctrl+F6 and Ctrl+Tab move to the
    // next (with Shift, the previous), Alt+- opens its system menu.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT create, CCreateContext* context) override;
    HWND GetClientWindow() override;
    void RefreshWindowMenu();
    // The menu bar shows the buttons of the active child while it is
    // maximised.
    void OnChildStateChanged();
    // The children in creation order.
    std::vector<CMDIChildWnd*> ChildrenInCreationOrder() const;
    void OnWindowCascade();
    void OnWindowTileHorz();
    void OnWindowTileVert();
    void OnWindowArrange();

    std::vector<CMDIChildWnd*> m_children;
    CMDIChildWnd* m_pActiveChild = nullptr;
    HMENU m_hWindowMenu = nullptr;

    friend class CMDIChildWnd;
    friend class MdiClientWindow;
    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT resourceId, DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* parent = nullptr, CCreateContext* context = nullptr) override;
    virtual BOOL Create(LPCSTR className, LPCSTR title,
                        DWORD style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CMDIFrameWnd* parent = nullptr, CCreateContext* context = nullptr);

    CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
    void MDIActivate();
    void MDIDestroy();
    void MDIMaximize();
    void MDIRestore();
    BOOL IsMaximized() const { return m_bMaximized; }
    BOOL IsMinimized() const { return m_bMinimized; }
    void ActivateFrame(int showCommand = -1) override;
    void OnUpdateFrameTitle(BOOL addToTitle) override;
    // A click anywhere in a child that is not active activates it first.
    BOOL PreTranslateMessage(MSG* msg) override;
    virtual void OnMDIActivate(BOOL activate, CWnd* activated, CWnd* deactivated);

    HMENU m_hMenuShared = nullptr;

    // Shows the system menu (Restore, Move, Size, Minimize, Maximize,
    // Close, Next) below the top left corner of the window, or of the menu
    // bar when maximised, and carries out the command chosen.
    void TrackSystemMenu();

protected:
    void OnDestroy();
    // SC_CLOSE, SC_MAXIMIZE, SC_RESTORE, SC_MINIMIZE, SC_NEXTWINDOW,
    // SC_PREVWINDOW and the system menu (SC_KEYMENU, SC_MOUSEMENU).
    LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
    BOOL PreCreateWindow(CREATESTRUCT& create) override;

    CMDIFrameWnd* m_pMDIFrame = nullptr;
    // Creation order, which the window menu lists.
    unsigned m_serial = 0;
    BOOL m_bMaximized = FALSE;
    BOOL m_bMinimized = FALSE;
    // The place before maximising or minimising, in the client's
    // coordinates; empty while the child has not left it.
    RECT m_restored{0, 0, 0, 0};

    friend class CMDIFrameWnd;
    DECLARE_MESSAGE_MAP()
};
