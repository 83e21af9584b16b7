/*
 * Shuffles the cells under a brush by swapping neighbours, and runs the small window that holds
 * the brush size. Drawing and swapping both return early while g_window is null, so the window
 * must be created first. Both work out the brush shape from the window's size in the same way, so
 * the inverted cells match the area being shuffled. Later size changes go through ApplySize, which
 * also stores the size for the next window.
 */
#include "tools/randomise_tool.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "document/active_document.h"
#include "foundation/program_settings.h"
#include "foundation/small_controls.h"
#include "foundation/window_rect_settings.h"
#include "platform/base/crt_runtime.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "tools/current_tool.h"
#include "tools/tool_feedback.h"
#include "view/colour_codes.h"
#include "view/drawing_layer.h"
#include "view/tavel_view.h"

#include <cstdlib>

namespace {

constexpr UINT kRandomiseTemplate = 252;
constexpr int kRandomiseSizeEdit = 1528;
constexpr int kRandomiseSizeSpin = 1529;
constexpr const char* kRectSection = "RandomiseBrushSize";

int ClampedSize(int size)
{
    return size < 3 ? 3 : size > 19 ? 19 : size;
}

// Keeps m_size within 3 to 19. The spin button holds half of it, positions 1 to 9, so position 4
// stands for size 9.
class CRandomiseDlg : public CPopupDialog {
public:
    CRandomiseDlg() : m_size(ClampedSize(GetRandomiseBrushSize())) {}

    BOOL CreateWindow(CWnd* parent)
    {
        if (!Create(kRandomiseTemplate, parent))
            return FALSE;
        if (CSpinButtonCtrl* spin = Spin()) {
            spin->SetRange(1, 9);
            spin->SetPos(m_size / 2);
        }
        ApplySize(m_size);
        SetDlgItemInt(kRandomiseSizeEdit, (UINT)m_size);
        RestoreWindowRect(kRectSection, m_hWnd);
        return TRUE;
    }
    int GetSize() const { return m_size; }

protected:
    BOOL OnInitDialog() override
    {
        CPopupDialog::OnInitDialog();
        FitToControls();
        if (CWnd* frame = AfxGetMainWnd())
            frame->SetFocus();
        // FALSE tells the dialog manager to leave the focus alone; TRUE would take it from the
        // frame and give it to a control here.
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Waiting until the edit loses the focus lets 15 be typed without its first digit being
        // clamped to 3.
        if (LOWORD(wParam) == kRandomiseSizeEdit && HIWORD(wParam) == EN_KILLFOCUS) {
            // Goes before the size change because DrawRandomiseBrush inverts cells by the current
            // size; undrawing at a new size would leave stray inverted cells.
            ToggleToolFeedback(FALSE);
            BOOL read = FALSE;
            const int typed = (int)GetDlgItemInt(kRandomiseSizeEdit, &read, TRUE);
            if (read) {
                if (CSpinButtonCtrl* spin = Spin())
                    spin->SetPos(typed / 2);
                ApplySize(typed);
            }
            SetDlgItemInt(kRandomiseSizeEdit, (UINT)m_size);
            return TRUE;
        }
        return CPopupDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->idFrom == (UINT_PTR)kRandomiseSizeSpin && header->code == (UINT)UDN_DELTAPOS) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            ToggleToolFeedback(FALSE);
            // iPos is the position before the step: 4 with a delta of 1 gives size 11. At the top,
            // 9 and 1 give 21, which ApplySize brings back to 19.
            ApplySize((change->iPos + change->iDelta) * 2 + 1);
            SetDlgItemInt(kRandomiseSizeEdit, (UINT)m_size);
            *result = 0;
            return TRUE;
        }
        return CPopupDialog::OnNotify(wParam, lParam, result);
    }

private:
    CSpinButtonCtrl* Spin() { return static_cast<CSpinButtonCtrl*>(GetDlgItem(kRandomiseSizeSpin)); }
    void ApplySize(int size)
    {
        if (size < 3 || size > 19) {
            size = ClampedSize(size);
            if (CSpinButtonCtrl* spin = Spin())
                spin->SetPos(size / 2);
        }
        m_size = size;
        SetRandomiseBrushSize(m_size);
    }

    int m_size;
};

