#include "stitches/stitch_codes.h"

#include "stitches/stitch_code_kinds.h"

namespace {
int g_currentStitchCode = 0x1111;
}

int GetCurrentStitchCode() { return g_currentStitchCode; }
// Held widened: the special codes stay 0xFFxx, never sign-extended.
void SetCurrentStitchCode(int code) { g_currentStitchCode = code & 0xFFFF; }

BOOL IsLongStitchCodeCurrent()
{
    return CurrentStitchIsLongStitch();
}
