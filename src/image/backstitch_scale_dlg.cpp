// The Backstitch Conversion Scale dialog: a large picture converted to
// backstitch takes much temporary memory, and the user may lower the
// detail by a whole factor in both directions.
#include "image/backstitch_conversion.h"

#include "platform/base/cstring.h"
#include "platform/windows/control_messages.h"

#include <cstdlib>

namespace {

constexpr int kScaleMemoryText = 1471;
constexpr int kScaleFactorEdit = 1472;
constexpr int kScaleFactorSpin = 1473;
constexpr int kScaleMemoryNow = 1474;

} // namespace

// The factor pointer is kept and written through only in OnOK, so its target must outlive the
// dialog. Null is accepted: nothing is then read or written back.
CBackstitchConversionScaleDlg::CBackstitchConversionScaleDlg(double memoryBytes, int* factor, int maxFactor,
                                                             CWnd* parent)
    : CHelpDialog(IDD_BACKSTITCH_CONVERSION_SCALE, parent), m_memory(memoryBytes), m_factorOut(factor),
      m_maxFactor(maxFactor)
{
    if (factor)
        m_factor = *factor;
}

// An empty box or text that does not start with a number gives 0, which Refresh raises to 1, so
// callers run Refresh before they use the value.
int CBackstitchConversionScaleDlg::ReadFactor()
{
    CString text;
    GetDlgItemText(kScaleFactorEdit, text);
    return std::atoi(text.GetString());
}

// Brings m_factor into 1 to m_maxFactor, then rewrites the edit box, the spin and both texts from
// it. A handler that changes m_factor must call this, or the controls disagree with each other.
void CBackstitchConversionScaleDlg::Refresh()
{
    if (m_factor < 1 || m_maxFactor < 1)
        m_factor = 1;
    else if (m_factor > m_maxFactor)
        m_factor = m_maxFactor;
    CString number;
    number.Format("%d", m_factor);
    SetDlgItemText(kScaleFactorEdit, number);
    SendDlgItemMessage(kScaleFactorSpin, UDM_SETPOS32, 0, m_factor);
    CString text;
    text.Format("The current import settings will use %.1fMB of temporary memory. As this may slow your computer "
                "down you may wish to decrease this memory by altering the scale below.\n",
                m_memory / 1048576);
    SetDlgItemText(kScaleMemoryText, text);
    // The factor applies in both directions, so memory falls with its square: 400MB at factor 2
    // shows 100.0MB. Starting the product with a double keeps it from overflowing an int.
    text.Format("Memory now being used: %.1fMB", m_memory / ((double)m_factor * 1048576 * m_factor));
    SetDlgItemText(kScaleMemoryNow, text);
}

BOOL CBackstitchConversionScaleDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kScaleFactorSpin, UDM_SETRANGE32, 1, m_maxFactor < 1 ? 1 : m_maxFactor);
    Refresh();
    return TRUE;
}

BOOL CBackstitchConversionScaleDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    // Typed text is taken up when the box loses the focus, so a half-typed number is not clamped
    // while the user is still typing.
    if (id == kScaleFactorEdit && code == EN_KILLFOCUS) {
        m_factor = ReadFactor();
        Refresh();
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CBackstitchConversionScaleDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS && (int)change->hdr.idFrom == kScaleFactorSpin) {
        m_factor = (int)SendDlgItemMessage(kScaleFactorSpin, UDM_GETPOS32, 0, 0) + change->iDelta;
        Refresh();
        // The dialog moves the spin itself.
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CBackstitchConversionScaleDlg::OnOK()
{
    // Enter can press OK while the edit box still has the focus, so the text is read and clamped
    // once more before it goes out.
    m_factor = ReadFactor();
    Refresh();
    if (m_factorOut)
        *m_factorOut = m_factor;
    CBaseDialog::OnOK();
}
