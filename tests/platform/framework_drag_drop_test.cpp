// Drag and drop: data dragged between windows of the program through the
// modal hook, drop targets choosing effects, and files dropped on a frame.
#include "platform/framework/clipboard.h"
#include "platform/framework/doc_template.h"
#include "platform/framework/document.h"
#include "platform/framework/drag_drop.h"
#include "platform/framework/frame_wnd.h"
#include "platform/base/modal_hook.h"
#include "platform/framework/view.h"
#include "platform/framework/win_app.h"
#include "platform/windows/window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The tests run whole drags without a mouse. DropAt makes a modal hook that names the window and
// point of the drop, DoDragDrop consults it, and the registered CSwatchTarget logs the calls it
// gets and keeps the bytes dropped on it. Dropped files take another path: DropFilesOnWindow looks
// for a frame that accepts files, and its paths end in OpenDocumentFile of the application.
const UINT kFormat = RegisterClipboardFormat("Tavel drag test");

class CSwatchTarget : public COleDropTarget {
public:
    // What OnDragOver answers when the format is present. It may hold several effects at once, or
    // none to refuse the drag.
    DROPEFFECT m_answer = DROPEFFECT_MOVE;
    std::vector<std::string> m_calls;
    std::vector<BYTE> m_received;
    CPoint m_at;

    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD, CPoint) override
    {
        m_calls.push_back("over");
        return data->IsDataAvailable(kFormat) ? m_answer : DROPEFFECT_NONE;
    }
    void OnDragLeave(CWnd*) override { m_calls.push_back("leave"); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        // Any effect other than exactly a move is logged as a copy.
        m_calls.push_back(effect == DROPEFFECT_MOVE ? "drop move" : "drop copy");
        m_received = data->GetBytes(kFormat);
        m_at = point;
        return TRUE;
    }
};

// The child needs the parent's handle, so the parent is created first; members are destroyed in
// reverse order, the swatch before its parent.
struct Windows {
    CWnd parent;
    CWnd swatch;
    Windows()
    {
        parent.CreateEx(0, AfxRegisterWndClass(0), "Drag", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), nullptr, 0);
        // The child is 50 by 50, so the drop point 7, 8 lies inside it, while 200, 100 in the
        // parent is well clear of it.
        swatch.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 60), &parent, 5);
    }
};

// The target and point are captured by value, so the returned hook does not depend on the
// arguments living on.
ModalHook DropAt(HWND target, POINT point)
{
    return [target, point](const ModalRequest& request) -> std::optional<INT_PTR> {
        // Requests of any other kind are left unanswered, so the hook speaks for drags only.
        if (request.kind != ModalKind::DragDrop)
            return std::nullopt;
        auto* drag = static_cast<DragDropRequest*>(request.data);
        drag->target = target;
        drag->point = point;
        // Returns everything the source allows, leaving the choice of effect to the target.
        return (INT_PTR)drag->allowed;
    };
}

TEST(FrameworkDragDrop, DataReachesTheTargetUnderTheDropWithTheEffectItChose)
{
    Windows windows;
    CSwatchTarget target;
    ASSERT_TRUE(target.Register(&windows.swatch));
    COleDataSource source;
    source.CacheBytes(kFormat, {1, 2, 3});
    {
        ScopedModalHook hook(DropAt(windows.swatch.m_hWnd, POINT{7, 8}));
        // The source offers copy and move, and the target's default answer picks move.
        EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), (DROPEFFECT)DROPEFFECT_MOVE);
    }
    EXPECT_EQ(target.m_received, (std::vector<BYTE>{1, 2, 3}));
    // The point arrives just as the hook gave it.
    EXPECT_EQ(target.m_at, CPoint(7, 8));

    // A target that refuses, or a source without its format, gets no drop.
    target.m_calls.clear();
    target.m_answer = DROPEFFECT_NONE;
    {
        ScopedModalHook hook(DropAt(windows.swatch.m_hWnd, POINT{7, 8}));
        EXPECT_EQ(source.DoDragDrop(), (DROPEFFECT)DROPEFFECT_NONE);
    }
    // The log was cleared before this drag, so it shows the refused one alone: the target is
    // asked, then left, and no drop follows.
    EXPECT_EQ(target.m_calls, (std::vector<std::string>{"over", "over", "leave"}));

    // Only the allowed effects count: a move answer to a copy-only drag.
    target.m_answer = DROPEFFECT_MOVE | DROPEFFECT_COPY;
    {
        ScopedModalHook hook(DropAt(windows.swatch.m_hWnd, POINT{1, 1}));
        // Copy is 1 and move is 2, so the answer is 3; masked with the allowed 1 it leaves copy.
        EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), (DROPEFFECT)DROPEFFECT_COPY);
    }
    // A window without a target (the parent) takes nothing.
    {
        ScopedModalHook hook(DropAt(windows.parent.m_hWnd, POINT{200, 100}));
        EXPECT_EQ(source.DoDragDrop(), (DROPEFFECT)DROPEFFECT_NONE);
    }
    // The target is destroyed before the windows at the end of the test, so its registration must
    // be ended by then.
    target.Revoke();
    EXPECT_EQ(FindDropTarget(windows.swatch.m_hWnd), nullptr);
}

// Records each path and returns no document, so the test needs neither a document template nor
// real files.
class CRecordingApp : public CWinApp {
public:
    CRecordingApp() : CWinApp("DropTest") {}
    std::vector<std::string> m_opened;
    CDocument* OpenDocumentFile(LPCSTR path) override
    {
        m_opened.push_back(path);
        return nullptr;
    }
};

TEST(FrameworkDragDrop, FilesDroppedOnTheMainFrameOpenAsDocuments)
{
    CRecordingApp app;
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Drop", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CWnd child;
    child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), frame, 7);
    // A frame that does not accept files takes none.
    EXPECT_FALSE(DropFilesOnWindow(child.m_hWnd, {"C:\\a.wxs"}));
    DragAcceptFiles(frame->m_hWnd, TRUE);
    // Dropped on a child, the files go to the frame that accepts them.
    EXPECT_TRUE(DropFilesOnWindow(child.m_hWnd, {"C:\\a.wxs", "C:\\My Designs\\b.wxs"}));
    // Both paths arrive in order, and the one with a space stays whole.
    EXPECT_EQ(app.m_opened, (std::vector<std::string>{"C:\\a.wxs", "C:\\My Designs\\b.wxs"}));
    DragAcceptFiles(frame->m_hWnd, FALSE);
    EXPECT_FALSE(DropFilesOnWindow(frame->m_hWnd, {"C:\\c.wxs"}));
    // The child is a stack object inside the frame's window, so it is destroyed first; the heap
    // frame then deletes itself with its window.
    child.DestroyWindow();
    frame->DestroyWindow();
}

} // namespace
