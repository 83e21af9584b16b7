/*
 * Forwards a repaint request to the last handler set, or does nothing.
 */
#include "palette/design_overview_repaint.h"

namespace {
void (*g_handler)() = nullptr;
}

void RepaintPaletteBarDesignOverview()
{
    if (g_handler)
        g_handler();
}

void SetDesignOverviewRepaintHandler(void (*handler)())
{
    g_handler = handler;
}
