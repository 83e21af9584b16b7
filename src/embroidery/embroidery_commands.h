// The machine embroidery commands of the main frame: Save As Machine
// Format (4377), Calculate Jumps (4517) and Satin Stitch Settings (4522).
#pragma once

#include "platform/base/windows_types.h"

// FALSE for any other command.
BOOL RunEmbroideryCommand(int id);
