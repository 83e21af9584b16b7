/*
 * Keeps one copied set of handlers; installing another replaces both pointers, and each request
 * tests its own pointer before calling.
 */
#include "palette/palette_bar_requests.h"

namespace {

PaletteBarRequests g_requests;

} // namespace

void SetPaletteBarRequests(const PaletteBarRequests& requests)
{
    g_requests = requests;
}

void RebuildPaletteBar()
{
    if (g_requests.rebuild)
        g_requests.rebuild();
}

void SetPaletteBarColourCount(int lastColourIndex)
{
    if (g_requests.setColourCount)
        g_requests.setColourCount(lastColourIndex);
}
