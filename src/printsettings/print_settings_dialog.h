// The Print Settings dialog as a run of print settings shows it.
#pragma once

#include "platform/base/windows_types.h"
#include "printsettings/print_page_count.h"

// Runs the dialog over the working values: IDOK when the values are to be
// stored, 0 when the run ends without them; previewRequested is set when
// the user chose "Print Preview".
int RunPrintSettingsDialog(int initialCommand, BOOL* previewRequested);
// Counts the pages from the working values and shows "Number of pages:
// %d" in the dialog's control 111.
CPrintPageCount ShowPrintPageCount(HWND dialog);
