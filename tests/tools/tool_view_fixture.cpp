/*
 * Gives each tool test a live document and view in a frame window, and logs the undo steps the
 * tools request. SetUp opens the document, resets the shared tool state, then swaps in the logging
 * recorder; TearDown puts the former recorder back and closes the window.
 */
#include "tool_view_fixture.h"

#include "chart/cell.h"
#include "stitches/stitch_codes.h"
#include "tools/tool_points.h"
#include "tools/tool_rect_ops.h"

IMPLEMENT_DYNCREATE(CToolTestChild, CMDIChildWnd)

std::vector<UndoRecord>& UndoRecords()
{
    // One list serves all tests in the process, so SetUp must empty it.
    static std::vector<UndoRecord> records;
    return records;
}

void RecordUndoForTest(const char* name, BOOL force)
{
    UndoRecords().push_back({name, force});
}

void ToolViewTest::SetUp()
{
    app.InitApplication();
    docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CTavelDoc), RUNTIME_CLASS(CToolTestChild),
                                        RUNTIME_CLASS(CTavelView));
    app.AddDocTemplate(docTemplate);
    frame = new CMDIFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(240));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    doc = static_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    POSITION position = doc->GetFirstViewPosition();
    view = static_cast<CTavelView*>(doc->GetNextView(position));
    ASSERT_NE(view, nullptr);

    doc->AllocateGrid(40, 30);
    doc->SetLastColourIndex(4);
    SetActiveDocument(doc);
    SetActiveView(view);
    view->SetCellWidth(kCell);
    view->SetCellHeight(kCell);
    view->SetFirstColumn(0);
    view->SetFirstRow(0);
    // The visible area is 800 x 600 pixels, exactly the 40 x 30 grid.
    view->UpdateVisibleCells(40 * kCell, 30 * kCell);

    GetActiveAreaSelection() = CAreaSelection();
    ResetCurrentToolState();
    ResetCurrentStitch();
    ResetCurrentColours();
    SetCurrentThreadColour(1);
    SetSprayBrushSize(1);
    ResetCopyOffset();
    ClearToolPoints();
    UndoRecords().clear();
    previousRecorder = SetUndoStepRecorder(RecordUndoForTest);
    SelectStitchCommand(4233, TRUE);
}

void ToolViewTest::TearDown()
{
    // Restored first, so the resets below cannot add to the log.
    SetUndoStepRecorder(previousRecorder);
    GetActiveAreaSelection() = CAreaSelection();
    ResetCurrentToolState();
    ResetCurrentStitch();
    // The globals let go of the view and document before the window is destroyed.
    SetActiveView(nullptr);
    SetActiveDocument(nullptr);
    // A failed assertion in SetUp still leads here, perhaps with no frame.
    if (frame && IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    MSG msg;
    // Leftover messages are dropped undispatched, so none reaches the next test.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

std::vector<CPoint> ToolViewTest::StitchedCells()
{
    // Rows form the outer loop because tests compare the order too; a cell with one painted
    // quarter counts.
    std::vector<CPoint> out;
    for (int y = 0; y < doc->GetHeight(); y++)
        for (int x = 0; x < doc->GetWidth(); x++)
            if (doc->GetCellAt(x, y)->IsNotAll(0))
                out.emplace_back(x, y);
    return out;
}
