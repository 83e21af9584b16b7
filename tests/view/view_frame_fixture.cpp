/*
 * Runs a real main frame, MDI child, document and view for each test, so that painting and input
 * take the same route as in the program. SetUp builds the application, symbols, template and
 * frame, then calls MakeDesign, which a test may call again for another design. Show, Send and
 * Paint then act on the current view. The active document, active view and symbol set are shared
 * outside the fixture, so TearDown clears them.
 */
#include "view_frame_fixture.h"

#include "chart/cell.h"
#include "platform/base/folders.h"

IMPLEMENT_DYNCREATE(CViewTestChild, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CViewTestFrame, CMDIFrameWnd)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void ViewFrameTest::SetUp()
{
    app.InitApplication();
    symbols = std::make_unique<CSymbolSet>(CString((GetShippedDataFolder() + "/tavel.bsy").c_str()));
    SetSymbolSet(symbols.get());
    docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CTavelDoc), RUNTIME_CLASS(CViewTestChild),
                                        RUNTIME_CLASS(CTavelView));
    app.AddDocTemplate(docTemplate);
    frame = new CViewTestFrame;
    ASSERT_TRUE(frame->LoadFrame(240));
    app.m_pMainWnd = frame;
    AfxSetMainWnd(frame);
    frame->MoveWindow(0, 0, 640, 520);
    frame->ShowWindow(SW_SHOW);
    MakeDesign(20, 20);
}

void ViewFrameTest::MakeDesign(int width, int height, int type)
{
    // On a repeat call the old child frame goes first, and its view with it: pointers a test saved
    // earlier are no longer valid.
    if (doc) {
        CFrameWnd* child = view->GetParentFrame();
        child->DestroyWindow();
    }
    doc = static_cast<CTavelDoc*>(docTemplate->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    POSITION position = doc->GetFirstViewPosition();
    view = static_cast<CTavelView*>(doc->GetNextView(position));
    ASSERT_NE(view, nullptr);
    SetActiveDocument(doc);
    SetActiveView(view);
    doc->SetDesignType(type);
    doc->AllocateGrid(width, height);
    doc->SetLastColourIndex(4);
    SetPaletteColourRgb(1, 200, 0, 0);
    SetPaletteColourRgb(2, 0, 0, 200);
    doc->SetSpecialColourRGB(-6, 255, 255, 255);
    doc->SetSpecialColourRGB(-5, 192, 192, 192);
    doc->SetSpecialColourRGB(-4, 128, 128, 128);
    doc->SetSpecialColourRGB(-3, 0, 0, 0);
    // A maximised child gives the view the frame's whole client area.
    static_cast<CMDIChildWnd*>(view->GetParentFrame())->MDIMaximize();
    // A new view takes the settings the last one stored, so both are set here.
    view->SetDisplayType(1);
    view->SetFabricType(0);
}

void ViewFrameTest::TearDown()
{
    // TearDown also runs after a failed SetUp, when there may be no window.
    if (frame && IsWindow(frame->m_hWnd))
        frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
    AfxSetMainWnd(nullptr);
    SetActiveView(nullptr);
    SetActiveDocument(nullptr);
    SetSymbolSet(nullptr);
    MSG msg;
    // Leftover messages are dropped undispatched, so none reaches the next test.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

void ViewFrameTest::Show(int cell, int column, int row)
{
    // Negative origins are allowed: Show(10, -2, -3) puts cell (0, 0) at pixel (20, 30).
    ViewPosition position;
    position.cellWidth = (short)cell;
    position.cellHeight = (short)cell;
    position.firstColumn = (short)column;
    position.firstRow = (short)row;
    view->SetViewPosition(position);
}

WindowImage ViewFrameTest::Paint()
{
    view->Invalidate(TRUE);
    // Sends WM_PAINT at once instead of leaving it queued, so the capture sees the new picture.
    view->UpdateWindow();
    return CaptureWindow(view->m_hWnd);
}

CSize ViewFrameTest::Client() const
{
    CRect client;
    view->GetClientRect(&client);
    return client.Size();
}

void ViewFrameTest::Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returns after the handler has run, so results can be checked straight away.
    view->SendMessage(message, wParam, lParam);
}

void ViewFrameTest::MouseMove(int x, int y, UINT flags)
{
    Send(WM_MOUSEMOVE, flags, MAKELPARAM(x, y));
}
