// The command states of every toolbar button and menu item, as the idle
// update and the opening of each menu ask for them, with a 1000 x 1000
// design open; beside it, copying one full-HD frame's pixels, the work of
// one screen refresh.
#include "document/active_design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "platform/framework/win_app.h"
#include "platform/windows/menu.h"
#include "platform/windows/message_queue.h"
#include "shell/main_frame.h"
#include "shell/tavel_app.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Every popup of the menu, submenus included.
void CollectPopups(HMENU menu, std::vector<HMENU>& popups)
{
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            popups.push_back(sub);
            CollectPopups(sub, popups);
        }
    }
}

void Drain()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message != WM_QUIT)
            DispatchMessage(&msg);
    }
}

void BM_AllToolbarAndMenuStates(benchmark::State& state)
{
    // The program's files are in the run's own folder (bench/main.cpp).
    AfxSetCommandLineArguments({});
    {
        CTavelApp app;
        app.InitApplication();
        if (!app.InitInstance()) {
            state.SkipWithError("the program did not start");
            return;
        }
        CMainFrame* frame = GetMainFrame();
        // New without its dialog: a design of the default type.
        frame->SendMessage(WM_COMMAND, 4000, 0);
        Drain();
        SetActiveDesignSize(1000, 1000);
        Drain();
        std::vector<HMENU> popups;
        CollectPopups(GetMenu(frame->m_hWnd), popups);
        int items = 0;
        for (auto _ : state) {
            items = frame->UpdateAllToolbarStates();
            for (HMENU popup : popups) {
                frame->SendMessage(WM_INITMENUPOPUP, (WPARAM)popup, 0);
                items += GetMenuItemCount(popup);
            }
        }
        state.counters["items"] = items;
        if (CTavelDoc* document = GetActiveDocument()) {
            document->SetChanged(FALSE);
            document->OnCloseDocument();
        }
        frame->DestroyWindow();
        Drain();
    }
}
BENCHMARK(BM_AllToolbarAndMenuStates)->Unit(benchmark::kMicrosecond);

void BM_FullHdFramePixelCopy(benchmark::State& state)
{
    std::vector<unsigned char> from(1920 * 1080 * 4, 1), to(from.size());
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullHdFramePixelCopy)->Unit(benchmark::kMicrosecond);

} // namespace
