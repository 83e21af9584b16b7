/*
 * Keeps one modeless window in which the single and double line widths are edited by typing or
 * with spin buttons. Both kinds of input end in Apply, which limits the two values, refreshes the
 * controls and passes the widths on. The functions at the end manage the window's life through two
 * shared variables, the user's display choice and the window pointer: opening creates the window
 * when there is none, hiding keeps it, and destroying saves its place before freeing it.
 */
#include "stitches/stitch_widths_window.h"

#include "foundation/small_controls.h"
#include "foundation/window_rect_settings.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"
#include "stitches/line_width_code.h"
#include "stitches/stitch_bar.h"

namespace {

constexpr const char* kStitchWidthsSection = "StitchWidths";
constexpr int kFitStitchWidthsCommand = 4100;

// Limits to 1..100: 0 becomes 1 and 250 becomes 100.
int ClampStitchWidth(int width)
{
    return width < 1 ? 1 : width > 100 ? 100 : width;
}

class CStitchWidthsDlg : public CPopupDialog {
public:
    // OnInitDialog runs inside Create, before the widths are read, so the controls are filled here
    // afterwards. The ranges come first because a spin button holds its position within its range.
    // On FALSE the caller still has to delete the object.
    BOOL CreateWindow(CWnd* parent)
    {
        if (!Create(STITCH_WIDTHS_TEMPLATE, parent))
            return FALSE;
        m_single = ClampStitchWidth(GetUserThinWidth());
        m_double = ClampStitchWidth(GetUserThickWidth());
        for (const int id : {STITCH_WIDTHS_SINGLE_SPIN, STITCH_WIDTHS_DOUBLE_SPIN})
            if (CSpinButtonCtrl* spin = Spin(id))
                spin->SetRange(1, 100);
        ShowWidths();
        RestoreWindowRect(kStitchWidthsSection, m_hWnd);
        return TRUE;
    }

protected:
    BOOL OnInitDialog() override
    {
        CPopupDialog::OnInitDialog();
        // Posted, not called, so that the fitting runs from the message loop, once CreateWindow
        // has restored the saved rectangle.
        PostMessage(WM_COMMAND, kFitStitchWidthsCommand, 0);
        if (CWnd* frame = AfxGetMainWnd())
            frame->SetFocus();
        // FALSE tells the dialog manager to leave the focus where it was just put, on the main
        // window.
        return FALSE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        if (id == kFitStitchWidthsCommand && HIWORD(wParam) == 0) {
            FitToControls();
            return TRUE;
        }
        // Typed numbers count only when the field is left, so the 1 of a half-typed 12 is not
        // applied.
        if ((id == STITCH_WIDTHS_SINGLE_EDIT || id == STITCH_WIDTHS_DOUBLE_EDIT) && HIWORD(wParam) == EN_KILLFOCUS) {
            BOOL read = FALSE;
            // Read as signed, so -5 arrives as a negative number and is raised to 1 by Apply.
            const int typed = (int)GetDlgItemInt(id, &read, TRUE);
            if (read) {
                (id == STITCH_WIDTHS_SINGLE_EDIT ? m_single : m_double) = typed;
                Apply();
            } else {
                // Empty or unreadable text changes nothing; the last widths are put back.
                ShowWidths();
            }
            return TRUE;
        }
        return CPopupDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->code == (UINT)UDN_DELTAPOS &&
            (header->idFrom == (UINT_PTR)STITCH_WIDTHS_SINGLE_SPIN ||
             header->idFrom == (UINT_PTR)STITCH_WIDTHS_DOUBLE_SPIN)) {
            const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
            // UDN_DELTAPOS arrives before the position changes, so the wanted value is the current
            // one plus the step. At 100 a step up gives 101, which Apply brings back to 100.
            const int position = change->iPos + change->iDelta;
            (header->idFrom == (UINT_PTR)STITCH_WIDTHS_SINGLE_SPIN ? m_single : m_double) = position;
            Apply();
            *result = 0;
            return TRUE;
        }
        return CPopupDialog::OnNotify(wParam, lParam, result);
    }

private:
    CSpinButtonCtrl* Spin(int id) { return static_cast<CSpinButtonCtrl*>(GetDlgItem(id)); }
    // Both widths clamped, shown and handed to the line tools.
    void Apply()
    {
        m_single = ClampStitchWidth(m_single);
        m_double = ClampStitchWidth(m_double);
        // Writing the fields from code raises no EN_KILLFOCUS, so this does not lead back into
        // Apply.
        ShowWidths();
        SetUserThinWidth(m_single);
        SetUserThickWidth(m_double);
    }
    void ShowWidths()
    {
        SetDlgItemInt(STITCH_WIDTHS_SINGLE_EDIT, (UINT)m_single);
        SetDlgItemInt(STITCH_WIDTHS_DOUBLE_EDIT, (UINT)m_double);
        if (CSpinButtonCtrl* spin = Spin(STITCH_WIDTHS_SINGLE_SPIN))
            spin->SetPos(m_single);
        if (CSpinButtonCtrl* spin = Spin(STITCH_WIDTHS_DOUBLE_SPIN))
            spin->SetPos(m_double);
    }

