#include "stitches/stitch_codes.h"

namespace {
int g_currentStitchCode = 0x1111;
}

int GetCurrentStitchCode() { return g_currentStitchCode; }
void SetCurrentStitchCode(int code) { g_currentStitchCode = code; }

BOOL IsLongStitchCodeCurrent()
{
    int c = g_currentStitchCode;
    return (c == 65489 || (c >= 65500 && c <= 65503)) ? TRUE : FALSE;
}
