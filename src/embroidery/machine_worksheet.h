// Machine worksheets: the printed companion of a machine file, with a
// true-size picture of the stitched design, a box per colour block (its
// picture, colour, stitch count and thread) and a block of design
// information, on one page or on pages of their own.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class COutputDevice;
class CMachineStitchPreview;
class CTavelDoc;
struct CPrintPageInfo;

// The values of the design's machine print options that the worksheet
// reads, with their defaults.
struct CMachineWorksheetOptions {
    BOOL changesOnSeparatePage = FALSE;
    BOOL printColourChanges = TRUE;
    BOOL printDesign = TRUE;
    int designSize = 0; // 0 inches, 1 mm, 2 not shown
    BOOL informationOnSeparatePage = FALSE;
    BOOL printInformation = TRUE;
    BOOL showDate = TRUE;
    BOOL showMachineFileName = TRUE;
    BOOL showJumps = FALSE;
    BOOL showColourList = TRUE;
    BOOL showColourChangeCount = TRUE;
    BOOL showColourCount = TRUE;
    BOOL showJumpCount = TRUE;
    BOOL showLayerStitchCounts = TRUE;
    BOOL showThreadUsage = TRUE;
    BOOL showTotalStitchCount = TRUE;
    int stitchStyle = 0; // 0 crosses, 1 blocks
    BOOL showTrueColours = FALSE;
    BOOL showGrid = FALSE;
    // Dots per inch of the page, for the true-size picture; 0 asks the
    // device.
    int resolution = 0;
};

// The document's machine print options with its Show Grid (print option
// 1); the defaults without a document.
CMachineWorksheetOptions MachineWorksheetOptionsOf(CTavelDoc* document);

// What one worksheet page shows.
enum {
    WORKSHEET_COLOUR_CHANGES = 1,
    WORKSHEET_INFORMATION = 2,
    WORKSHEET_DESIGN = 4,
};

// The number of worksheet pages the options ask for.
int CountMachineWorksheetPages(const CMachineWorksheetOptions& options);
// The parts page (from 1) shows: separate pages come first, the colour
// change list before the information; the design page takes what is left.
int PlanMachineWorksheetPage(const CMachineWorksheetOptions& options, int page);

// Draws worksheet page `page` of the active document in the device's
// printable area, as the options ask.
void RenderMachineWorksheetPage(COutputDevice* device, int page, const CMachineWorksheetOptions& options);
// The same as the document's machine print options ask, on the page of a
// print job or preview: inside its margins, of its printable size and
// resolution, whatever the drawing context is.
void RenderMachineWorksheetPage(COutputDevice* device, int page, const CPrintPageInfo& info);

// The parts of a page, each in its rectangle; the rectangle used.
RECT DrawColourChangeList(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                          BOOL fromTop, const CMachineWorksheetOptions& options);
RECT DrawDesignPicture(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                       const CMachineWorksheetOptions& options);
// Measured only when draw is FALSE.
RECT DrawDesignInformation(COutputDevice* device, const CMachineStitchPreview& preview, const RECT& area,
                           BOOL alignTop, BOOL draw, const CMachineWorksheetOptions& options);