    // Placeholders until CreateWindow reads the user's widths.
    int m_single = 1;
    int m_double = 2;
};

// The choice is separate from the window: it can be on before any window exists, and a hidden
// window stays allocated.
BOOL g_displayStitchWidths = TRUE;
CStitchWidthsDlg* g_stitchWidths = nullptr;

} // namespace

void ShowStitchWidthsWindow(BOOL show)
{
    // Has to be set before opening, because OpenStitchWidthsWindow returns at once while the
    // choice is off.
    g_displayStitchWidths = show ? TRUE : FALSE;
    if (show)
        OpenStitchWidthsWindow();
    else
        HideStitchWidthsWindow();
}

BOOL IsStitchWidthsWindowShown()
{
    // Visibility is not asked: after HideStitchWidthsWindow alone this still gives TRUE.
    return g_displayStitchWidths && g_stitchWidths ? TRUE : FALSE;
}

void OpenStitchWidthsWindow()
{
    if (!g_displayStitchWidths)
        return;
    CWnd* frame = AfxGetMainWnd();
    if (!g_stitchWidths) {
        auto* window = new CStitchWidthsDlg;
        // The shared pointer is set only after success, so a failed creation leaves it null and
        // the next opening tries again.
        if (!window->CreateWindow(frame)) {
            delete window;
            return;
        }
        g_stitchWidths = window;
        if (CStitchBar* bar = GetStitchBar())
            bar->AttachPanel(window);
        if (frame)
            frame->SetFocus();
    }
    // A window already visible is neither raised nor does it cause a change of focus.
    if (!g_stitchWidths->IsWindowVisible()) {
        g_stitchWidths->ShowWindow(SW_SHOW);
        ::SetWindowPos(g_stitchWidths->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        if (frame)
            frame->SetFocus();
    }
}

void HideStitchWidthsWindow()
{
    if (g_stitchWidths)
        g_stitchWidths->ShowWindow(SW_HIDE);
}

void DestroyStitchWidthsWindow()
{
    if (!g_stitchWidths)
        return;
    CStitchWidthsDlg* window = g_stitchWidths;
    // The pointer and the stitch bar's panel are cleared first, so that code running during the
    // destruction cannot reach the dying window through them.
    g_stitchWidths = nullptr;
    if (CStitchBar* bar = GetStitchBar())
        bar->AttachPanel(nullptr);
    // The place can be read only while the window handle exists; without one, just the object is
    // freed.
    if (window->m_hWnd) {
        SaveWindowRect(kStitchWidthsSection, window->m_hWnd);
        window->DestroyWindow();
    }
    delete window;
}

// The window stays owned here, and the pointer is invalid after DestroyStitchWidthsWindow.
CWnd* GetStitchWidthsWindow()
{
    return g_stitchWidths;
}
