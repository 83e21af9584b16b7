/*
 * Turns a single symbol colour bit into its RGB value, and copies the symbol colour choice out of
 * and into the active document's print options.
 */
#include "printsettings/symbol_colours.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "printsettings/print_options.h"

COLORREF SymbolColourToRgb(int bit)
{
    switch (bit) {
    case 2: return RGB(255, 0, 0);
    case 4: return RGB(0, 255, 0);
    case 8: return RGB(0, 0, 255);
    case 16: return RGB(0, 255, 255);
    case 32: return RGB(255, 0, 255);
    case 64: return RGB(255, 255, 0);
    case 128: return RGB(255, 255, 255);
    // Bit 1 lands here, and so does a mask of several bits: 6, red and green together, gives
    // black, so callers must pass one bit at a time.
    default: return RGB(0, 0, 0);
    }
}

SymbolColourChoice GetActiveSymbolColourChoice()
{
    SymbolColourChoice choice;
    if (CTavelDoc* document = GetActiveDocument()) {
        const CPrintOptions& options = document->GetPrintOptions();
        choice.bits = options.GetSymbolColours();
        choice.repeat = options.GetRepeatSymbolColours();
    }
    return choice;
}

void StoreActiveSymbolColourChoice(const SymbolColourChoice& choice)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // A reference, so the setters change the document's own options.
    CPrintOptions& options = document->GetPrintOptions();
    options.SetSymbolColours(choice.bits);
    options.SetRepeatSymbolColours(choice.repeat);
}
