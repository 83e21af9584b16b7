// The lace commands of the main frame: Create Corner Design (4331), Tally
// Size (4335), Change Grid Angle (4350), Pin Line Settings (4353) and
// Show/Hide Stitches (4362).
#pragma once

#include "platform/base/windows_types.h"

// FALSE for any other command.
BOOL RunLaceCommand(int id);
