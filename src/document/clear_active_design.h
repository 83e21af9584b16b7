// Emptying the active design for a new start, as New Design and the
// template commands do.
#pragma once

#include "platform/base/windows_types.h"

// The grid reallocated at the size with every line, object and annotation
// gone, the design information and the first fabric counts reset, the
// title made again unless keepTitle, the change mark and area selection
// cleared, and no design template held. The palette named is taken when
// it can be read; otherwise the design keeps the palette it starts with.
void ClearActiveDesign(int width, int height, const char* paletteFile, BOOL keepTitle);
// The same for lace designs, with the lace grid's angle (0: the remembered
// new-design angle) and its two grid values; the path becomes empty.
void ClearActiveLaceDesign(int width, int height, int angle, int laceB, int laceC);
