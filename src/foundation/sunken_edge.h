// The one-pixel sunken edge drawn round previews and picture boxes.
#pragma once

#include "platform/gdi/gdi_types.h"

// Draws the rectangle's outermost pixels as a sunken edge: black down the
// left and along the top, white down the right and along the bottom (the
// bottom-left corner black, the top-right corner white). A sample on a
// white ground gives the right and bottom in another stock pen
// (lowerStockPen, BLACK_PEN say) so that they show. The context's pen is
// left as it was.
void DrawSunkenEdge(HDC dc, const RECT& rect, int lowerStockPen = WHITE_PEN);
