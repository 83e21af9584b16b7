// CPageListPrintDialog: the print dialog of a design printed through the
// view, in which the pages are typed as a list of numbers and ranges
// ("1,3,5-12") instead of one from-to range. The view keeps the list and a
// flag saying that it is in use, and prints page k of the job as the k-th
// entry of the list.
#pragma once

#include "platform/framework/cprint_dialog.h"

#include <vector>

// The print dialog template with the page-list edit.
constexpr UINT IDD_PAGE_LIST_PRINT = 1538;
constexpr int IDC_PAGE_LIST = 2282;

class CPageListPrintDialog : public CPrintDialog {
public:
    CPageListPrintDialog(std::vector<int>* pageList, int* useList, BOOL printSetupOnly, DWORD flags,
                         CWnd* parent = nullptr);

    // Appends the pages of the text to the list: numbers, and ranges
    // written "a-b" (ascending or descending); anything else separates.
    void ParsePageList(const CString& text);
    // The record as the print loop needs it after OK: pages 1 to the
    // list's length with the list, else to the job's page count; times the
    // copies when collated.
    INT_PTR DoModal() override;

    CString m_pageListText;
    int m_rangeChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

    void OnAllOrSelection();
    void OnPages();
    void OnPageListChanged();
    void OnPageListFocus();

private:
    // The radio buttons follow the range choice; the list's text stays as
    // typed.
    void ShowRangeChoice();

    std::vector<int>* m_pageList;
    int* m_useList;
    bool m_reparsing = false;

    DECLARE_MESSAGE_MAP()
};
