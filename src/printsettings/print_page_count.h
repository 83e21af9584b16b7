// How many pages a printout of the active design takes with its print
// settings, and whether its design runs over several pages: the derived
// print values every print job refreshes before it starts.
#pragma once

#include "platform/base/windows_types.h"

struct CPrintPageCount {
    int totalPages = 1;
    int designPages = 1;
    BOOL separateKey = FALSE;
};

// The count for the active document's print settings, measured on the
// printer (an 8 x 10 inch page at 300 dots per inch without one).
CPrintPageCount CalcPrintSettingsPageCount();

// With showDialog the print settings are shown for the user to change
// (FALSE on Cancel); the Print Settings dialog and the Print Wizard are not
// part of this version, so every call brings the derived values up to
// date without asking: the page count (option 9), the design page count
// (option 18), the several-pages option 5 and information item 2 (key on
// separate pages). TRUE.
BOOL RunPrintSettings(BOOL showDialog, BOOL keepValues, int destination, int control);
