// Replacing one colour of the active design by another in every kind of
// stitch: cells and their stitch records, lines, specialty stitches and
// line objects.
#pragma once

#include "platform/base/windows_types.h"

// Colour from becomes to; to 0 deletes those stitches. With an active area
// selection only what lies inside it changes: placed objects are fixed into
// the grid first, lines are split at its border and change in their parts
// inside, a specialty stitch or line object goes by its cell. Then the
// colour usage is recounted and the document marked changed. Cells change
// only with "CopyCrossStitch" on and lines only with "CopyBackStitch" on,
// unless force runs every part whatever the copy settings say.
void ReplaceDesignColour(int from, int to, BOOL force);
