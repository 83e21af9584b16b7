// CPrintPageMetrics: the printer page and the heights of what prints around
// a chart (key, title, abbreviated key, copyright and designed-by lines),
// measured once and kept with a set of print options for page counts.
#pragma once

#include "platform/base/windows_types.h"

class CPrintOptions;

class CPrintPageMetrics {
public:
    // Measures the page for these options unless the metrics are valid and
    // force is FALSE. The drawers read the active document, so the options
    // stand in the active document's print settings while they measure.
    void Update(const CPrintOptions& options, BOOL force);
    // The printer's page and the heights of the key and the lines; without
    // a printer an 8 x 10 inch page at 300 dots per inch and no key.
    void Measure();
    void Invalidate() { valid = FALSE; }
    // What a copy of the options takes over: the extent and key measures,
    // marked not valid so that they are measured again before use.
    void CopyFrom(const CPrintPageMetrics& other);

    BOOL valid = FALSE;
    RECT usedExtent = {0, 0, 0, 0};
    int keyPageCount = 1;
    int keyHeight = 0;
    int printableWidth = 2400;
    int printableHeight = 3000;
    int resolutionX = 300;
    int resolutionY = 300;
    int titleHeight = 0;
    BOOL keyOnOwnPages = FALSE;
    double abbreviatedKeyHeight = 0.0;
    double copyrightHeight = 0.0;
    double designedByHeight = 0.0;
    double pageWidth = 8.0;
    double pageHeight = 10.0;
};
