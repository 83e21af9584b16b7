// CView: the window that shows a document inside a frame. It draws through
// OnDraw on the screen, the printer and the print preview, takes the
// commands its frame routes to it before its document, and follows the
// active view of its frame.
#pragma once

#include "platform/windows/wnd.h"

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;
struct CCreateContext;

// The style of views made by frames.
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView();
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view lives in (a child frame in an MDI program).
    CFrameWnd* GetParentFrame() const;

    BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                void* context = nullptr) override;

    virtual void OnInitialUpdate();
    // hint 0: the whole view is out of date (invalidated).
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView);
    virtual void OnActivateFrame(UINT state, CFrameWnd* frame);
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    virtual void OnDraw(CDC* dc) = 0;
    virtual BOOL IsSelected(const CObject* object) const;

    // Printing: the framework calls these for a print job or a preview.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // Asks for the printer (the print dialog, or the default printer for a
    // preview or a direct print) and makes its context: FALSE when the
    // user cancelled or there is no printer.
    BOOL DoPreparePrinting(CPrintInfo* info);
    // Shows the print preview of this view (print_preview.h).
    BOOL DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewViewClass,
                        struct CPrintPreviewState* state);

    // The view first, then its document.
    BOOL OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& create) override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    int OnCreate(LPCREATESTRUCT create);
    void OnDestroy();
    void OnPaint();
    void PostNcDestroy() override;
    // The print job: OnPreparePrinting, OnBeginPrinting, then for each page
    // OnPrepareDC and OnPrint, and OnEndPrinting.
    void OnFilePrint();
    void OnFilePrintDirect();
    void RunPrintJob(BOOL direct);

    CDocument* m_pDocument = nullptr;

    friend class CDocument;
    DECLARE_MESSAGE_MAP()
};
