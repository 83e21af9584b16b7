/*
 * Sets up a print job's dialog and passes page limits and ranges through its PRINTDLG record, the
 * one place where they are kept. The object owns the dialog and the printer context in that
 * record.
 */
#include "platform/framework/print_info.h"

#include "platform/framework/cprint_dialog.h"
#include "platform/gdi/gdi.h"

CPrintInfo::CPrintInfo() : m_pPD(new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    // 0xFFFF is the largest page a WORD can hold, so the job is open-ended until a view sets a
    // maximum.
    m_pPD->m_pd.nMinPage = 1;
    m_pPD->m_pd.nMaxPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    // The job's printer context goes with it.
    if (m_pPD && m_pPD->m_pd.hDC) {
        // Deleted before the dialog, whose record holds the handle.
        DeleteDC(m_pPD->m_pd.hDC);
        m_pPD->m_pd.hDC = nullptr;
    }
    delete m_pPD;
}

void CPrintInfo::SetMinPage(UINT page)
{
    m_pPD->m_pd.nMinPage = (WORD)page;
}

void CPrintInfo::SetMaxPage(UINT page)
{
    m_pPD->m_pd.nMaxPage = (WORD)page;
}

UINT CPrintInfo::GetMinPage() const
{
    return m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetMaxPage() const
{
    return m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetFromPage() const
{
    return m_pPD->PrintRange() ? m_pPD->m_pd.nFromPage : m_pPD->m_pd.nMinPage;
}

UINT CPrintInfo::GetToPage() const
{
    return m_pPD->PrintRange() ? m_pPD->m_pd.nToPage : m_pPD->m_pd.nMaxPage;
}

UINT CPrintInfo::GetOffsetPage() const
{
    return m_pPD->m_pd.nFromPage - m_pPD->m_pd.nMinPage;
}
