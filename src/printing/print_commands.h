// The print commands: printing a design on the printer through the view,
// the printer setup, and the main frame's print, print-to-file and print
// preview commands.
#pragma once

#include "platform/base/windows_types.h"

// Destinations of a print job.
constexpr int PRINT_TO_PRINTER = 1;
constexpr int PRINT_TO_BITMAP = 2;
constexpr int PRINT_TO_EPS = 3;
constexpr int PRINT_TO_PDF = 4;

// The print entry: the settings when asked (FALSE on Cancel), then the
// job for the destination.
BOOL PrintCommand(BOOL showSettings, int destination, BOOL machineWorksheet);
// One job: on the printer the framework's print command goes to the view
// (with setupOnly the printer setup, whose printer becomes the
// application's); a bitmap, EPS or PDF file is written here.
BOOL PrintDesign(const char* title, BOOL setupOnly, int destination);
// The main frame's print commands (File menu, preview bars, preview of a
// destination); FALSE for any other id.
BOOL RunPrintFrameCommand(int commandId);
