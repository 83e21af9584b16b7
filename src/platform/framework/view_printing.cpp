// The view's print job on the printer the print dialog gives.
#include "platform/framework/view.h"

#include "platform/gdi/cdc.h"
#include "platform/framework/cprint_dialog.h"
#include "platform/framework/document.h"
#include "platform/gdi/gdi.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/printers.h"

#include <cstring>
#include <string>

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (!info || !info->m_pPD)
        return FALSE;
    CPrintDialog* dialog = info->m_pPD;
    PRINTDLG& record = dialog->m_pd;
    if (record.nFromPage < record.nMinPage || record.nFromPage > record.nMaxPage)
        record.nFromPage = record.nMinPage;
    if (record.nToPage < record.nFromPage || record.nToPage > record.nMaxPage)
        record.nToPage = record.nMaxPage;
    // The job starts on the application's printer and paper, as Print Setup
    // left them.
    DEVMODE mode{};
    CWinApp* app = AfxGetApp();
    if (!record.hDevMode && !record.hDevNames && app && app->GetPrinterDeviceDefaults(&mode) && mode.dmDeviceName[0]) {
        const std::string name(mode.dmDeviceName, strnlen(mode.dmDeviceName, CCHDEVICENAME));
        record.hDevNames = MakeDevNamesBlock(name, "", name == DefaultPrinterName());
        record.hDevMode = MakeDevModeBlock(mode);
    }
    if (info->m_bPreview || info->m_bDirect) {
        // No question: the application's printer, else the default one.
        if (!record.hDevMode && !dialog->GetDefaults())
            return FALSE;
        if (!record.hDC && !dialog->CreatePrinterDC())
            return info->m_bPreview; // the preview makes do with the page size
        return TRUE;
    } else {
        record.Flags |= PD_RETURNDC;
        if (dialog->DoModal() != IDOK)
            return FALSE;
        if (!record.hDC && !dialog->CreatePrinterDC())
            return FALSE;
    }
    return record.hDC != nullptr;
}

void CView::OnFilePrint()
{
    RunPrintJob(FALSE);
}

void CView::OnFilePrintDirect()
{
    RunPrintJob(TRUE);
}

void CView::RunPrintJob(BOOL direct)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    if (!OnPreparePrinting(&info) || !info.m_pPD->GetPrinterDC())
        return;
    CDC dc;
    dc.Attach(info.m_pPD->GetPrinterDC());
    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title.GetString();
    OnBeginPrinting(&dc, &info);
    bool ok = ::StartDoc(dc.m_hDC, &doc) > 0;
    // The range is read after OnBeginPrinting, which may change it.
    // Copies come back from the dialog for the program to make: uncollated
    // ones repeat each page (collated ones are the view's to number).
    UINT last = info.GetToPage();
    const int repeats = info.m_pPD->PrintCollate() ? 1 : info.m_pPD->GetCopies();
    for (info.m_nCurPage = info.GetFromPage(); ok && info.m_nCurPage <= last && info.m_bContinuePrinting;
         ++info.m_nCurPage) {
        for (int copy = 0; ok && copy < repeats && info.m_bContinuePrinting; ++copy) {
            ok = ::StartPage(dc.m_hDC) > 0;
            if (!ok)
                break;
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting) {
                ::EndPage(dc.m_hDC);
                break;
            }
            info.m_rectDraw = CRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            dc.DPtoLP(&info.m_rectDraw);
            OnPrint(&dc, &info);
            ok = ::EndPage(dc.m_hDC) > 0;
        }
    }
    OnEndPrinting(&dc, &info);
    if (ok)
        ::EndDoc(dc.m_hDC);
    else
        ::AbortDoc(dc.m_hDC);
    // The context belongs to the print information, which deletes it.
    dc.Detach();
}

BOOL CView::DoPrintPreview(UINT barTemplateId, CView* printView, CRuntimeClass* previewViewClass,
                           CPrintPreviewState* state)
{
    return ::DoPrintPreview(barTemplateId, printView ? printView : this, previewViewClass, state);
}
