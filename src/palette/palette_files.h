// Palette files (.TVP) and default palettes: a design's colour schemes and
// special colours written to and read from a file; the default palette of
// each design type; and defining a colour with the colour dialog.
//
// The current form is the 16-bit word 5237 followed by the design's colour
// chunks; the older forms 5234, 5235 and 5236 (a count, then entries of
// RGB, symbol and thread number texts) are read only.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

constexpr int PALETTE_FILE_FORMAT = 5237;

// Loads a palette file into the active design; a null path asks with the
// open dialog. apply refreshes the screen palette, the bars and the views.
BOOL LoadPaletteFile(const char* path, BOOL apply);
void SavePaletteFile(const char* path);
void SavePaletteAs();
void SaveDefaultPalette();
void CopyToDefaultPalette(const CString& path);
void CopyPaletteFile(const char* destination, const char* source);
// The default palette chain; FALSE when it ends with the generated colours.
BOOL LoadDefaultPalette();
// The colour dialog for a palette colour (0..255) or a special colour code
// (-6..-3); TRUE when the colour changed.
BOOL DefinePaletteColourRgb(int index, HWND owner);
BOOL DefineCurrentColourRgb();
