#include "printsettings/symbol_colours.h"

#include "document/active_document.h"

namespace {

SymbolColourSource g_source = nullptr;
SymbolColourStore g_store = nullptr;

} // namespace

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
    default: return RGB(0, 0, 0);
    }
}

void SetSymbolColourSource(SymbolColourSource source)
{
    g_source = source;
}

SymbolColourChoice GetActiveSymbolColourChoice()
{
    if (g_source && GetActiveDocument())
        return g_source();
    return SymbolColourChoice();
}

void SetSymbolColourStore(SymbolColourStore store)
{
    g_store = store;
}

void StoreActiveSymbolColourChoice(const SymbolColourChoice& choice)
{
    if (g_store && GetActiveDocument())
        g_store(choice);
}
