// Satin Stitch Settings (4500): the spacing along and the width of the
// satin-stitch lines that the satin stitch tool draws, in millimetres.
// Values out of range are replaced silently.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CSatinStitchSettingsDlg : public CHelpDialog {
public:
    explicit CSatinStitchSettingsDlg(CWnd* parent);

    const CString& GetSpacingText() const { return m_spacing; }
    const CString& GetWidthText() const { return m_width; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnOK() override;

private:
    // Spacing within 0.01..100 and width within 0.1..100; the spins follow.
    void Check();

    CString m_spacing;
    CString m_width;
};
