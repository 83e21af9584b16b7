// The program's own printer jobs: the modeless "Printing" dialog whose
// Cancel stops the rows of cells being drawn and abandons the job at the
// end of the page in progress, the abort
// procedure that keeps that dialog answering while pages are drawn, and
// PrintPages, which prints the active design's pages without its view.
#pragma once

#include "platform/base/windows_types.h"

struct PRINTDLG;

// Shows the "Printing" dialog naming the job ("<untitled>" for an empty
// name), owned by and disabling owner (the main window when null), and
// clears the cancel flag. The owner's enabled state comes back when the
// dialog goes, by Cancel or by EndPrintingDialog.
void BeginPrintingDialog(const char* jobName, HWND owner);
// Closes the dialog unless Cancel already did; the job's cancel flag is
// cleared for whatever prints next.
void EndPrintingDialog();
HWND GetPrintingDialog();
// The cancel flag of the running job, which the page renderers test.
BOOL IsPrintJobCancelled();
// While a "Printing" dialog exists, dispatches its pending messages until
// none is left or the job is cancelled; FALSE once it is cancelled.
BOOL PrintAbortProc(HDC dc, int error);
// Lets a "Printing" dialog take a click on Cancel while a page is drawn:
// TRUE once the job is cancelled.
BOOL PollPrintCancel();

// Prints pages nFromPage .. nToPage of the active design on pd's context,
// nCopies times (collated or page by page), with the main window disabled
// and the "Printing" dialog showing title. TRUE when every page ended
// and nothing was cancelled.
BOOL PrintPages(PRINTDLG* pd, const char* title);
