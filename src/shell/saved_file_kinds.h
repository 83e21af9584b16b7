// What the name chosen on saving a design is written as: a design file, a
// picture of the design (one pixel per cell), or nothing for the name of
// another program's chart, which the design reader could not open again.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

enum class SaveTarget {
    Design,
    Picture,
    OtherChart,
};

// By the path's extension: BMP, TIF, PCX, JPG, TGA, PNG and WPG are
// pictures, the chart files the opener imports from other programs are
// other charts, and every other name is a design file.
SaveTarget SaveTargetOfPath(const char* path);

// Writes the document to the path as the target says. A design file
// becomes the document's file; a picture leaves the document's path and
// change mark alone; another program's chart is refused. FALSE, after
// saying why, when nothing was written.
BOOL WriteSavedFile(CTavelDoc* document, const char* path, SaveTarget target);
