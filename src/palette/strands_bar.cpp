#include "palette/strands_bar.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "platform/framework/win_app.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/sys_colors.h"
#include "stitches/backstitch_strands.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

namespace {

constexpr int kCrossStitchEdit = 2361;
constexpr int kCrossStitchSpin = 2360;
constexpr int kThinEdit = 2583;
constexpr int kThinSpin = 2584;
constexpr int kThickEdit = 2585;
constexpr int kThickSpin = 2586;
constexpr UINT_PTR kResetTimer = 1;

// The strand counts of the edits, read as the dialog's data exchange reads
// them: text that is not an integer is reported to the user and not taken
// (nor are the edits after it). FALSE then.
bool ReadIntegers(CWnd* window, std::initializer_list<std::pair<int, int*>> edits)
{
    CDataExchange exchange(window, TRUE);
    for (const auto& [id, value] : edits)
        DDX_Text(&exchange, id, *value);
    return !exchange.m_bFailed;
}

void WriteInteger(HWND window, int id, int value)
{
    char text[32];
    snprintf(text, sizeof text, "%d", value);
    ::SetDlgItemText(window, id, text);
}

void FocusMainFrame()
{
    if (HWND frame = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr)
        ::SetFocus(frame);
}

// Takes the cross stitch strand count typed in the window's edit, for the
// bar and the information bar's dialog alike: held to 1-9, set on the spin
// and given to the current colour, the edits rewritten when it was held,
// and the keys back to the design. Text that is no number is reported and
// not taken.
template <typename Rewrite>
void TakeTypedStrands(CWnd* window, int* strands, Rewrite rewrite)
{
    int value = *strands;
    if (!ReadIntegers(window, {{kCrossStitchEdit, &value}}))
        return;
    *strands = std::clamp(value, 1, 9);
    ::SendDlgItemMessage(window->m_hWnd, kCrossStitchSpin, UDM_SETPOS32, 0, *strands);
    if (GetActiveDocument())
        SetCurrentColourStrands(*strands);
    if (value != *strands)
        rewrite();
    FocusMainFrame();
}

} // namespace

int SetCurrentColourStrands(int strands)
{
    strands = std::clamp(strands, 1, 9);
    if (CTavelDoc* document = GetActiveDocument()) {
        CDesign* design = document;
        const int index = GetCurrentThreadColour();
        if (index >= 0 && index <= 255) {
            design->GetColourRef(design->GetChartName(), index).SetStrands(strands);
            // Strands are saved with the design's colours: unmarked, closing
            // the design would drop the edit without asking to save.
            SetActiveDocumentChanged(TRUE);
            RedrawPaletteButton(index);
            RequestViewRedraw();
        }
    }
    return strands;
}

// The strands bar.

BEGIN_MESSAGE_MAP(CStrandsBar, CDialogBar)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CStrandsBar::Create(CWnd* parent, UINT style)
{
    if (!CDialogBar::Create(parent, IDD_STRANDS_BAR, style, IDD_STRANDS_BAR))
        return FALSE;
    SetTimer(kResetTimer, 100, nullptr);
    return TRUE;
}

bool CStrandsBar::ControlsExist() const
{
    return m_hWnd && ::GetDlgItem(m_hWnd, kCrossStitchSpin);
}

void CStrandsBar::WriteControls()
{
    m_writing = true;
    WriteInteger(m_hWnd, kCrossStitchEdit, m_crossStitch);
    WriteInteger(m_hWnd, kThinEdit, m_thin);
    WriteInteger(m_hWnd, kThickEdit, m_thick);
    m_writing = false;
}

void CStrandsBar::ResetValues()
{
    // The reset the bar waits for after its creation is done: a later one
    // would take back counts typed in the meantime.
    if (m_hWnd)
        KillTimer(kResetTimer);
    // Nothing is read first: all three values are set, and the edits of a
    // bar just made are still empty, which would be reported as no number.
    for (int spin : {kCrossStitchSpin, kThinSpin, kThickSpin})
        ::SendDlgItemMessage(m_hWnd, spin, UDM_SETRANGE32, 1, 9);
    m_crossStitch = 2;
    m_thin = 1;
    m_thick = 2;
    WriteControls();
}

