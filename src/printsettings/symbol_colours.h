// The colours chart symbols are drawn in, one bit each (1 black, 2 red,
// 4 green, 8 blue, 16 cyan, 32 magenta, 64 yellow, 128 white), and the
// choice a design's print settings keep of them.
#pragma once

#include "platform/base/windows_types.h"

// Any other value gives black.
COLORREF SymbolColourToRgb(int bit);

// The symbol colours chosen for the active document and its flag "Repeat
// symbols using different colours". The print settings install the
// source; without it Black alone is chosen and symbols are not repeated.
struct SymbolColourChoice {
    int bits = 1;
    BOOL repeat = FALSE;
};
typedef SymbolColourChoice (*SymbolColourSource)();
void SetSymbolColourSource(SymbolColourSource source);
SymbolColourChoice GetActiveSymbolColourChoice();

// Stores a new choice in the active document's print settings; the print
// settings install the store. Nothing without it or without a document.
typedef void (*SymbolColourStore)(const SymbolColourChoice& choice);
void SetSymbolColourStore(SymbolColourStore store);
void StoreActiveSymbolColourChoice(const SymbolColourChoice& choice);
