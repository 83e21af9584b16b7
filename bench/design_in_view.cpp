/*
 * Builds a live document and view inside an MDI frame, then feeds tool events straight to the tool
 * code. The constructor goes from application to template, frame and document, and only then sizes
 * the grid and view. The active document, view, selection and tool state are shared globals, so
 * the constructor resets them and the destructor detaches its own.
 */
#include "design_in_view.h"

#include "document/active_document.h"
#include "platform/framework/doc_template.h"
#include "platform/windows/message_queue.h"
#include "stitches/stitch_command.h"
#include "tools/area_selection.h"
#include "tools/current_tool.h"
#include "tools/tool_mouse_event.h"

namespace {

class CBenchChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CBenchChild)
};

} // namespace

IMPLEMENT_DYNCREATE(CBenchChild, CMDIChildWnd)

BenchDesignInView::BenchDesignInView(int side, int cell, bool autoRepeat)
{
    m_app.InitApplication();
    auto* docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CTavelDoc), RUNTIME_CLASS(CBenchChild),
                                              RUNTIME_CLASS(CTavelView));
    m_app.AddDocTemplate(docTemplate);
    m_frame = new CMDIFrameWnd;
    m_frame->LoadFrame(240);
    // Set before the document opens, because an MDI child is created inside the application's main
    // window.
    m_app.m_pMainWnd = m_frame;
    m_frame->ShowWindow(SW_SHOW);
    doc = static_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr));
    POSITION position = doc->GetFirstViewPosition();
    view = static_cast<CTavelView*>(doc->GetNextView(position));
    doc->AllocateGrid(side, side);
    doc->SetLastColourIndex(4);
    SetActiveDocument(doc);
    SetActiveView(view);
    view->SetCellWidth(cell);
    view->SetCellHeight(cell);
    view->SetFirstColumn(0);
    view->SetFirstRow(0);
    // The extent covers the whole design: side 100 with cell 8 gives 800 x 800 pixels.
    view->UpdateVisibleCells(side * cell, side * cell);
    GetActiveAreaSelection() = CAreaSelection();
    ResetCurrentToolState();
    ResetCurrentStitch();
    if (autoRepeat) {
        CAutoRepeatSettings& repeat = doc->GetAutoRepeatSettings();
        repeat.SetRotate(1);
        repeat.SetReflectAcross(1);
        repeat.SetCentreX(side);
        repeat.SetCentreY(side);
    }
}

BenchDesignInView::~BenchDesignInView()
{
    ResetCurrentToolState();
    SetActiveView(nullptr);
    SetActiveDocument(nullptr);
    // The frame object deletes itself once its window is destroyed, so m_frame is dead from here.
    m_frame->DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    MSG msg;
    // Discards leftover messages undispatched, so none reaches the next stage built on this
    // thread.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void BenchDesignInView::Event(int x, int y, int phase)
{
    ToolMouseEvent(x, y, phase, 0, FALSE);
    // Paints at once instead of waiting for a message loop.
    view->UpdateWindow();
}
