// The print settings of the active document, asked without holding it:
// indexed print options and named tests of the stitch and backstitch print
// styles.
#pragma once

#include "platform/base/windows_types.h"

class CPrintOptions;
class CPrintSettings;

// The active document's print settings; null without an active document.
CPrintSettings* GetActivePrintSettings();

// 0 without an active document. Option 11 ("Copyright on Chart") reads 0
// while the design has no copyright text.
int GetPrintOption(int index);
// Nothing without an active document.
void SetPrintOption(int index, int value);
// The information items; with needTitle the two title items (0 above the
// grid, 1 above the key) read 0 for a design whose title is blank.
int GetPrintInfoItem(int index, BOOL needTitle);
void SetPrintInfoItem(int index, int value);
// The starting information items and print options of a new or cleared
// design, and of an older design file being read: titles above the grid
// and key, design and key (design only for the lace product), grid,
// black/white symbols, overlap 2 lightly shaded, centre arrows and the
// copyright line; every other item and option 0. Nothing else of the print
// settings changes (the default print settings file gives a new design the
// rest).
void ResetPrintOptions();
// The same on any print options (the default print settings file the
// program ships is made from them).
void ResetPrintOptionsOf(CPrintOptions& options);

// Print option 3 is 0, 1, 2, 3, 5 or 6 (not 4 "Black/White Symbols", not
// 8 "Outlines"); FALSE without an active document.
BOOL IsPrintStitchStyleColoured();
// Print option 3 is 2, 4, 5 or 6.
BOOL IsPrintStitchStyleSymbols();
// The backstitch style is "Solid Colour" or "Pattern Colour"; one of the
// three "Pattern" styles; "Solid White" or "Pattern White". FALSE without
// an active document.
BOOL IsBackstitchPrintColoured();
BOOL IsBackstitchPrintPatterned();
BOOL IsBackstitchPrintWhite();
