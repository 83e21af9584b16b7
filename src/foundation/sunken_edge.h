// The one-pixel sunken edge drawn round previews and picture boxes.
#pragma once

#include "platform/gdi/gdi_types.h"

// Draws the rectangle's outermost pixels as a sunken edge: black down the
// left and along the top, white down the right and along the bottom (the
// bottom-left corner black, the top-right corner white). The context's
// pen is left as it was.
void DrawSunkenEdge(HDC dc, const RECT& rect);
