// The design document in the framework as the program runs it: an
// application with an MDI main frame and a document template of CTavelDoc
// with a child frame and a view; File New, Open, Save and Save As sent as
// the menu commands, the file dialog answered by the modal hook.
#pragma once

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/base/modal_hook.h"
#include "platform/base/paths.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/file_dialog.h"
#include "platform/framework/framework_ids.h"
#include "platform/framework/mdi_frame.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/message_queue.h"
#include "shell/frame_commands.h"
#include "support/modal_expectations.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class CDocTestView : public CView {
    DECLARE_DYNCREATE(CDocTestView)
public:
    void OnDraw(CDC*) override {}
};

class CDocTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CDocTestChild)
};

class CDocTestApp : public CWinApp {
public:
    CDocTestApp() : CWinApp("DocumentTest") {}
};

class DocumentFrameworkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A folder of this test's own for the designs it saves: a file an
        // earlier test (or an earlier run of this one) saved would make
        // Save As ask to replace it.
        std::filesystem::remove_all(Folder());
        std::filesystem::create_directories(Folder());
        app.InitApplication();
        docTemplate = new CMultiDocTemplate(240, RUNTIME_CLASS(CTavelDoc), RUNTIME_CLASS(CDocTestChild),
                                            RUNTIME_CLASS(CDocTestView));
        docTemplate->SetDocString("\nDesign\nDesign\nDesign Files (*.wxs)\n.wxs\nTavel.Design\nDesign");
        app.AddDocTemplate(docTemplate);
        frame = new CMDIFrameWnd;
        ASSERT_TRUE(frame->LoadFrame(240));
        app.m_pMainWnd = frame;
        frame->ShowWindow(SW_SHOW);
        // The main frame's Save command, as the shell connects it: the
        // active document's own save.
        SetMainFrame(frame->m_hWnd, [](int command) -> int {
            CTavelDoc* document = GetActiveDocument();
            if (command != 4002 || !document)
                return 1;
            return document->DoFileSave() ? 0 : 1;
        });
    }

    void TearDown() override
    {
        SetMainFrame(nullptr, nullptr);
        if (frame && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        MSG msg;
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        std::error_code ignored;
        std::filesystem::remove_all(Folder(), ignored);
    }

    static std::string Folder() { return std::string(std::getenv("XDG_CONFIG_HOME")) + "/saved designs"; }
    static std::string WindowsPath(const std::string& name) { return WindowsPathFromNative(Folder() + "/" + name); }

    static std::vector<char> FileBytes(const std::string& name)
    {
        std::ifstream in(Folder() + "/" + name, std::ios::binary);
        return std::vector<char>(std::istreambuf_iterator<char>(in), {});
    }

    // The menu command, with the file dialog answered by choosing name
    // (nothing answered when name is empty).
    void Command(UINT id, const std::string& name = "")
    {
        ScopedModalHook dialog([&](const ModalRequest& request) -> std::optional<INT_PTR> {
            if (request.kind != ModalKind::FileDialog)
                return std::nullopt;
            auto* file = static_cast<FileDialogRequest*>(request.data);
            file->chosen = {WindowsPath(name)};
            return IDOK;
        });
        frame->SendMessage(WM_COMMAND, id, 0);
    }

    CTavelDoc* ActiveFrameDocument()
    {
        CMDIChildWnd* child = frame->MDIGetActive();
        CView* view = child ? child->GetActiveView() : nullptr;
        return view ? dynamic_cast<CTavelDoc*>(view->GetDocument()) : nullptr;
    }

    CDocTestApp app;
    CMultiDocTemplate* docTemplate = nullptr;
    CMDIFrameWnd* frame = nullptr;
};
