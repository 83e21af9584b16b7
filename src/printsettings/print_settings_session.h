// The run of print settings that every print path starts before it prints:
// the working values that the Print Settings dialog shows and edits, the
// page measurement and page count taken from them, and the commit of the
// values into the active document's print settings.
#pragma once

#include "platform/base/windows_types.h"
#include "printsettings/print_page_count.h"
#include "printsettings/print_page_metrics.h"

class CTavelDoc;

constexpr double kSquaresPer10cmPerInch = 3.937007874015748;

// The dialog's values, one set for the whole program. Combos hold indexes
// into their lists; the printout size is per 10 cm with metric stitch
// counts.
struct CPrintSettingsWorkingValues {
    int what = 1;
    int keyOrder = 0;
    int abbreviatedKey = 0;
    int printGrid = 1;
    int blankBorder = 1;
    int blankBorderWidth = 2;
    int copyrightOnChart = 0;
    int designedByOnChart = 0;
    int stitchDisplay = 0;
    int centreArrows = 1;
    double printoutSize = 0.0;
    int separateKey = 0;
    int selectedAreaOnly = 0;
    int holeDisplay = 2;
    int fabric = 0;
    int printAnnotations = 1;
    int printFrame = 0;
    int printPinsOnly = 0;
    int templateGuide = 1;
    int fabricColour = 0;
    int showAllSchemes = 0;
    int backstitchStyle = 3;
    int centreAcross = 1;
    int centreDown = 0;
    int centreKey = 1;
    int listHalfStitches = 0;
    int listColoursByChart = 0;
    int gridLineNumbers = 0;
    int addThreadUsage = 0;
    int gimpThickness = 1;
    double totalPrintWidth = 0.0;
    int overlap = 2;
    int showPageOrderGuide = 1;
    int showPageNumbers = 1;
};

CPrintSettingsWorkingValues& GetPrintSettingsWorkingValues();
// The measured page of the run and the used extent it counts from.
CPrintPageMetrics& GetPrintSettingsPage();

// Loads every working value from the active document (its stitch display
// code turned into the index of the design type's list).
void LoadPrintSettingsWorkingValues();
// The tiling values only (overlap, page-order guide, page numbers).
void LoadTilingWorkingValues();
// Stores the working values into the active document's print settings.
void CommitPrintSettingsDialog();

// The stitch display list of a design type: the stored code of entry i.
int StitchDisplayCodeAt(int designType, int index);
int StitchDisplayIndexOf(int designType, int code);

// Measures the printer page for the active document; a key that needs
// pages of its own sets the working value "key on separate pages".
void MeasurePrintPage();
// Counts from the working values.
CPrintPageCount CalcPrintSettingsPageCount();
// Stores whether the design spans several pages (option 5) for that count,
// and with more than one page puts the key on pages of its own.
void StoreDesignSpansPages(const CPrintPageCount& count);
// The whole number of squares per inch (per 10 cm with metric stitch
// counts) at which the design fits one page.
int CalcFitToOnePage();
// Lace: total print width from the pin spacing, and the reverse.
void CalcLaceTotalPrintWidth();
void CalcLacePinSpacing();

// With showDialog the user reviews the settings in the Print Settings
// dialog or the Print Wizard; without, only the page count and the
// page-dependent flags of the active document come up to date. TRUE when
// printing may go on.
BOOL SetupPrintSettings(BOOL showDialog, BOOL afterAreaSelection, int destination, int initialCommand);
void SetPrintSettingsPageAreaMode(BOOL on);
BOOL IsPrintSettingsPageAreaMode();
// The run under way starts again once its dialog or wizard has closed.
void RequestPrintSettingsRestart(BOOL on);
// The destination of the run under way: 0 none, 1 printer, 2 bitmap, 3 EPS,
// 4 PDF.
int GetPrintSettingsDestination();

// File > Print Settings: the dialog over the active document, which keeps
// the choices the user confirms.
void RunPrintSettingsCommand();
