// The Backdrop commands of the main frame (the backdrop picture's
// placement, turning it, showing or hiding it, its brightness, and
// deleting it), and Convert > Filter.
#pragma once

#include "platform/base/windows_types.h"

// TRUE when the command is one of them (it has then run).
BOOL RunBackdropCommand(int commandId);
// Reconvert has something to convert: a backdrop, or the picture the
// design was converted from, still readable.
BOOL CanReconvertActiveDesign();
