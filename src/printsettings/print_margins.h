// The print borders every printout keeps free, kept in the configuration
// file, and the page margins of one kind of library printout, kept in a
// section of the settings file: both shown in centimetres in metric mode
// and stored in inches.
#pragma once

#include "platform/base/windows_types.h"

// TRUE after OK.
BOOL EditPrintBorders(HWND parent);
// The section's "MarginLeft", "MarginRight", "MarginTop", "MarginBottom"
// and "MirrorMargins"; TRUE after OK, nothing written on Cancel.
BOOL EditPageMargins(HWND parent, const char* section);
