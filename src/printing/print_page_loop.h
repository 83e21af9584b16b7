// The page loop of the program's small print jobs: a document named after
// the main window, the chosen pages for every copy (copies outside the
// pages when collated, inside when not), and the document ended or, after
// a failure, abandoned.
#pragma once

#include "platform/base/windows_types.h"

#include <functional>

class CDC;
struct PRINTDLG;

// Pages count from 1 and are clipped to 1 .. lastPage. draw runs between
// the start and the end of each page. While the job runs the "Printing"
// dialog shows jobName and owner (the main window when null) is disabled;
// its Cancel abandons the job after the page in progress. TRUE when every
// page printed and nothing was cancelled.
BOOL PrintPageLoop(PRINTDLG* pd, int lastPage, const std::function<void(CDC* dc, int page)>& draw,
                   const char* jobName = "Design Information", HWND owner = nullptr);

// The print dialog of a small job of pages 1 .. pages, one collated copy,
// asking for a context; on OK the chosen printer becomes the
// application's. FALSE on Cancel. The caller frees the record's blocks
// (FreePrintDialogBlocks) and deletes its context.
BOOL RunPagesPrintDialog(PRINTDLG* pd, int pages);
void FreePrintDialogBlocks(PRINTDLG* pd);
// Replaces the record's context, on which a job has ended, with a new one
// of the same printer and settings for the next job. FALSE, with no
// context, when the printer cannot be had.
BOOL RenewPrintDialogContext(PRINTDLG* pd);
