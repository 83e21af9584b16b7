// The main frame's commands of stitched text and stitch fonts: Cross
// Stitch Text (4249), and for font designs New (4245), Open (4246), Browse
// Font (4253), Save (4247), Save As (4248) and Font Attributes (4250).
#pragma once

#include "platform/base/windows_types.h"

// FALSE for other commands.
BOOL RunStitchTextCommand(int commandId);

// Opens font files each into a new font design: the one given, or those
// chosen in the open dialog (the program's own browser with ownDialog).
void OpenStitchFontFiles(BOOL ownDialog, const char* path);
