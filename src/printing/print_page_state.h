// What every stage of printing shares: the page information of a job, the
// description of one printed page, the flags of the running job, and the
// small operations the renderers share for clipping, the viewport origin
// and the shade of squares that repeat on a neighbouring page.
#pragma once

#include "platform/base/windows_types.h"

class COutputDevice;
class CTavelDoc;

// The page information of one job, preview, file output or page-layout
// design area. Lengths are device units of the output context; a square is
// one chart cell.
struct CPrintPageInfo {
    int leftMargin = 0;
    int topMargin = 0;
    double stretchX = 1.0;
    double stretchY = 1.0;
    int fineAdjust = 0;
    int squareWidth = 1;
    int squareHeight = 1;
    int symbolWidth = 0;
    int symbolHeight = 0;
    int smallSymbolWidth = 0;
    int smallSymbolHeight = 0;
    int printableWidth = 0;
    int printableHeight = 0;
    int designAreaWidth = 0;
    int designAreaHeight = 0;
    int gridLineWidth = 1;
    int grid5Width = 1;
    int grid10Width = 1;
    int centreLineWidth = 0;
    int backstitchWidth = 2;
    int resolutionX = 300;
    int resolutionY = 300;
    int pageOffsetX = 0;
    int pageOffsetY = 0;
    int keyOffsetX = 0;
};

// A cell rectangle of a page; right and bottom exclusive.
struct CPrintCellRect {
    SHORT left = 0;
    SHORT top = 0;
    SHORT right = 0;
    SHORT bottom = 0;
};

// One printed page for the design page renderer.
struct CPrintPageItem {
    SHORT isDesignPage = 0;
    SHORT hasKey = 0;
    CPrintCellRect cells;
    // The part of the cells that belongs to this page alone; the rest
    // repeats a neighbouring page and is shaded.
    CPrintCellRect ownArea;
    // The whole area printed, all pages together.
    CPrintCellRect printArea;
    COLORREF overlapShade = RGB(255, 255, 255);
    SHORT pageNumber = 1;
    SHORT firstKeyPage = 1;
    SHORT copyrightLine = 0;
    SHORT designedByLine = 0;
};

CPrintCellRect MakePrintCellRect(int left, int top, int right, int bottom);

// Room for whole printed pages around the chart (TRUE but while a
// page-layout design area lays itself out).
void SetFullPagePrinting(BOOL on);
BOOL IsFullPagePrinting();

// The page information of the page being rendered; null before the first.
void SetCurrentPrintPageInfo(CPrintPageInfo* info);
CPrintPageInfo* GetCurrentPrintPageInfo();
// The last page item the design page renderer drew; null outside one.
void SetCurrentPrintPageItem(const CPrintPageItem* item);

// While set, the two clip operations do nothing.
void SetPrintClipDisabled(BOOL disabled);
void ResetPrintClip(COutputDevice* device);
// Clips to a rectangle of the area's size placed at logical (0, 0).
void SetPrintClipRect(COutputDevice* device, const CPrintPageInfo* info, const RECT* area);

void SetPrintViewportOrg(COutputDevice* device, POINT origin);
void OffsetPrintViewportOrg(COutputDevice* device, int dx, int dy);

// The shade of overlap squares: option 7 of 0..3 gives white less option x
// 0x2B2B2B, other values the custom shading colour.
COLORREF GetPrintOverlapShade();
// The paper under a device point of the current page: white inside the
// page's own area (or with no page being rendered), else the page shade.
COLORREF GetPageShadeAt(int x, int y);
void SetPageShade(COLORREF shade);

// The machine-worksheet flag of the last print command, kept for the
// document that was active when it was set: any other document (a page
// layout, a design read into one of its areas) prints as it would without.
void SetMachineWorksheetPrint(BOOL on);
BOOL IsMachineWorksheetPrint();
// A document that goes takes its flag with it.
void ForgetMachineWorksheetPrint(const CTavelDoc* document);
// The cancel flag of the running job, which the renderers test between
// rows and blocks.
void SetPrintCancelled(BOOL cancelled);
BOOL IsPrintCancelled();
