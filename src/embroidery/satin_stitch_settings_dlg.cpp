/*
 * Keeps both measures as text, so a value in range stays exactly as typed. Leaving a field,
 * clicking a spin or pressing OK all take the same path: read the controls, let Check correct the
 * texts, then show or store them. The spins hold whole numbers, hundredths for the spacing and
 * tenths for the width.
 */
#include "embroidery/satin_stitch_settings_dlg.h"

#include "foundation/import_settings.h"
#include "foundation/string_helpers.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSpacing = 2500;
constexpr int kSpacingSpin = 2501;
constexpr int kWidth = 2502;
constexpr int kWidthSpin = 2503;

CString Formatted(const char* format, double value)
{
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return CString(text);
}

} // namespace

CSatinStitchSettingsDlg::CSatinStitchSettingsDlg(CWnd* parent)
    : CHelpDialog(4500, parent), m_spacing(FormatNumber(GetSatinPitch())), m_width(FormatNumber(GetSatinWidth()))
{
}

void CSatinStitchSettingsDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kSpacing, m_spacing);
    DDX_Text(dx, kWidth, m_width);
}

BOOL CSatinStitchSettingsDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    SendDlgItemMessage(kSpacingSpin, UDM_SETRANGE32, 1, 10000);
    SendDlgItemMessage(kWidthSpin, UDM_SETRANGE32, 1, 10000);
    Check();
    UpdateData(FALSE);
    return TRUE;
}

void CSatinStitchSettingsDlg::Check()
{
    // Text that is no number reads as 0 and so becomes the minimum; 250 becomes 100.0.
    const double spacing = std::atof(m_spacing.GetString());
    if (spacing < 0.01)
        m_spacing = "0.01";
    else if (spacing > 100)
        m_spacing = "100.0";
    const double width = std::atof(m_width.GetString());
    if (width < 0.1)
        m_width = "0.1";
    else if (width > 100)
        m_width = "100.0";
    // Adding 0.5 rounds: 0.29 * 100 falls just below 29 and would otherwise be cut to 28.
    if (m_hWnd) {
        SendDlgItemMessage(kSpacingSpin, UDM_SETPOS32, 0, (LPARAM)(int)(std::atof(m_spacing.GetString()) * 100 + 0.5));
        SendDlgItemMessage(kWidthSpin, UDM_SETPOS32, 0, (LPARAM)(int)(std::atof(m_width.GetString()) * 10 + 0.5));
    }
}

BOOL CSatinStitchSettingsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if ((id == kSpacing || id == kWidth) && code == EN_KILLFOCUS) {
        UpdateData(TRUE);
        Check();
        UpdateData(FALSE);
        return TRUE;
    }
    return CHelpDialog::OnCommand(wParam, lParam);
}

BOOL CSatinStitchSettingsDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const NMUPDOWN* change = (const NMUPDOWN*)lParam;
    if (change && change->hdr.code == UDN_DELTAPOS &&
        ((int)change->hdr.idFrom == kSpacingSpin || (int)change->hdr.idFrom == kWidthSpin)) {
        // Reads both fields first, since the later UpdateData(FALSE) rewrites both and would lose
        // text just typed in the other. With the spacing spin at 25, one step up gives 0.26. The
        // result of 1 stops the spin from moving itself, as Check has already set its position.
        UpdateData(TRUE);
        const int position = change->iPos + change->iDelta;
        if ((int)change->hdr.idFrom == kSpacingSpin)
            m_spacing = Formatted("%.2f", position / 100.0);
        else
            m_width = Formatted("%.1f", position / 10.0);
        Check();
        UpdateData(FALSE);
        *result = 1;
        return TRUE;
    }
    return CBaseDialog::OnNotify(wParam, lParam, result);
}

void CSatinStitchSettingsDlg::OnOK()
{
    // Enter can press OK while a field still has the focus, so the texts are checked again here.
    UpdateData(TRUE);
    Check();
    SetSatinWidth(std::atof(m_width.GetString()));
    SetSatinPitch(std::atof(m_spacing.GetString()));
    CBaseDialog::OnOK();
}
