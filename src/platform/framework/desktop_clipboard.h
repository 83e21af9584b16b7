// The clipboard as the other programs of the desktop use it: a picture or
// a text placed there by another program, and what another program reads
// after this one copied. Used by tests that run without those programs.
#pragma once

#include "platform/base/windows_types.h"

#include <string>
#include <vector>

// Replaces the desktop's clipboard by a picture of width x height pixels
// (row by row, top first), as a drawing program's copy does: no format
// of this program's own. FALSE without a desktop clipboard.
BOOL PlaceDesktopPicture(int width, int height, const std::vector<COLORREF>& pixels);
// The picture another program would paste: its size and pixels (row by
// row, top first); FALSE when the clipboard holds none.
BOOL ReadDesktopPicture(int* width, int* height, std::vector<COLORREF>* pixels);
// The text another program would paste, UTF-8, line ends as the desktop
// writes them.
std::string ReadDesktopText();
