// Print preview: the frame shows the printed pages of a view, one or two
// at a time and at three zoom levels, under a preview bar (the
// framework's, or a dialog template of the program holding the same
// commands). The frame's bars and client window are hidden meanwhile and
// come back when the preview closes.
#pragma once

#include "platform/framework/scroll_view.h"

#include <memory>
#include <vector>

class CDialogBar;
class CFrameWnd;
class CPrintInfo;

// The framework's preview bar template, made when first needed.
#define AFX_IDD_PREVIEW_TOOLBAR 0x7801

struct CPrintPreviewState {
    UINT nIDMainPane = 0xE900;
    DWORD dwStates = 0;
    CView* pViewActiveOld = nullptr;
    BOOL (*lpfnCloseProc)(CFrameWnd* frame) = nullptr;
    // What the frame showed before: the bars that were visible.
    std::vector<HWND> hiddenWindows;
};

class CPreviewView : public CScrollView {
    DECLARE_DYNCREATE(CPreviewView)
public:
    CPreviewView();
    ~CPreviewView() override;

    // Starts the preview of the view's pages; FALSE when the view cannot
    // prepare printing.
    BOOL SetPrintView(CView* printView);
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override {}

    UINT GetCurrentPage() const;
    int GetPagesShown() const { return m_nPages; }
    int GetZoomState() const { return m_nZoom; }
    void SetCurrentPage(UINT page);
    // Ends the preview: the frame gets its bars and client back.
    void ClosePreview();
    // The scroll size of the zoom level.
    void UpdateScrollSize();

    CPrintPreviewState* m_pPreviewState = nullptr;
    CDialogBar* m_pToolBar = nullptr;
    CView* m_pPrintView = nullptr;
    CFrameWnd* m_pFrame = nullptr;

protected:
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPageChange();
    void OnZoomIn();
    void OnZoomOut();
    void OnUpdateNextPage(CCmdUI* item);
    void OnUpdatePrevPage(CCmdUI* item);
    void OnUpdateNumPageChange(CCmdUI* item);
    void OnUpdateZoomIn(CCmdUI* item);
    void OnUpdateZoomOut(CCmdUI* item);
    // The page drawn on an image of the given size in pixels.
    HBITMAP RenderPage(UINT page, int width, int height);

    std::unique_ptr<CPrintInfo> m_pPreviewInfo;
    CSize m_pageSize;   // printer pixels
    int m_nPages = 1;
    int m_nZoom = 0;
    bool m_begun = false;

    DECLARE_MESSAGE_MAP()
};

// Starts the preview of the view in its top-level frame with the bar of
// the template (AFX_IDD_PREVIEW_TOOLBAR for the framework's); the state is
// owned by the preview from then on. FALSE when it could not start.
BOOL DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewViewClass,
                    CPrintPreviewState* state);
