// The machine embroidery commands of the main frame: Save As Machine
// Format (4377), Calculate Jumps (4517), Satin Stitch Settings (4522) and
// Reduce Jumps (4528).
#pragma once

#include "platform/base/windows_types.h"

// FALSE for any other command.
BOOL RunEmbroideryCommand(int id);
