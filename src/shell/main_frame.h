// CMainFrame: the one MDI main window. It owns the standard toolbar, the
// document toolbars, the stitch and layer toolbars, the information bar,
// the palette and strands bars, the stitch bar and the pattern and motif
// pads; keeps one saved layout of bars per kind of design; runs a 500 ms
// timer while it has work; passes keys to the current tool; and routes
// every menu, toolbar and posted command through its command handler.
#pragma once

#include "platform/framework/mdi_frame.h"
#include "shell/frame_toolbars.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCmdUI;
class CInfoBar;
class CGarmentDialogBar;
class CPaletteBar;
class CPatternBar;
class CMotifBar;
class CStitchBar;
class CStrandsBar;
class CTavelDoc;

class CMainFrame : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The document toolbars, in the order of their creation.
    enum DocBar {
        kConvertBar,
        kFileBar,
        kEditBar,
        kDrawBar,
        kTextBar,
        kViewsBar,
        kPaletteBar,
        kToolsBar,
        kMotifBar,
        kWindowBar,
        kBorderBar,
        kObjectBar,
        kAnnotateBar,
        kPageLayoutEditBar,
        kDocBarCount
    };

    // Runs the command, then shows the garment bar the active garment as
    // the command left it (units, a garment saved or reshaped).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    void OnSetPreviewMode(BOOL preview, struct CPrintPreviewState* state) override;

    void SetCurrentToolButton(int commandId, BOOL check);
    void SuspendStitchSelection(BOOL on);
    BOOL IsPrintPreview() const { return m_previewActive; }
    void RecalcLayoutUnlessSuspended();
    void OnActiveDocumentChanged(CTavelDoc* oldDocument, CTavelDoc* newDocument);
    void UpdateObjectToolbar();
    // The toolbars that come and go with the current tool.
    void UpdateToolToolbars();
    void ShowStitchesToolbar(BOOL show);
    void RefreshToolbars();
    void RelayoutToolbars();
    BOOL ActivateDocument(CTavelDoc* document);
    // File > Browse: the design browser document, activated when open.
    void ShowDesignBrowser();
    BOOL CloseAllDocuments();

    // Toolbar layouts, one per kind of design. A save writes only a
    // layout that differs from what the profile holds.
    void SaveToolbarLayout(CTavelDoc* document);
    void LoadToolbarLayout(CTavelDoc* document);

    // Menus per design type.
    void RebuildMenus(BOOL now);
    void RemoveAllUnavailableCommands();
    void RemoveMenuItemsByText(const char* text);
    void InsertNewDesignMenu();

    // The single update handler of every command.
    void OnUpdateCommandUI(CCmdUI* item);
    // Runs the update handler over every button of every visible toolbar
    // (what the idle update does); the number of buttons asked.
    int UpdateAllToolbarStates();

    // Starts the 500 ms timer when it sleeps. It runs only while it has
    // work (TimerHasWork); what may give it work wakes it: the user's
    // input, commands, activation, a new menu, a changed design, activity
    // that holds idle work back.
    void WakeTimer();
    static constexpr UINT_PTR kTimerId = 1;
    BOOL IsTimerRunning() const { return m_timerRunning; }
    UINT GetTimerPeriod() const { return m_timerPeriod; }
    HMENU MDISetMenu(HMENU frameMenu, HMENU windowMenu) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT key, UINT repeat, UINT flags);

    CFrameToolBar& GetStandardToolBar() { return m_standardBar; }
    CDocToolBar& GetDocToolBar(DocBar bar) { return m_docBars[bar]; }
    CStitchesToolBar* GetStitchesToolBar() { return m_stitchBar.get(); }
    CLayerToolBar* GetLayerToolBar() { return m_layerBar.get(); }
    CInfoBar* GetInfoBarObject() { return m_infoBar.get(); }
    CStrandsBar* GetStrandsBar() { return m_strandsBar.get(); }
    int GetTimerTicks() const { return m_timerTicks; }
    HMENU GetOwnedMenu() const { return m_ownedMenu; }

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnSize(UINT type, int cx, int cy);
    void OnTimer(UINT_PTR id);
    void OnClose();
    void OnDestroy();
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    BOOL TimerHasWork();
    // The period the timer's work asks for, 0 for none; after a tick the
    // timer is set to it or stopped.
    UINT TimerPeriod();
    void RescheduleTimer();
    BOOL DispatchCommand(WPARAM wParam, LPARAM lParam);
    BOOL CreateDocToolBar(CFrameToolBar& bar, UINT resourceId, const char* caption, BOOL visible);
    int RunCommand(int id, LPARAM lParam);
    int RunFileCommand(int id, BOOL* handled);
    int SaveActiveDesign(BOOL saveAs, int fileType);
    int SaveAll();
    int CloseActiveDesign();
    int NewDesignCommand(int type);
    int ToggleBar(int id, BOOL* handled);
    // Zoom, position history and display switches (view_commands.cpp).
    int RunViewCommand(int id, BOOL* handled);
    CFrameToolBar* BarOfToggleCommand(int id);
    void SetStitchButtonsForType(CTavelDoc* document);

    CFrameToolBar m_standardBar;
    CDocToolBar m_docBars[kDocBarCount];
    std::unique_ptr<CStitchesToolBar> m_stitchBar;
    std::unique_ptr<CLayerToolBar> m_layerBar;
    std::unique_ptr<CInfoBar> m_infoBar;
    std::unique_ptr<CGarmentDialogBar> m_garmentBar;
    // Made while the window is created; other parts reach them through
    // GetPaletteBar, GetStrandsBar and GetStitchBar.
    std::unique_ptr<CPaletteBar> m_paletteBar;
    std::unique_ptr<CStrandsBar> m_strandsBar;
    // The bar of the design's library stitches, docked on the right.
    std::unique_ptr<CStitchBar> m_stitchLibraryBar;
    // The pattern and motif pads, docked on the right; they keep their
    // entries in the program folder when they go.
    std::unique_ptr<CPatternBar> m_patternBar;
    std::unique_ptr<CMotifBar> m_motifBar;
    BOOL m_previewActive = FALSE;
    // Whether the Stitch Widths window was up when print preview began.
    BOOL m_stitchWidthsBeforePreview = FALSE;
    HMENU m_ownedMenu = nullptr;
    int m_timerTicks = 0;
    bool m_timerRunning = false;
    UINT m_timerPeriod = 0;
    bool m_closing = false;
    int m_closeNesting = 0;
    bool m_closingAll = false;
    bool m_loadingLayout = false;
    // The layout each profile holds, as this run last saved or loaded it.
    std::map<std::string, std::vector<CBarStateEntry>> m_layoutsHeld;
    bool m_rebuildPending = false;
    bool m_stitchSelectionSuspended = false;

    DECLARE_MESSAGE_MAP()
};

// The one main frame; null before it is made.
CMainFrame* GetMainFrame();

// The profile name of a design's toolbar layout ("TS80Null", "TS80PL",
// "TS80K", "TS80Br", "TS80b").
CString GetToolbarProfileName(CTavelDoc* document);
// The same for a design of the type.
CString GetToolbarProfileNameOfType(int type);
// Running copies of the program, this one included.
int CountProgramInstances();
// Measured on the frame when it is made: the system font's character
// height and width.
int GetSystemCharHeight();
int GetSystemCharWidth();
// The main frame window's size less 8 pixels each way, kept on every
// resize: the dialogs built at run time lay themselves out in it.
int GetFrameLayoutWidth();
int GetFrameLayoutHeight();
// Posts the menu rebuild command.
void PostMenuRebuild();
BOOL FrameKeyDown(int key, int repeat, int flags);
