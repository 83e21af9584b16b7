// A page printed from the design view or shown in its print preview: the
// framework's context wrapped in an output device and handed to the page
// renderer, or, with "AlternatePrintingMethod" on a printer, rendered into
// a memory bitmap band by band and copied to the printer.
#pragma once

class CDC;
struct CPrintPageInfo;

void PrintViewPage(CDC* dc, CPrintPageInfo* info, int page, int mode, double scale);
// The rows of one band of the banded method: about ten million pixels.
int GetPrintBandHeight(int width);
