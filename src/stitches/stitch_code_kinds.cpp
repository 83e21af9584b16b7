#include "stitches/stitch_code_kinds.h"

#include "stitches/stitch_codes.h"

BOOL CurrentStitchIsAnywhereLine()
{
    int c = GetCurrentStitchCode();
    return c == 0xFFF9 || c == 0xFFF8 || c == 0xFFDB ? TRUE : FALSE;
}

BOOL CurrentStitchIsLaceElement()
{
    switch (GetCurrentStitchCode()) {
    case 0xFFF2: case 0xFFF1: case 0xFFE5: case 0xFFE4: case 0xFFE3:
    case 0xFFF0: case 0xFFEF: case 0xFFEE: case 0xFFE7: case 0xFFE6:
        return TRUE;
    default:
        return FALSE;
    }
}
