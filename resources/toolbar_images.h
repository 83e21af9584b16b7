// Button images of the program's toolbars, drawn in code: a pictogram for
// each command the toolbar tables list (lines, boxes, arrows and letters
// on the button face colour, light grey 192,192,192, which toolbars show
// in the face colour of the day).
#pragma once

#include "resources/toolbars.h"

#include <vector>

// The strip of the table's buttons as the bytes of a 24-bit .bmp file:
// one image of the table's button size per button that is not a
// separator, side by side, in the table's order.
std::vector<unsigned char> DrawToolbarStrip(const ToolbarTable& table);

// TRUE when the command's button shows a pictogram, not letters.
bool HasToolbarPicture(unsigned int commandId);

// The strip of the toolbar whose table names the bitmap id, or one of the
// pattern editor's line tool images (483..494), or the folder tree's
// images (277); an empty vector for other ids.
std::vector<unsigned char> DrawToolbarStripForBitmap(unsigned int bitmapId);
