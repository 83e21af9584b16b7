#include "printing/todo_list_printing.h"

#include "database/todo_list_dlg.h"
#include "platform/base/global_memory.h"
#include "platform/framework/print_dialog.h"
#include "platform/framework/win_app.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"
#include "printing/print_page_loop.h"
#include "printing/printer_dc.h"
#include "shell/frame_commands.h"

#include <algorithm>

namespace {

// Pages of the printout in the list's lines on the application's printer,
// a part page counting whole; 1 without a printer.
int CountToDoPages(CToDoListDlg* dialog)
{
    HDC printer = CreatePrinterDC();
    if (!printer)
        return 1;
    const int lines = dialog->GetPrintLinesPerPage(CDC::FromHandle(printer));
    DeletePrinterDC(printer);
    return ListingPageCount(dialog->GetPrintPageCount(), lines);
}

} // namespace

BOOL PrintToDoList(CToDoListDlg* dialog)
{
    const int pages = std::clamp(CountToDoPages(dialog), 1, 0xFFFF);
    PRINTDLG pd{};
    if (!RunPagesPrintDialog(&pd, pages))
        return TRUE;
    BOOL printed = FALSE;
    if (pd.hDC) {
        dialog->EnableWindow(FALSE);
        const int left = GetLeftMarginPixels(pd.hDC);
        const int top = GetTopMarginPixels(pd.hDC);
        printed = PrintPageLoop(&pd, pages, [&](CDC* dc, int page) {
            // Logical (0, 0) at the page's left and top margins.
            dc->SetWindowOrg(-left, -top);
            dialog->DrawPrintPage(dc, page - 1);
        }, "Design Information", dialog->GetSafeHwnd());
        dialog->EnableWindow(TRUE);
        DeleteDC(pd.hDC);
    }
    FreePrintDialogBlocks(&pd);
    return printed;
}
