/*
 * Runs small print jobs from the print dialog to the end of the document. RunPagesPrintDialog
 * fills the dialog record, PrintPageLoop prints on its context, and RenewPrintDialogContext
 * replaces that context between the jobs of a run. The record owns the context and two memory
 * blocks, which stay with the caller until freed.
 */
#include "printing/print_page_loop.h"

#include "platform/base/global_memory.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/print_job.h"
#include "platform/gdi/printers.h"
#include "platform/windows/window.h"
#include "printing/printing_dialog.h"
#include "printsettings/print_accessors.h"
#include "printsettings/print_settings_session.h"
#include "shell/frame_commands.h"

#include <algorithm>
#include <string>

int ListingPageCount(int lines, int linesPerPage)
{
    if (linesPerPage < 1)
        linesPerPage = 1;
    // Subtracting 1 first keeps a full last page from adding an empty one: 120 lines at 60 a page
    // give 119 / 60 + 1 = 2 pages, and 121 lines give 3.
    return lines <= 0 ? 1 : (lines - 1) / linesPerPage + 1;
}

BOOL PrintPageLoop(PRINTDLG* pd, int lastPage, const std::function<void(CDC* dc, int page)>& draw,
                   const char* jobName, HWND owner)
{
    if (!pd || !pd->hDC)
        return FALSE;
    BeginPrintingDialog(jobName, owner);
    SetAbortProc(pd->hDC, PrintAbortProc);
    // The job's name is the main window's title, cut to 39 characters.
    char title[40] = "";
    if (HWND mainWindow = GetMainWindowHandle())
        GetWindowText(mainWindow, title, sizeof title);
    DOCINFO doc{};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = title;
    // StartDoc returns a job number above 0 on success. After a failure printed stays FALSE and
    // printPage skips every page.
    BOOL printed = StartDoc(pd->hDC, &doc) > 0;
    const int copies = std::max((int)pd->nCopies, 1);
    const int from = std::max((int)pd->nFromPage, 1);
    const int to = std::min((int)pd->nToPage, std::max(lastPage, 1));
    CDC* dc = CDC::FromHandle(pd->hDC);
    auto printPage = [&](int page) {
        if (!printed)
            return;
        if (StartPage(pd->hDC) <= 0) {
            printed = FALSE;
            return;
        }
        draw(dc, page);
        // Cancelling is noticed here, once the page has ended. The loops still run through, but
        // their later calls return at once.
        if (EndPage(pd->hDC) <= 0 || IsPrintJobCancelled())
            printed = FALSE;
    };
    if (pd->Flags & PD_COLLATE) {
        for (int copy = 0; copy < copies; ++copy)
            for (int page = from; page <= to; ++page)
                printPage(page);
    } else {
        for (int page = from; page <= to; ++page)
            for (int copy = 0; copy < copies; ++copy)
                printPage(page);
    }
    // A cancelled job was abandoned when its page ended.
    const BOOL cancelled = IsPrintJobCancelled();
    // A complete job is ended and a failed one aborted; a cancelled one gets neither call.
    if (printed)
        EndDoc(pd->hDC);
    else if (!cancelled)
        AbortDoc(pd->hDC);
    SetAbortProc(pd->hDC, nullptr);
    EndPrintingDialog();
    return printed && !cancelled;
}

BOOL RunPagesPrintDialog(PRINTDLG* pd, int pages)
{
    *pd = PRINTDLG{};
    pd->lStructSize = 66;
    pd->hwndOwner = GetMainWindowHandle();
    pd->Flags = PD_RETURNDC | PD_COLLATE;
    pd->nFromPage = pd->nMinPage = 1;
    // The dialog keeps page numbers in 16 bits, so the count is held between 1 and 65535 before
    // the cast.
    pd->nToPage = pd->nMaxPage = (WORD)std::clamp(pages, 1, 0xFFFF);
    pd->nCopies = 1;
    if (!PrintDlg(pd))
        return FALSE;
    if (CWinApp* app = AfxGetApp(); app && pd->hDevMode) {
        // The handle refers to global memory, which must be locked to get a pointer and unlocked
        // after the settings are used.
        if (const auto* mode = (const DEVMODE*)GlobalLock(pd->hDevMode)) {
            app->SetPrinterDeviceDefaults(*mode);
            GlobalUnlock(pd->hDevMode);
        }
    }
    return TRUE;
}

void FreePrintDialogBlocks(PRINTDLG* pd)
{
    GlobalFree(pd->hDevMode);
    GlobalFree(pd->hDevNames);
    pd->hDevMode = pd->hDevNames = nullptr;
}

std::string JobOutputFile(const std::string& output, int job)
{
    if (job <= 1 || output.empty())
        return output;
    // Only a point of the file name starts its extension.
    const size_t slash = output.find_last_of("\\/");
    // For C:\Out.v1\roses the last point lies before the last slash, so it belongs to the folder
    // and job 2 writes C:\Out.v1\roses-2.
    size_t point = output.rfind('.');
    if (point == std::string::npos || (slash != std::string::npos && point < slash))
        point = output.size();
    return output.substr(0, point) + "-" + std::to_string(job) + output.substr(point);
}

BOOL RenewPrintDialogContext(PRINTDLG* pd, int nextJob)
{
    // The old context goes first, so on every failure below the record holds null and not a
    // deleted handle.
    if (pd->hDC)
        DeleteDC(pd->hDC);
    pd->hDC = nullptr;
    std::string printer, output;
    DEVMODE mode{};
    if (!pd->hDevNames || !ReadDevNamesBlock(pd->hDevNames, &printer, &output))
        return FALSE;
    // Without a readable settings block the context is created with none, and the call can still
    // succeed.
    const bool hasMode = pd->hDevMode && ReadDevModeBlock(pd->hDevMode, &mode);
    output = JobOutputFile(output, nextJob);
    pd->hDC = CreatePrinterContext(printer.c_str(), output.c_str(), hasMode ? &mode : nullptr);
    return pd->hDC != nullptr;
}

void PrintActiveDesignAsJob(PRINTDLG* pd, const char* title, int* jobs)
{
    SetupPrintSettings(FALSE, FALSE, 0, 0);
    // Option 9 is read after the set-up above, which lays the design out anew.
    const WORD pages = (WORD)std::clamp(GetPrintOption(9), 1, 0xFFFF);
    pd->nFromPage = pd->nMinPage = 1;
    pd->nToPage = pd->nMaxPage = pages;
    // Afterwards *jobs goes up before the renewal: from 0 it becomes 1, and the context is made
    // for job 2.
    PrintPages(pd, title);
    // To a file printer each job writes a file of its own.
    RenewPrintDialogContext(pd, ++*jobs + 1);
}
