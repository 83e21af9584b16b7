// The print jobs that write files: a page rendered into an off-screen
// bitmap that stands in for the printer, written as a picture file, an EPS
// file with the vector part of the page and optionally its bitmap, or a PDF
// file of every page.
#pragma once

#include "platform/base/windows_types.h"

class CPrintToFileDlg;

// Each shows its print-to-file dialog and, on OK, writes the file. TRUE
// also when the dialog was cancelled.
BOOL PrintDesignToBitmapFile();
BOOL PrintDesignToEpsFile();
BOOL PrintDesignToPdfFile();

// The size of the off-screen bitmap of a page width by height inches at the
// resolution: truncation of resolution x size + 1, the width rounded up to
// a multiple of 8.
void GetPrintBitmapSize(double widthInches, double heightInches, int resolution, int* width, int* height);
