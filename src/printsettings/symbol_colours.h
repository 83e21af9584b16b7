// The colours chart symbols are drawn in, one bit each (1 black, 2 red,
// 4 green, 8 blue, 16 cyan, 32 magenta, 64 yellow, 128 white), and the
// choice a design's print settings keep of them.
#pragma once

#include "platform/base/windows_types.h"

// Any other value gives black.
COLORREF SymbolColourToRgb(int bit);

// The symbol colours chosen in the active document's print settings and
// their flag "Repeat symbols using different colours"; without a document
// Black alone, not repeated.
struct SymbolColourChoice {
    int bits = 1;
    BOOL repeat = FALSE;
};
SymbolColourChoice GetActiveSymbolColourChoice();
// Stores a new choice in the active document's print settings; nothing
// without a document.
void StoreActiveSymbolColourChoice(const SymbolColourChoice& choice);
