// The palette bar's design overview button repaints when the stitch
// store commits a new picture; the bar installs the handler.
#pragma once

void RepaintPaletteBarDesignOverview();
void SetDesignOverviewRepaintHandler(void (*handler)());
