/*
 * Shows how far long work has come. BeginProgress, StepProgress and EndProgress share one box,
 * held in g_progress; stepping or ending without a box does nothing. CStatusWnd shows three lines
 * of text and can note a wish to stop, while CMeterDlg shows a percentage. Both create their
 * window in the constructor and destroy it in the destructor, so the window lasts as long as the
 * object.
 */
#include "foundation/progress_windows.h"

#include "foundation/bound_dialog.h"
#include "platform/windows/data_exchange.h"
#include "platform/windows/dialog.h"
#include "platform/windows/window.h"

#include <cstdio>

namespace {

constexpr UINT kMeterTemplate = 149;
constexpr UINT kStatusTemplate = 191;
// The same window with a close box, for work the user may stop.
constexpr UINT kStoppableStatusTemplate = 193;
constexpr int kMeterText = 100;

struct ProgressBox {
    CBoundDialog dialog{nullptr, (int)kMeterTemplate};
    CNestedWaitCursor waitCursor;
    // No percentage has been shown yet; -1 differs from 0, so a first step at 0% still writes its
    // text.
    int lastPercent = -1;
    int total = 1;
};

std::unique_ptr<ProgressBox> g_progress;

CString PercentText(int percent)
{
    CString text;
    text.Format("%d%% complete", percent);
    return text;
}

} // namespace

void BeginProgress(const char* caption, int total)
{
    // A box still open is replaced, and destroyed once the new one has been built.
    g_progress = std::make_unique<ProgressBox>();
    g_progress->dialog.Create();
    g_progress->total = total;
    if (HWND window = g_progress->dialog.GetHwnd())
        SetWindowText(window, caption ? caption : "");
    g_progress->dialog.PumpMessages();
}

void StepProgress(int done)
{
    if (!g_progress)
        return;
    // A total of 0 counts as 1 to avoid dividing by zero.
    int total = g_progress->total == 0 ? 1 : g_progress->total;
    // Widened first, because 30000000 * 100 does not fit an int. The division cuts the fraction: 2
    // of 3 gives 66.
    int percent = (int)((long long)done * 100 / total);
    // Skips needless redrawing: 1000 single steps to a total of 1000 set the text 101 times.
    if (percent == g_progress->lastPercent)
        return;
    g_progress->lastPercent = percent;
    if (HWND window = g_progress->dialog.GetHwnd())
        SetDlgItemText(window, kMeterText, PercentText(percent).GetString());
}

void EndProgress()
{
    if (!g_progress)
        return;
    g_progress->dialog.Destroy();
    g_progress.reset();
}

HWND GetProgressWindow()
{
    return g_progress ? g_progress->dialog.GetHwnd() : nullptr;
}

// As a member of CStatusWnd this is built before the constructor body creates the window, so it
// notes what was active and focused before that.
CActiveWindowReturn::CActiveWindowReturn() : m_previous(GetActiveWindow()), m_focus(GetFocus()) {}

void CActiveWindowReturn::Restore(HWND closed) const
{
    // If the user has moved to another window meanwhile, that one stays active. The closed handle
    // is merely compared, never used as a window.
    const HWND active = GetActiveWindow();
    if (!m_previous || !IsWindow(m_previous) || (active && active != closed))
        return;
    SetActiveWindow(m_previous);
    if (m_focus && IsWindow(m_focus))
        SetFocus(m_focus);
}

BEGIN_MESSAGE_MAP(CStatusWnd, CBaseDialog)
ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CStatusWnd::CStatusWnd(const CString& caption, const CString& firstLine, CWnd* parent, StatusStop stop)
    : m_stop(stop), m_caption(caption), m_line1(firstLine)
{
    Create(stop == StatusStop::Offered ? kStoppableStatusTemplate : kStatusTemplate, parent);
    if (m_hWnd) {
        SetWindowText(m_caption.GetString());
        UpdateData(FALSE);
    }
}

CStatusWnd::~CStatusWnd()
{
    // Kept before the window goes, since Restore needs the handle afterwards for its comparison.
    const HWND closed = m_hWnd;
    if (m_hWnd)
        DestroyWindow();
    m_return.Restore(closed);
}

void CStatusWnd::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, 1249, m_line1);
    DDX_Text(dx, 1250, m_line2);
    DDX_Text(dx, 1251, m_line3);
}

// The base class is not called, so the window stays open. The request is only recorded, and the
// work itself has to look at it and stop.
void CStatusWnd::OnCancel()
{
    // The window belongs to the work it shows: it goes when the work ends.
    if (m_stop == StatusStop::Offered)
        m_stopAsked = TRUE;
}

void CStatusWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // The window has no control to take the keys, so it takes Escape itself.
    if (key == VK_ESCAPE)
        OnCancel();
    else
        CBaseDialog::OnKeyDown(key, repeat, flags);
}

void CStatusWnd::SetLine1(const CString& text)
{
    m_line1 = text;
    // UpdateData writes all three lines, not just the changed one. Without a window the text is
    // simply kept.
    if (m_hWnd)
        UpdateData(FALSE);
}

void CStatusWnd::SetLine2(const CString& text)
{
    m_line2 = text;
    if (m_hWnd)
        UpdateData(FALSE);
}

void CStatusWnd::SetLine3(const CString& text)
{
    m_line3 = text;
    if (m_hWnd)
        UpdateData(FALSE);
}

CMeterDlg::CMeterDlg(const CString& caption, int total, CWnd* parent)
    : m_caption(caption), m_total(total < 1 ? 1 : total), m_text(PercentText(0))
{
    Create(kMeterTemplate, parent);
    if (!m_hWnd)
        return;
    SetWindowText(m_caption.GetString());
    UpdateData(FALSE);
    if (parent && parent->GetSafeHwnd()) {
        RECT own{};
        GetWindowRect(&own);
        RECT client{};
        parent->GetClientRect(&client);
        // A client rectangle starts at 0,0, so its right and bottom are its size: 800 wide with a
        // window of 300 gives x = 250.
        int width = own.right - own.left;
        int height = own.bottom - own.top;
        // Centred over the parent: the centred point is in the parent's
        // client coordinates and the window moves in screen coordinates.
        POINT at{(client.right - width) / 2, (client.bottom - height) / 2};
        ::ClientToScreen(parent->GetSafeHwnd(), &at);
        MoveWindow(at.x, at.y, width, height);
    }
}

CMeterDlg::~CMeterDlg()
{
    if (m_hWnd)
        DestroyWindow();
}

void CMeterDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kMeterText, m_text);
}

void CMeterDlg::SetPosition(int done)
{
    // Restart can set a total of 0 or less; the text then stays as it was.
    if (m_total > 0)
        m_text = PercentText((int)((long long)done * 100 / m_total));
    if (m_hWnd)
        UpdateData(FALSE);
}

void CMeterDlg::Restart(const CString& caption, int total)
{
    m_caption = caption;
    if (m_hWnd)
        SetWindowText(m_caption.GetString());
    // The new total must be in place before SetPosition, which divides by it and refreshes the
    // window.
    m_total = total;
    SetPosition(0);
}
