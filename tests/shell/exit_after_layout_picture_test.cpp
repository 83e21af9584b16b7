// A page layout showing a picture, then File > Exit and No to the question
// about saving it. As in the program, the application object lives in
// static storage made before main, while the decoded pictures of the
// layout's picture areas are cached in storage made on first use, which
// the exit handlers destroy before the application object: the program
// must still end with status 0 rather than abort as its memory is freed.
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "image/picture_cache.h"
#include "platform/base/paths.h"
#include "platform/framework/application_runtime.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "printing/layout/page_area.h"
#include "printing/layout/page_layout.h"
#include "shell/main_frame.h"
#include "shell/tavel_app.h"
#include "support/file_bytes.h"
#include "support/grey_bitmap.h"
#include "support/modal_expectations.h"
#include "support/test_environment.h"
#include "view/tavel_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Destroyed after the application object below: the process's test
// folder goes with it, as exit skips the test program's clean-up.
struct LayoutPictureFolder {
    std::string root;
    ~LayoutPictureFolder()
    {
        std::error_code ignored;
        if (!root.empty())
            std::filesystem::remove_all(root, ignored);
    }
};
LayoutPictureFolder g_layoutPictureFolder;

class LayoutPictureApp;
std::unique_ptr<LayoutPictureApp> g_layoutPictureApp;

// At the first idle round: New > Page Layout, a picture area showing a
// 4 x 4 picture, then File > Exit.
class LayoutPictureApp : public CTavelApp {
public:
    std::string picture;

    BOOL OnIdle(LONG count) override
    {
        if (m_started)
            return CTavelApp::OnIdle(count);
        m_started = true;
        CMainFrame* frame = GetMainFrame();
        if (!frame || !ChooseMenuCommand(frame->m_hWnd, 4307))
            std::_Exit(3);
        CTavelDoc* layout = GetActiveDocument();
        CLayoutPage* page = layout ? layout->GetPageLayout().GetPage(0) : nullptr;
        if (!page)
            std::_Exit(4);
        page->AddArea(new CPicturePageArea(WindowsPathFromNative(picture).c_str(), 0.1, 0.1, 0.9, 0.9, 0), FALSE);
        layout->SetChanged(TRUE);
        if (CTavelView* view = GetActiveView()) {
            view->RedrawWindow();
            ::UpdateWindow(view->m_hWnd);
        }
        // The area showed its picture from the cache.
        if (GetPictureCacheCount() != 1)
            std::_Exit(5);
        ChooseMenuCommand(frame->m_hWnd, 4009);
        return CTavelApp::OnIdle(count);
    }

private:
    bool m_started = false;
};

void RunProgramShowingALayoutPicture()
{
    g_layoutPictureFolder.root = TestRootFolder();
    const std::string picture = TestProgramFolder() + "/grey.bmp";
    WriteFileBytes(picture, FourByFourGreyBmp());
    // No to the question about saving; the program asks nothing else.
    int questions = 0;
    ModalRecorder answers([&questions](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::MessageBox && request.text.rfind("Save current changes", 0) == 0) {
            ++questions;
            return IDNO;
        }
        std::_Exit(6);
    });
    PlatformIsStarted();
    g_layoutPictureApp = std::make_unique<LayoutPictureApp>();
    g_layoutPictureApp->picture = picture;
    char name[] = "tavel";
    char* argv[] = {name, nullptr};
    const int result = AfxWinMain(1, argv);
    // The layout was the one design asked about.
    if (questions != 1)
        std::_Exit(7);
    // As main returns the program's result.
    std::exit(result);
}

TEST(ExitAfterLayoutPicture, ExitWithoutSavingALayoutThatShowedAPictureEndsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunProgramShowingALayoutPicture(), ::testing::ExitedWithCode(0), "");
}

} // namespace
