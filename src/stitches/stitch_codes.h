// The current stitch code: the one global choice of what the drawing tools
// put into a design. Quarter masks 0x0001..0x1111 hold one nibble per
// quarter (0x000F top-left, 0x00F0 top-right, 0x0F00 bottom-right, 0xF000
// bottom-left); the special codes 0xFFD1..0xFFFF name line, knot, bead,
// lace and long-stitch tools. The Stitches toolbar sets it through
// SelectStitchCommand (stitch_command.h); the kinds are asked through
// stitch_code_kinds.h.
#pragma once

#include "platform/base/windows_types.h"

int GetCurrentStitchCode();
// Kept to 16 bits.
void SetCurrentStitchCode(int code);
// The current code is one of the long-stitch codes.
BOOL IsLongStitchCodeCurrent();
