// The margins of a printed chart page (design and key pages): the print
// borders and the room for grid numbers, and never less than a quarter inch
// of sheet between what is printed and the sheet's edge, whatever strip the
// device itself cannot print on. A PDF page or the PDF printer has no such
// strip, so without this a chart with borders of 0 starts at the very edge
// of the paper. Page layouts lay out their own paper, and machine
// worksheets and garment patterns keep their own margins: they keep the
// plain margins here.
#pragma once

#include "platform/base/windows_types.h"

class CDC;

// The least distance, in inches, between a chart page's print and the edge
// of the sheet.
constexpr double kLeastSheetEdgeInches = 0.25;

// One side's margin in inches from the edge of the device's printable area
// (sides: 0 left, 1 right, 2 top, 3 bottom), for a device that cannot print
// on the given strip of the sheet's edge on that side.
double GetChartPageMarginInches(int side, double unprintableInches);

// The printable size and the margins of a chart page in device units, as
// GetPrintableWidth and its family give them, with the sheet's edge kept.
// A context that knows no sheet (a bitmap) and the print-metrics override
// (whose rectangle already is the page inside its margins) are measured as
// they are.
int GetChartPrintableWidth(HDC dc);
int GetChartPrintableHeight(HDC dc);
int GetChartLeftMarginPixels(HDC dc);
int GetChartTopMarginPixels(HDC dc);
int GetChartPrintableWidth(const CDC* dc);
int GetChartPrintableHeight(const CDC* dc);
