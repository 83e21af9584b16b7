// How many pages a printout takes: the design pages at the chosen squares
// per inch on the measured page, the key pages, and whether the key must
// go on pages of its own. The Print Settings dialog counts from its working
// values, the Print Wizard from its copy of the options; both come here.
#pragma once

#include "platform/base/windows_types.h"

class CPrintPageMetrics;
class CTavelDoc;

struct CPrintPageCount {
    int totalPages = 1;
    int designPages = 1;
    BOOL separateKey = FALSE;
    // The design needs more than one page and a key is printed.
    BOOL designSpansPages = FALSE;
};

// What a printout is counted from, besides the page.
struct CPrintPageCountInput {
    // Squares per inch; not above 0.001 fits the design to one page.
    double squaresPerInch = 0.0;
    // Cells to print across and down, before the overlap.
    int cellsAcross = 0;
    int cellsDown = 0;
    // 0 design only, 1 design and key, 2 key only.
    int what = 1;
    int overlap = 0;
    // The user's "Key and Information on Separate Pages".
    BOOL separateKey = FALSE;
    BOOL copyrightOnChart = FALSE;
    BOOL designedByOnChart = FALSE;
    // The page-order guide or the page numbers take room on tiled pages.
    BOOL pageGuide = FALSE;
    BOOL abbreviatedKey = FALSE;
    BOOL titleAboveGrid = FALSE;
};

CPrintPageCount CountPrintPages(const CPrintPageMetrics& page, const CPrintPageCountInput& input);

// The whole number of squares per inch, times factor (3.937... for per
// 10 cm), at which cells across and down fit one page; the key takes its
// height off the page when it shares the design's page.
int CountFitToOnePage(const CPrintPageMetrics& page, BOOL keyOnDesignPage, int across, int down, double factor);

// A page to fit a design on: its size in device units and its dots per
// inch.
struct CFitPage {
    int width = 2400;
    int height = 3300;
    int resolutionX = 300;
    int resolutionY = 300;
};
// The Print Wizard estimates on the printer's printable page; without a
// printer (null) on a page of 8 x 11 inches at 300 dots per inch.
CFitPage WizardFitPage(HDC printer);
// As above on that page, whose height the caller has already reduced by
// the key when the key shares it.
int CountFitToOnePage(const CFitPage& page, int across, int down, double factor);

// The cells a printout of the active document covers.
struct CPrintedCellsChoice {
    BOOL selectedAreaOnly = FALSE;
    RECT area = {-1, -1, -1, -1};
    BOOL wholeGrid = FALSE;
    // Everything stitched; widened by the framed rectangle when the frame
    // prints.
    RECT usedExtent = {0, 0, 0, 0};
    BOOL printFrame = FALSE;
    BOOL printAnnotations = FALSE;
    int border = 0;
};
void CountPrintedCells(CTavelDoc* document, CPrintedCellsChoice& choice, int* across, int* down);
