// A running program's surroundings for document tests: the application
// object with the design document template (document, MDI child frame,
// design view) and a main frame, so that File New makes designs with
// windows as in the program.
#pragma once

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_queue.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <vector>

class DesignWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app.InitApplication();
        m_template = new CMultiDocTemplate(240, RUNTIME_CLASS(CTavelDoc), RUNTIME_CLASS(CMDIChildWnd),
                                           RUNTIME_CLASS(CTavelView));
        m_app.AddDocTemplate(m_template);
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->LoadFrame(240));
        m_app.m_pMainWnd = m_frame;
    }
    void TearDown() override
    {
        m_template->CloseAllDocuments(TRUE);
        SetActiveDocument(nullptr);
        SetActiveView(nullptr);
        if (IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    std::vector<CTavelDoc*> Documents()
    {
        std::vector<CTavelDoc*> documents;
        POSITION position = m_template->GetFirstDocPosition();
        while (position)
            documents.push_back(static_cast<CTavelDoc*>(m_template->GetNextDoc(position)));
        return documents;
    }

    CWinApp m_app{"DocumentTest"};
    CMultiDocTemplate* m_template = nullptr;
    CMDIFrameWnd* m_frame = nullptr;
};
