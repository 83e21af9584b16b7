/*
 * Shows the spray brush size in an edit with a spin button and stores each change at once, with no
 * confirming step. OnInitDialog fills the controls from the setting, and only then does m_ready
 * let OnCommand act on edits. OnCommand clamps the number and hands it to the spin button, the
 * setting and, where the text differs, the edit itself.
 */
#include "tools/spray_size_box.h"

#include "foundation/program_settings.h"
#include "platform/gdi/gdi.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/spin_button_ctrl.h"
#include "platform/windows/window.h"
#include "platform/windows/wnd.h"

namespace {

constexpr UINT kSpraySizeTemplate = 445;
constexpr int kSizeEdit = 1528;
constexpr int kSizeSpin = 1529;

HBRUSH LightGreyBrush()
{
    // Made on first use and kept, since Windows does not free the brush a colour message returns.
    static HBRUSH brush = CreateSolidBrush(RGB(192, 192, 192));
    return brush;
}

} // namespace

BOOL CSpraySizeDlg::Create(CWnd* parent)
{
    return CBaseDialog::Create(kSpraySizeTemplate, parent);
}

BOOL CSpraySizeDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(kSizeSpin)))
        spin->SetRange(1, 100);
    SetDlgItemInt(kSizeEdit, (UINT)GetSprayBrushSize());
    // Set last: SetDlgItemInt above sends EN_CHANGE too, and that change must neither store the
    // setting nor move the focus.
    m_ready = TRUE;
    return TRUE;
}

BOOL CSpraySizeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kSizeEdit && HIWORD(wParam) == EN_CHANGE) {
        auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(kSizeSpin));
        if (!m_ready || !spin)
            return TRUE;
        BOOL read = FALSE;
        int size = (int)GetDlgItemInt(kSizeEdit, &read, TRUE);
        // Text that is no number reads as 0 and becomes 1; 250 becomes 100.
        size = size < 1 ? 1 : size > 100 ? 100 : size;
        spin->SetPos(size);
        SetSprayBrushSize(size);
        // Writing the clamped value back changes the edit once more; the
        // second change finds the value in range and stops there.
        if (!read || (int)GetDlgItemInt(kSizeEdit, nullptr, TRUE) != size)
            SetDlgItemInt(kSizeEdit, (UINT)size);
        if (CWnd* frame = AfxGetMainWnd())
            frame->SetFocus();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CSpraySizeDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Static texts and the box itself sit on the light grey of the bar.
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORDLG) {
        SetBkMode((HDC)wParam, TRANSPARENT);
        return (LRESULT)LightGreyBrush();
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}
