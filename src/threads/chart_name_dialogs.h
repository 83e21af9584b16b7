// Small dialogs that edit names: the names of one thread chart entry, one
// fabric chart entry with its count and type, a chart column's title, and
// the own name of the current palette colour.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"

class CChartEntry;

class CThreadColourNamesDlg : public CHelpDialog {
public:
    // On OK the entry itself is changed.
    CThreadColourNamesDlg(CChartEntry* entry, int chartNameEditable, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CChartEntry* m_entry;
    CString m_chart, m_number, m_dutch, m_description, m_french;
    int m_chartNameEditable;
};

class CFabricInformationDlg : public CHelpDialog {
public:
    CFabricInformationDlg(CString chartName, CString number, CString description, CString fabricType,
                          double countPerInch, int chartNameEditable, CWnd* parent);

    const CString& GetChartName() const { return m_chart; }
    const CString& GetNumber() const { return m_number; }
    const CString& GetDescription() const { return m_description; }
    const CString& GetFabricType() const { return m_fabricType; }
    int GetCount() const { return m_count; }
    double GetCountPerInch() const;
    void ClampCount();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    void ReadControls();
    void WriteControls();
    void ChangeUnit(int unit);

    int m_chartNameEditable;
    CString m_chart;
    int m_count;
    CString m_description;
    CString m_number;
    int m_unit = 0;
    CString m_fabricType;
};

class CEnterNewTitleDlg : public CHelpDialog {
public:
    CEnterNewTitleDlg(CString title, CWnd* parent);
    const CString& GetTitle() const { return m_title; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_title;
};

class CColourNameDlg : public CHelpDialog {
public:
    explicit CColourNameDlg(CWnd* parent);
    const CString& GetName() const { return m_name; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_name;
};
