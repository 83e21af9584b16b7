// The print jobs that write files: a page rendered into an off-screen
// bitmap that stands in for the printer, written as a picture file, an EPS
// file with the vector part of the page and optionally its bitmap, or a PDF
// file of every page.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <functional>

class CDC;
class CStatusWnd;

// Each shows its print-to-file dialog and, on OK, writes the file. TRUE
// also when the dialog was cancelled.
BOOL PrintDesignToBitmapFile();
BOOL PrintDesignToEpsFile();
BOOL PrintDesignToPdfFile();

// The files themselves, for the active design, with what the dialogs
// chose; the status window, when given, shows the steps. FALSE, after
// saying why, when nothing or not all was written.
BOOL WriteDesignBitmapFile(const CString& path, double widthInches, double heightInches, int resolution, int bits,
                           int format, BOOL trimWhite, int page, CStatusWnd* status);
// Any page into a picture file: draw gets the off-screen context, standing
// in for a printer at the resolution, its size in pixels and the scale
// from the context's own resolution.
using CPageBitmapDrawer = std::function<void(CDC* dc, int width, int height, double scale)>;
BOOL WritePageBitmapFile(const CString& path, double widthInches, double heightInches, int resolution, int bits,
                         int format, BOOL trimWhite, CStatusWnd* status, const CPageBitmapDrawer& draw);
struct CEpsFileOptions {
    BOOL level2 = TRUE;
    BOOL epsf3 = TRUE;
    BOOL textAsGraphics = TRUE;
    BOOL storeBitmap = TRUE;
    int bits = 24;
    int bitmapResolution = 150;
};
BOOL WriteDesignEpsFile(const CString& path, double widthInches, double heightInches, int resolution, int page,
                        const CEpsFileOptions& options, CStatusWnd* status);
// Every page of the printout on paper of the size (inches).
BOOL WriteDesignPdfFile(const CString& path, double paperWidthInches, double paperHeightInches, CStatusWnd* status);

// The size of the off-screen bitmap of a page width by height inches at the
// resolution: truncation of resolution x size + 1, the width rounded up to
// a multiple of 8.
void GetPrintBitmapSize(double widthInches, double heightInches, int resolution, int* width, int* height);
