// The base of every dialog of the program: the framework's dialog, with
// data exchange and the window procedure passed through unchanged so that
// the program has one place to hook all of its dialogs.
#pragma once

#include "platform/windows/cdialog.h"

class CBaseDialog : public CDialog {
public:
    CBaseDialog() = default;
    CBaseDialog(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

protected:
    void DoDataExchange(CDataExchange* dx) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A dialog whose Help button (9) shows the help on it.
class CHelpDialog : public CBaseDialog {
public:
    using CBaseDialog::CBaseDialog;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
