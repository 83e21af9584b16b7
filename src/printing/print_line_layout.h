// The values a printed page hands the line printer, taken from the page's
// cell metrics and the active document's print settings.
#pragma once

#include "lines/line_stitch_drawing.h"

struct CPrintCellMetrics;

CPageLayoutValues GetPrintLineLayout(const CPrintCellMetrics& metrics, int referenceSize);
