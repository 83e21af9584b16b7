// The print borders every printout keeps free, kept in the configuration
// file: shown in centimetres in metric mode, stored in inches.
#pragma once

#include "platform/base/windows_types.h"

// TRUE after OK.
BOOL EditPrintBorders(HWND parent);
