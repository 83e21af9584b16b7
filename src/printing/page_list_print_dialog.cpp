/*
 * Turns the page list typed in the print dialog into the caller's vector of page numbers and fills
 * in the print record for the job. Changing or leaving the edit parses the text again, and OK
 * reads the controls once more and settles the caller's flag. DoModal then works from that flag
 * and list once the base dialog has returned IDOK. The vector follows the edit while the dialog is
 * still open, whereas the flag is written only on OK; both belong to the caller and must outlive
 * the dialog.
 */
#include "printing/page_list_print_dialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/data_exchange.h"
#include "printsettings/print_accessors.h"

#include <algorithm>
#include <cctype>

BEGIN_MESSAGE_MAP(CPageListPrintDialog, CPrintDialog)
    ON_BN_CLICKED(IDC_PRINT_ALL, OnAllOrSelection)
    ON_BN_CLICKED(IDC_PRINT_SELECTION, OnAllOrSelection)
    ON_BN_CLICKED(IDC_PRINT_PAGES, OnPages)
    ON_EN_CHANGE(IDC_PAGE_LIST, OnPageListChanged)
    ON_EN_KILLFOCUS(IDC_PAGE_LIST, OnPageListChanged)
    ON_EN_SETFOCUS(IDC_PAGE_LIST, OnPageListFocus)
END_MESSAGE_MAP()

CPageListPrintDialog::CPageListPrintDialog(std::vector<int>* pageList, int* useList, BOOL printSetupOnly,
                                           DWORD flags, CWnd* parent)
    : CPrintDialog(printSetupOnly, flags, parent), m_pageList(pageList), m_useList(useList)
{
}

void CPageListPrintDialog::ParsePageList(const CString& text)
{
    if (!m_pageList)
        return;
    const char* p = text.GetString();
    // isdigit is undefined for negative values other than EOF, so the char is cast first.
    const auto digit = [](char c) { return std::isdigit((unsigned char)c) != 0; };
    // A number of at most nine digits: pages beyond that cannot exist and
    // would overflow.
    const auto number = [&](const char*& at) {
        long long value = 0;
        while (digit(*at)) {
            // Once the value reaches 1000000000 the remaining digits are passed over without being
            // added, so the pointer still ends behind the number.
            if (value < 1000000000)
                value = value * 10 + (*at - '0');
            ++at;
        }
        return (int)std::min<long long>(value, 1000000000);
    };
    // Pages past the last one a job can print are left out rather than
    // listed one by one.
    constexpr int kPageLimit = 0xFFFF;
    while (*p) {
        while (*p && !digit(*p))
            ++p;
        if (!*p)
            break;
        const int a = number(p);
        m_pageList->push_back(a);
        if (!*p)
            break;
        // Only a hyphen directly after the number opens a range: "5-12" gives 5 here and 6 to 12
        // below, while "5 -12" gives just 5 and 12.
        if (*p != '-')
            continue;
        while (*p && !digit(*p))
            ++p;
        if (!*p)
            break;
        const int b = number(p);
        // The first page is already listed, so "12-9" adds 11, 10 and 9, and "7-7" adds nothing.
        if (b >= a) {
            for (int page = a + 1; page <= b && page <= kPageLimit; ++page)
                m_pageList->push_back(page);
        } else {
            for (int page = std::min(a - 1, kPageLimit); page >= b; --page)
                m_pageList->push_back(page);
        }
    }
}

BOOL CPageListPrintDialog::OnInitDialog()
{
    CPrintDialog::OnInitDialog();
    for (int id : {1089, 1090, IDC_PRINT_FROM, IDC_PRINT_TO, IDC_PRINT_SELECTION})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(SW_HIDE);
    if (CWnd* list = GetDlgItem(IDC_PAGE_LIST))
        list->EnableWindow(m_pd.nMaxPage > 1);
    return TRUE;
}

void CPageListPrintDialog::DoDataExchange(CDataExchange* dx)
{
    CPrintDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PAGE_LIST, m_pageListText);
    DDX_Radio(dx, IDC_PRINT_ALL, m_rangeChoice);
}

void CPageListPrintDialog::ShowRangeChoice()
{
    CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES,
                     m_rangeChoice == 1 ? IDC_PRINT_PAGES : m_rangeChoice == 2 ? IDC_PRINT_SELECTION : IDC_PRINT_ALL);
}

void CPageListPrintDialog::OnAllOrSelection()
{
    if (CWnd* list = GetDlgItem(IDC_PAGE_LIST))
        list->EnableWindow(FALSE);
}

void CPageListPrintDialog::OnPages()
{
    if (CWnd* list = GetDlgItem(IDC_PAGE_LIST))
        list->EnableWindow(TRUE);
}

void CPageListPrintDialog::OnPageListChanged()
{
    if (m_reparsing || !m_pageList)
        return;
    // Keeps a notification raised during the update from clearing the list while it is being
    // filled.
    m_reparsing = true;
    UpdateData(TRUE);
    m_pageList->clear();
    ParsePageList(m_pageListText);
    m_rangeChoice = m_pageList->empty() ? 0 : 1;
    ShowRangeChoice();
    m_reparsing = false;
}

void CPageListPrintDialog::OnPageListFocus()
{
    // Reading the controls overwrites m_rangeChoice, so the choice of the page list has to be set
    // afterwards.
    UpdateData(TRUE);
    m_rangeChoice = 1;
    ShowRangeChoice();
}

void CPageListPrintDialog::OnOK()
{
    UpdateData(TRUE);
    if (m_rangeChoice == 1 && m_pageList) {
        *m_useList = 1;
        // ParsePageList appends, so without the clear the pages from earlier edits would be listed
        // twice.
        m_pageList->clear();
        ParsePageList(m_pageListText);
    } else if (m_useList) {
        *m_useList = 0;
    }
    CPrintDialog::OnOK();
}

INT_PTR CPageListPrintDialog::DoModal()
{
    const INT_PTR result = CPrintDialog::DoModal();
    if (result != IDOK)
        return result;
    m_pd.nFromPage = 1;
    if (m_useList && *m_useList && m_pageList) {
        // The job counts list entries, not page numbers: "1,3,5-12" holds ten entries, so it runs
        // from 1 to 10.
        const WORD count = (WORD)std::min<size_t>(m_pageList->size(), 0xFFFF);
        m_pd.nToPage = m_pd.nMaxPage = count;
        m_pd.Flags = (m_pd.Flags & ~(DWORD)PD_SELECTION) | PD_PAGENUMS;
    } else {
        m_pd.nToPage = (WORD)std::max(1, GetPrintOption(9));
        m_pd.Flags &= ~(DWORD)(PD_SELECTION | PD_PAGENUMS);
    }
    // Collated copies count as further pages: 10 pages in 3 copies end at 30, capped at what a
    // WORD can hold.
    if (PrintCollate())
        m_pd.nToPage = (WORD)std::min(0xFFFF, (int)m_pd.nToPage * GetCopies());
    return result;
}
