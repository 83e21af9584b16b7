// Replacing one colour of the active design by another in every kind of
// stitch: cells and their stitch records, lines, specialty stitches and
// line objects.
#pragma once

#include "platform/base/windows_types.h"

class CAreaSelection;

// Colour from becomes to; to 0 deletes those stitches. With an active
// selection only what lies inside it changes (a line or line object when
// both its ends do, a specialty stitch by its top-left cell). Then the
// colour usage is recounted and the document marked changed. Cells change
// only with "CopyCrossStitch" on and lines only with "CopyBackStitch" on,
// unless force runs every part whatever the copy settings say.
void ReplaceDesignColour(int from, int to, BOOL force, const CAreaSelection* selection = nullptr);
