/*
 * Runs a modal dialog over one settings section: stored inches are multiplied by m_factor for
 * display and divided by it on OK. The edit texts are the only working copy; Read turns a text
 * into a number in range and Show writes one back, both to a tenth of the shown unit. The settings
 * are written in OnOK alone, so Cancel leaves the section as it was.
 */
#include "printsettings/print_margins_dialog.h"

#include "foundation/base_dialog.h"
#include "foundation/program_settings.h"
#include "foundation/settings_file.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kFirstMarginEdit = 1000;  // left, right, top, bottom
constexpr int kMirrorCheck = 1004;
const char* const kMarginKeys[] = {"MarginLeft", "MarginRight", "MarginTop", "MarginBottom"};

class CPrintMarginsDlg : public CBaseDialog {
public:
    // Only the pointer to the section name is kept, so the name must outlive the dialog.
    CPrintMarginsDlg(CWnd* parent, const char* section)
        : CBaseDialog(GetMetric() ? 4453 : 4454, parent), m_section(section), m_factor(GetMetric() ? 2.54 : 1.0)
    {
    }

protected:
    BOOL OnInitDialog() override
    {
        CBaseDialog::OnInitDialog();
        for (int i = 0; i < 4; ++i)
            Show(i, GetSettingDouble(m_section, kMarginKeys[i], 0.0) * m_factor);
        CheckDlgButton(kMirrorCheck, GetSettingInt(m_section, "MirrorMargins", 0) ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        // Leaving an edit rewrites its text as the value Read makes of it: 7.26 becomes 7.3, and
        // text without a number becomes 0.0.
        if (id >= kFirstMarginEdit && id < kFirstMarginEdit + 4 && HIWORD(wParam) == EN_KILLFOCUS) {
            Show(id - kFirstMarginEdit, Read(id - kFirstMarginEdit));
            return TRUE;
        }
        return CBaseDialog::OnCommand(wParam, lParam);
    }
    void OnOK() override
    {
        for (int i = 0; i < 4; ++i) {
            CString text;
            // Three decimals in inches are enough to bring a tenth of a centimetre back: 2.5 cm is
            // stored as 0.984, which shows as 2.5 again.
            text.Format("%.3f", Read(i) / m_factor);
            WriteSettingString(m_section, kMarginKeys[i], text.GetString());
        }
        WriteSettingInt(m_section, "MirrorMargins", IsDlgButtonChecked(kMirrorCheck) == BST_CHECKED);
        CBaseDialog::OnOK();
    }

private:
    // The margin in the display unit, 0 to 100 in steps of 0.1.
    double Read(int side)
    {
        CString text;
        GetDlgItemText(kFirstMarginEdit + side, text);
        // Adding 0.5 before the cast rounds to the nearest tenth; clamping the tenths to 0 to 1000
        // also turns a negative entry into 0.
        return std::clamp((int)(std::atof(text.GetString()) * 10 + 0.5), 0, 1000) / 10.0;
    }
    void Show(int side, double value)
    {
        CString text;
        text.Format("%.1f", std::clamp(value, 0.0, 100.0));
        SetDlgItemText(kFirstMarginEdit + side, text.GetString());
    }

    const char* m_section;
    double m_factor;
};

} // namespace

BOOL RunPrintMarginsDialog(CWnd* parent, const char* section)
{
    CPrintMarginsDlg dialog(parent, section);
    return dialog.DoModal() == IDOK;
}
