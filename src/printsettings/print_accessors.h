// The print settings of the active document, asked without holding it:
// indexed print options and named tests of the stitch and backstitch print
// styles.
#pragma once

#include "platform/base/windows_types.h"

// 0 without an active document.
int GetPrintOption(int index);
// Nothing without an active document.
void SetPrintOption(int index, int value);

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
