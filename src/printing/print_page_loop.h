// The page loop of the program's small print jobs: a document named after
// the main window, the chosen pages for every copy (copies outside the
// pages when collated, inside when not), and the document ended or, after
// a failure, abandoned.
#pragma once

#include "platform/base/windows_types.h"

#include <functional>
#include <string>

class CDC;
struct PRINTDLG;

// Pages count from 1 and are clipped to 1 .. lastPage. draw runs between
// the start and the end of each page. While the job runs the "Printing"
// dialog shows jobName and owner (the main window when null) is disabled;
// its Cancel abandons the job after the page in progress. TRUE when every
// page printed and nothing was cancelled.
BOOL PrintPageLoop(PRINTDLG* pd, int lastPage, const std::function<void(CDC* dc, int page)>& draw,
                   const char* jobName = "Design Information", HWND owner = nullptr);

// The printed pages a listing of lines 1 to lines takes at linesPerPage a
// page: a part page counts whole, and a listing of no lines still prints
// its one page.
int ListingPageCount(int lines, int linesPerPage);

// The print dialog of a small job of pages 1 .. pages, one collated copy,
// asking for a context; on OK the chosen printer becomes the
// application's. FALSE on Cancel. The caller frees the record's blocks
// (FreePrintDialogBlocks) and deletes its context.
BOOL RunPagesPrintDialog(PRINTDLG* pd, int pages);
void FreePrintDialogBlocks(PRINTDLG* pd);
// Replaces the record's context, on which a job has ended, with a new one
// of the same printer and settings for the run's job nextJob (from 1).
// A printer that writes a file writes each job to a file of its own, so
// that a job does not replace the one before it: the first to the chosen
// file, the later ones to files named after it (JobOutputFile). FALSE,
// with no context, when the printer cannot be had.
BOOL RenewPrintDialogContext(PRINTDLG* pd, int nextJob);
// Prints every page of the active design, as its print settings lay them
// out, on the record's printer as a job of its own with the title, then
// renews the record's context for the next job. *jobs counts the run's
// jobs printed so far (0 before the first).
void PrintActiveDesignAsJob(PRINTDLG* pd, const char* title, int* jobs);
// The file job (from 1) of a run writes when output was chosen: output
// itself for the first, else output with "-" and the job's number before
// its extension (C:\Out\roses.pdf, job 2: C:\Out\roses-2.pdf).
std::string JobOutputFile(const std::string& output, int job);
