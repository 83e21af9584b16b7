// The view's side of printing and print preview: the job's page count and
// page information, the page-list print dialog, collated copies, and each
// page handed to the page renderer.
#include "view/tavel_view.h"

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "document/tavel_doc.h"
#include "foundation/program_settings.h"
#include "knitting/panels/garment_outline_panel.h"
#include "platform/framework/cprint_dialog.h"
#include "platform/framework/print_info.h"
#include "platform/framework/print_preview.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/printer_settings.h"
#include "platform/gdi/printers.h"
#include "platform/windows/message_box.h"
#include "printing/page_list_print_dialog.h"
#include "printing/print_page_state.h"
#include "printing/print_pagination.h"
#include "printing/printer_dc.h"
#include "printing/view_page_printing.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// One job at a time: the pages typed in the page-list dialog, whether the
// list is in use, and the page layout of the job.
struct ViewPrintJob {
    std::vector<int> pageList;
    int pageListInUse = 0;
    CPrintPageInfo pageInfo;
    int garmentPages = 1;
    // A page layout's or organiser's own paper, applied to the application's
    // printer from preparing to the end of the job.
    std::unique_ptr<CPrinterSetupScope> paper;
};

ViewPrintJob& PrintJob()
{
    static ViewPrintJob job;
    return job;
}


} // namespace

CGarmentInstructionsPiece* CTavelView::GarmentInstructions() const
{
    CTavelDoc* document = GetDocument();
    return document && document->GetDesignType() == 0x800000 ? document->GetInstructionsPiece() : nullptr;
}

BOOL CTavelView::OnPreparePrinting(CPrintInfo* info)
{
    ViewPrintJob& job = PrintJob();
    job.paper.reset();
    job.paper = std::make_unique<CPrinterSetupScope>(GetDocument());
    SetupPrintSettings(FALSE, FALSE, 0, 0);
    if (!GetUseOldPrint() && !(info->m_pPD->m_pd.Flags & PD_PRINTSETUP)) {
        const DWORD flags = (info->m_pPD->m_pd.Flags | PD_ENABLEPRINTTEMPLATE) &
                            ~(DWORD)(PD_USEDEVMODECOPIESANDCOLLATE | PD_RETURNDC | PD_NOPAGENUMS);
        delete info->m_pPD;
        auto* dialog = new CPageListPrintDialog(&job.pageList, &job.pageListInUse, FALSE, flags, this);
        dialog->m_pd.hInstance = nullptr;
        dialog->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(IDD_PAGE_LIST_PRINT);
        info->m_pPD = dialog;
    }
    // The print dialog starts from the layout's orientation; the preview
    // asks for the printer's defaults, which already carry it.
    CTavelDoc* document = GetDocument();
    if (document && document->IsPageLayoutType() && !info->m_bPreview && !info->m_pPD->m_pd.hDevMode) {
        DEVMODE mode{};
        if (AfxGetApp()->GetPrinterDeviceDefaults(&mode)) {
            mode.dmFields |= DM_ORIENTATION;
            mode.dmOrientation =
                document->GetPrinterSetup().orientation == 2 ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            info->m_pPD->m_pd.hDevMode = MakeDevModeBlock(mode);
        }
    }
    info->SetMinPage(1);
    int pages = job.pageListInUse ? (int)job.pageList.size() : GetPrintOption(9);
    // A garment prints its written pattern, as many pages as it takes.
    if (GarmentInstructions() && !job.pageListInUse)
        if (HDC printer = CreatePrinterDC()) {
            job.garmentPages =
                GarmentInstructions()->PrintPage(CDC::FromHandle(printer), GetPageContentRect(printer), 1, FALSE);
            pages = job.garmentPages;
            DeletePrinterDC(printer);
        }
    info->SetMaxPage((UINT)std::clamp(pages, 1, 0xFFFF));
    if (HDC printer = CreatePrinterDC()) {
        int left = 0, top = 0, right = 0, bottom = 0;
        GetPrintArea(&left, &top, &right, &bottom);
        job.pageInfo = CPrintPageInfo();
        CalcPrintPageInfo(printer, &job.pageInfo, right - left, bottom - top);
        DeletePrinterDC(printer);
    }
    if (DoPreparePrinting(info))
        return TRUE;
    // No job follows, so no end of one: the application's paper comes back now.
    job.paper.reset();
    return FALSE;
}

void CTavelView::OnBeginPrinting(CDC*, CPrintInfo* info)
{
    ViewPrintJob& job = PrintJob();
    CPrintDialog* dialog = info->m_pPD;
    const int copies = dialog->GetCopies();
    if (dialog->PrintCollate() && copies > 1)
        info->SetMaxPage((UINT)std::min<long>(0xFFFF, (long)(info->GetMaxPage() - info->GetMinPage() + 1) * copies));
    if (job.pageListInUse)
        info->SetMaxPage((UINT)std::min<long>(0xFFFF, (long)job.pageList.size() * copies));
    SuspendRedraw(TRUE, FALSE);
}

void CTavelView::OnPrint(CDC* dc, CPrintInfo* info)
{
    ViewPrintJob& job = PrintJob();
    CTavelDoc* document = GetDocument();
    CActiveDocumentScope scope(document);
    CTavelView* previousView = SetActiveView(this);
    const int running = (int)info->m_nCurPage;
    int page = 1;
    if (CGarmentInstructionsPiece* instructions = GarmentInstructions()) {
        if (dc && dc->m_hDC) {
            page = job.pageListInUse && !job.pageList.empty()
                       ? job.pageList[(size_t)(running - 1) % job.pageList.size()]
                       : (running - 1) % std::max(1, job.garmentPages) + 1;
            // The page in the context's logical units: a preview draws
            // printer pixels through a mapping onto a screen bitmap, whose
            // own device size is not the page's.
            // The written pattern keeps the page's margins.
            const RECT area =
                info->m_rectDraw.IsRectEmpty() ? GetPageContentRect(dc) : KeepInsidePageMargins(dc, info->m_rectDraw);
            instructions->PrintPage(dc, area, page, TRUE);
        }
        SetActiveView(previousView);
        return;
    }
    if (job.pageListInUse && !job.pageList.empty()) {
        page = job.pageList[(size_t)(running - 1) % job.pageList.size()];
    } else {
        const int count = std::max(1, GetPrintOption(9));
        page = (running - 1) % count + 1;
    }
    PrintViewPage(dc, &job.pageInfo, page, 0, 1.0);
    SetActiveView(previousView);
}

void CTavelView::OnEndPrinting(CDC*, CPrintInfo*)
{
    PrintJob().paper.reset();
    SuspendRedraw(FALSE, FALSE);
    PrintJob().pageListInUse = 0;
}

BOOL CTavelView::RunPrintPreview(UINT previewBar)
{
    CTavelDoc* document = GetDocument();
    if (document && document->GetDesignType() == 0x800000)
        previewBar = 4763;
    // The preview owns the state from here, and frees it when it fails.
    if (DoPrintPreview(previewBar, this, RUNTIME_CLASS(CPreviewView), new CPrintPreviewState))
        return TRUE;
    AfxMessageBox("Failed to start the print preview.", MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}

void CTavelView::OnFilePrintPreview()
{
    RunPrintPreview(4456);
}

BOOL CTavelView::PrintPreviewOfKind(int kind)
{
    switch (kind) {
    case 1: return RunPrintPreview(4492);
    case 2: return RunPrintPreview(4493);
    case 3: return RunPrintPreview(4494);
    case 4: return RunPrintPreview(4779);
    default: return RunPrintPreview(4456);
    }
}
