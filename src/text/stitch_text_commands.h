// The main frame's commands of stitched text and stitch fonts: Cross
// Stitch Text (4249), and for font designs New (4245), Open (4246), Browse
// Font (4253) and Font Attributes (4250); Save (4247) and Save As (4248).
#pragma once

#include "platform/base/windows_types.h"

// FALSE for other commands.
BOOL RunStitchTextCommand(int commandId);

// Save (4247) and Save As (4248) of the active font design: 0 when the font
// file was written, 1 when the design is not a font, the dialog was
// cancelled or the file could not be written (each said to the user), so
// that the save question and Save All keep the font open.
int SaveStitchFont(BOOL saveAs);

// Opens font files each into a new font design: the one given, or those
// chosen in the open dialog (the program's own browser with ownDialog).
void OpenStitchFontFiles(BOOL ownDialog, const char* path);
