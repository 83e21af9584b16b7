// Dialogs that choose among charts or order them: the preferred thread
// maker and default palette, the order of a colour key's chart columns,
// how a chart is shown (by number or in chart order), and a check list of
// charts kept as a comma-separated text.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/cstring.h"
#include "platform/windows/list_box.h"
#include "threads/chart_list_item.h"

#include <vector>

class CColourKeyTable;

class CSetupChartPreferenceDlg : public CBaseDialog {
public:
    explicit CSetupChartPreferenceDlg(CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void SelectPaletteOfMaker();

    std::vector<CChartListItem> m_items;
    int m_count = 0;
};

// Runs the preference dialog over the main window (the chart list check
// asks through this after a rebuild).
void RunSetupChartPreference();

class CChartSortOrderDlg : public CBaseDialog {
public:
    // order holds one key table column per position, ended by -1; the
    // dialog changes it in place.
    CChartSortOrderDlg(CColourKeyTable* table, int* order, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill(int selected);
    int Positions() const;

    CColourKeyTable* m_table;
    int* m_order;
};

class CSortChartDlg : public CHelpDialog {
public:
    // OK writes 0 (chart order) or 1 (by number) to result.
    CSortChartDlg(int* result, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int* m_result;
};

class CSelectColourChartsDlg : public CHelpDialog {
public:
    // OK rewrites charts, the comma-separated menu names checked.
    CSelectColourChartsDlg(CString* charts, CWnd* parent);
    CCheckListBox& GetList() { return m_list; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString* m_charts;
    CCheckListBox m_list;
};
