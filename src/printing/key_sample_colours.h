// The colours of the line, knot and bead samples of the printed keys, by
// the backstitch print style: the colour's own when coloured, white when
// white, else its symbol's colour (or the print colour); faint colours
// halfway to white.
#pragma once

#include "platform/base/windows_types.h"

COLORREF GetKeyLineSampleColour(int colour, BOOL coloured, BOOL white);
COLORREF GetKeyKnotSampleColour(int colour, BOOL coloured, BOOL white);