CRandomiseDlg* g_window = nullptr;
// The last pixel shown. Hiding ignores the pixel passed in and inverts the cells around this one
// again.
CPoint g_brushPixel{0, 0};

bool InBrush(int x, int y, int c, int r, int reach)
{
    return std::abs(x - c) + std::abs(y - r) <= reach;
}

} // namespace

void StartRandomiseTool()
{
    SetCurrentTool(9, 67, 0);
    ShowRandomiseWindow();
}

void ShowRandomiseWindow()
{
    CWnd* frame = AfxGetMainWnd();
    if (!g_window) {
        auto* window = new CRandomiseDlg;
        if (!window->CreateWindow(frame)) {
            delete window;
            return;
        }
        // Set only after creation succeeds, so a failed attempt leaves null and the next call
        // tries again.
        g_window = window;
    }
    g_window->ShowWindow(SW_SHOW);
    ::SetWindowPos(g_window->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (frame)
        frame->SetFocus();
}

void CloseRandomiseWindow()
{
    if (!g_window)
        return;
    CRandomiseDlg* window = g_window;
    // Cleared first so that code run during destruction finds no window; the rectangle is saved
    // while the handle still exists.
    g_window = nullptr;
    SaveWindowRect(kRectSection, window->m_hWnd);
    window->DestroyWindow();
    delete window;
}

CWnd* GetRandomiseWindow()
{
    return g_window;
}

int GetRandomiseSize()
{
    return g_window ? g_window->GetSize() : 0;
}

void DrawRandomiseBrush(int x, int y, BOOL show)
{
    CTavelView* view = GetActiveView();
    if (!g_window || !view)
        return;
    if (show)
        g_brushPixel = CPoint(x, y);
    const int c = view->PixelToCellX(g_brushPixel.x), r = view->PixelToCellY(g_brushPixel.y);
    // The reach cuts the corners off the square: size 5 gives half 2 and reach 3, which drops just
    // the four corner cells.
    const int size = g_window->GetSize(), half = size / 2, reach = half + half / 2;
    for (int i = c - half; i <= c + half; i++)
        for (int j = r - half; j <= r + half; j++)
            if (InBrush(i, j, c, r, reach))
                FillColourRect(view->CellToPixelX(i), view->CellToPixelY(j), view->CellToPixelX(i + 1),
                               view->CellToPixelY(j + 1), COLOUR_INVERT);
}

void RandomiseAtPoint(int x, int y)
{
    CTavelView* view = GetActiveView();
    if (!g_window || !view || !view->IsPixelInDesign(x, y))
        return;
    const int c = view->PixelToCellX(x), r = view->PixelToCellY(y);
    const int size = g_window->GetSize(), half = size / 2, reach = half + half / 2;
    const int width = GetActiveDesignWidth(), height = GetActiveDesignHeight();
    auto outside = [&](int i, int j) { return i < 0 || j < 0 || i >= width || j >= height; };
    // Skipped pairs use up attempts too, so size 9 makes at most 16 swaps.
    for (int attempt = 0; attempt < half * half; attempt++) {
        // The product must come before the integer division, or nearly every draw would give 0.
        // With half 4, a draw of 16384 gives 147456 / 32767 = 4, the centre column.
        const int x1 = c - half + crt_rand() * (2 * half + 1) / 32767;
        const int y1 = r - half + crt_rand() * (2 * half + 1) / 32767;
        // Draws from 0 to 32766 give a step of -1, 0 or 1, so the partner may be diagonal or the
        // same cell.
        const int x2 = x1 + crt_rand() * 3 / 32767 - 1;
        const int y2 = y1 + crt_rand() * 3 / 32767 - 1;
        if (!InBrush(x1, y1, c, r, reach) || !InBrush(x2, y2, c, r, reach) || (x1 == x2 && y1 == y2) ||
            outside(x1, y1) || outside(x2, y2))
            continue;
        // Both cells are read before either is written; otherwise one would be copied over the
        // other and lost.
        CCell first, second;
        GetActiveDesignCell(&first, x1, y1);
        GetActiveDesignCell(&second, x2, y2);
        SetActiveDesignCell(x1, y1, &second, TRUE, TRUE);
        SetActiveDesignCell(x2, y2, &first, TRUE, TRUE);
    }
}