void CStrandsBar::OnTimer(UINT_PTR id)
{
    if (id == kResetTimer) {
        if (ControlsExist()) {
            ResetValues();
        } else if (m_hWnd) {
            WriteControls();
        }
    }
    Default();
}

void CStrandsBar::OnChangeCrossStitchStrands()
{
    if (!ControlsExist() || m_writing)
        return;
    TakeTypedStrands(this, &m_crossStitch, [this] { WriteControls(); });
}

void CStrandsBar::OnChangeThinStrands()
{
    if (!ControlsExist() || m_writing)
        return;
    if (ReadIntegers(this, {{kThinEdit, &m_thin}}))
        SetThinBackstitchStrands(m_thin);
}

void CStrandsBar::OnChangeThickStrands()
{
    if (!ControlsExist() || m_writing)
        return;
    if (ReadIntegers(this, {{kThickEdit, &m_thick}}))
        SetThickBackstitchStrands(m_thick);
}

BOOL CStrandsBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id == STRANDS_RESET_COMMAND) {
        if (ControlsExist())
            ResetValues();
        else if (m_hWnd)
            PostMessage(WM_COMMAND, STRANDS_RESET_COMMAND, 0);
    } else if (HIWORD(wParam) == EN_CHANGE) {
        if (id == kCrossStitchEdit)
            OnChangeCrossStitchStrands();
        else if (id == kThinEdit)
            OnChangeThinStrands();
        else if (id == kThickEdit)
            OnChangeThickStrands();
        return TRUE;
    }
    return CDialogBar::OnCommand(wParam, lParam);
}

void CStrandsBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
    // The edits and spins are always enabled.
}

void CStrandsBar::ToggleVisible()
{
    if (CFrameWnd* frame = GetDockingFrame())
        frame->ShowControlBar(this, !IsVisible(), FALSE);
}

// The strands dialog of the information bar.

CStrandsDlg::CStrandsDlg(CWnd* parent) : CBaseDialog(IDD_STRANDS_DIALOG, parent) {}

BOOL CStrandsDlg::Create(CWnd* parent)
{
    if (!CBaseDialog::Create(IDD_STRANDS_DIALOG, parent))
        return FALSE;
    ReadControls();
    return TRUE;
}

bool CStrandsDlg::ReadControls()
{
    return ReadIntegers(this, {{kCrossStitchEdit, &m_strands}});
}

void CStrandsDlg::WriteControls()
{
    m_writing = true;
    WriteInteger(m_hWnd, kCrossStitchEdit, m_strands);
    m_writing = false;
}

BOOL CStrandsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    ::SendDlgItemMessage(m_hWnd, kCrossStitchSpin, UDM_SETRANGE32, 1, 9);
    m_strands = 2;
    WriteControls();
    return TRUE;
}

void CStrandsDlg::SetStrands(int count)
{
    if (!m_hWnd)
        return;
    ReadControls();
    if (count == m_strands)
        return;
    m_strands = count;
    WriteControls();
}

void CStrandsDlg::OnChangeStrands()
{
    if (!m_hWnd || !::GetDlgItem(m_hWnd, kCrossStitchSpin) || m_writing)
        return;
    TakeTypedStrands(this, &m_strands, [this] { WriteControls(); });
}

BOOL CStrandsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kCrossStitchEdit && HIWORD(wParam) == EN_CHANGE) {
        OnChangeStrands();
        return TRUE;
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CStrandsDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CTLCOLORDLG || message == WM_CTLCOLORSTATIC) {
        SetBkMode((HDC)wParam, TRANSPARENT);
        return (LRESULT)GetSysColorBrush(COLOR_BTNFACE);
    }
    return CBaseDialog::WindowProc(message, wParam, lParam);
}
