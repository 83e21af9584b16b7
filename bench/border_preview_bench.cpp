// Generate Border's live preview: a change in the dialog, the three timer
// ticks of its debounce, and the preview button painted, which rebuilds the
// border and draws it fitted into the button. Measured in the real dialog
// for a border of 12 x 12 cell repeats, 10 x 8, 25 x 25 and 100 x 100 repeats round
// (the most the dialog allows), beside one plain paint of the same area and
// the 16.7 ms of a frame at 60 frames a second.
#include "chart/cell.h"
#include "chart/design.h"
#include "motifs/border_generator.h"
#include "motifs/border_generator_dlg.h"
#include "platform/base/modal_hook.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/dialog.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/messages.h"
#include "platform/windows/window.h"
#include "platform/windows/window_dc.h"
#include "resources/library_dialogs.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

constexpr int kBorderRepeatSide = 12;

// A repeat of scattered colours, as a straight or corner piece.
void FillBorderRepeat(CDesign& piece, unsigned seed)
{
    piece.AllocateGrid(kBorderRepeatSide, kBorderRepeatSide);
    for (int y = 0; y < kBorderRepeatSide; ++y)
        for (int x = 0; x < kBorderRepeatSide; ++x) {
            seed = seed * 1103515245u + 12345u;
            piece.SetCellAt(x, y, CCell((int)((seed >> 8) % 24) + 1));
        }
}

// A memory context the size of the preview button, and the button's
// owner-draw record for it.
struct BorderPreviewSurface {
    HDC memory = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    DRAWITEMSTRUCT item{};

    explicit BorderPreviewSurface(HWND button)
    {
        RECT client{};
        GetClientRect(button, &client);
        HDC screen = GetDC(nullptr);
        memory = CreateCompatibleDC(screen);
        bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
        old = SelectObject(memory, bitmap);
        ReleaseDC(nullptr, screen);
        item.CtlType = ODT_BUTTON;
        item.CtlID = BORDER_PREVIEW;
        item.hwndItem = button;
        item.hDC = memory;
        item.rcItem = client;
    }
    ~BorderPreviewSurface()
    {
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
    }
    BorderPreviewSurface(const BorderPreviewSurface&) = delete;
    BorderPreviewSurface& operator=(const BorderPreviewSurface&) = delete;
};

// Opens Generate Border on a current border of repeats across x down
// sides and hands the open dialog to act.
void WithBorderDialog(int across, int down, const std::function<void(HWND)>& act)
{
    RegisterLibraryDialogTemplates();
    auto* previous = new CBorderGenerator;
    CDesign straight, corner;
    FillBorderRepeat(straight, 7);
    FillBorderRepeat(corner, 11);
    previous->SetStraightPiece(&straight);
    previous->SetCornerPiece(&corner);
    previous->SetRepeatsAcross(across);
    previous->SetRepeatsDown(down);
    SetCurrentBorder(previous);
    ScopedModalHook hook([&](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != IDD_BORDER_GENERATOR)
            return std::nullopt;
        act(request.window);
        return IDCANCEL;
    });
    {
        CBorderGeneratorDlg dialog(nullptr);
        dialog.DoModal();
    }
    SetCurrentBorder(nullptr);
}

void BM_BorderPreviewAfterDebounce(benchmark::State& state)
{
    const int across = (int)state.range(0), down = (int)state.range(1);
    int width = 0, height = 0;
    WithBorderDialog(across, down, [&](HWND dialog) {
        HWND preview = GetDlgItem(dialog, BORDER_PREVIEW);
        BorderPreviewSurface surface(preview);
        // The first paint builds the border the dialog opened with.
        SendMessage(dialog, WM_DRAWITEM, BORDER_PREVIEW, (LPARAM)&surface.item);
        for (auto _ : state) {
            // Rotate Repeats clicked, the countdown run out, the preview
            // painted again.
            SendMessage(dialog, WM_COMMAND, MAKEWPARAM(BORDER_ROTATE, BN_CLICKED), 0);
            for (int tick = 0; tick < 3; ++tick)
                SendMessage(dialog, WM_TIMER, 1, 0);
            SendMessage(dialog, WM_DRAWITEM, BORDER_PREVIEW, (LPARAM)&surface.item);
        }
        // The size text shows that a border was built and drawn.
        char size[64] = "";
        GetDlgItemText(dialog, BORDER_SIZE_TEXT, size, sizeof size);
        state.SetLabel(size);
        width = surface.item.rcItem.right;
        height = surface.item.rcItem.bottom;
    });
    state.counters["preview_px"] = width * height;
}
BENCHMARK(BM_BorderPreviewAfterDebounce)->Args({10, 8})->Args({25, 25})->Args({100, 100})->Unit(benchmark::kMillisecond);

// The reference: one plain paint of the preview button's area.
void BM_BorderPreviewPlainPaint(benchmark::State& state)
{
    WithBorderDialog(10, 8, [&](HWND dialog) {
        BorderPreviewSurface surface(GetDlgItem(dialog, BORDER_PREVIEW));
        CDC* dc = CDC::FromHandle(surface.memory);
        const RECT& r = surface.item.rcItem;
        for (auto _ : state)
            dc->FillSolidRect(r.left, r.top, r.right - r.left, r.bottom - r.top, RGB(255, 255, 255));
    });
}
BENCHMARK(BM_BorderPreviewPlainPaint)->Unit(benchmark::kMillisecond);

// The goal: the 16.7 ms of one frame at 60 frames a second.
void BM_BorderPreviewFrameReference(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(1.0 / 60);
}
BENCHMARK(BM_BorderPreviewFrameReference)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
