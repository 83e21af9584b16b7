// The colour scheme dialogs: Colour Schemes (203) chooses the current
// scheme and the display chart and reaches Create New Scheme (204), Edit
// Scheme Title (205) and removal; Create First Colour Scheme (211) names
// the one scheme of a design that has none titled yet.
#pragma once

#include "foundation/base_dialog.h"

class CColourSchemesDlg : public CHelpDialog {
public:
    explicit CColourSchemesDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillSchemeList();
    void FillChartList();
    void ReadLists();
    void EnableRemove();
    void CreateNewScheme();
    void EditTitle();
    void RemoveSelectedScheme();

    CString m_title;
    CString m_chart;
};

class CCreateNewSchemeDlg : public CHelpDialog {
public:
    CCreateNewSchemeDlg(const CString& baseTitle, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_baseTitle;
};

// Renaming takes any title, even an empty one: OK stays enabled.
class CEditSchemeTitleDlg : public CHelpDialog {
public:
    CEditSchemeTitleDlg(int scheme, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_scheme;
};

class CCreateFirstColourSchemeDlg : public CHelpDialog {
public:
    explicit CCreateFirstColourSchemeDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// Palette > Colour Schemes...: the first scheme's title when it has none,
// then the Colour Schemes dialog.
void RunColourSchemesDialogs();
