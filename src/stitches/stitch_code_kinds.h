// What kind of stitch the current stitch code is. Every drawing tool asks
// these instead of comparing codes. The cell-stitch predicates answer FALSE
// in torchon and bobbin-lace designs, whose tools draw lace elements, and
// without an active document the design counts as neither.
#pragma once

#include "platform/base/windows_types.h"

// Quarter masks (at most 0x1111) outside lace designs.
BOOL CurrentStitchIsCellStitch();
BOOL CurrentStitchIsFullStitch();
// 0x0101 or 0x1010.
BOOL CurrentStitchIsDiagonalHalf();
// Lines, knots and beads (0xFFF7..0xFFFF), or any code in a lace design.
BOOL CurrentStitchIsLineOrKnot();
// Lines that run between cell corners only.
BOOL CurrentStitchIsFullLengthLine();
BOOL CurrentStitchIsHalfLengthLine();
// A line stitch placed anywhere: backstitch anywhere, anywhere line, gimp
// or satin stitch.
BOOL CurrentStitchIsAnywhereLine();
BOOL CurrentStitchIsLongStitch();
BOOL CurrentStitchIsVerticalLong();
BOOL CurrentStitchIsHorizontalLong();
BOOL CurrentStitchIsForwardDiagonalLong();
BOOL CurrentStitchIsBackwardDiagonalLong();
BOOL CurrentStitchIsAnywhereLong();
// Stitches over one thread (0xFFE8..0xFFEC).
BOOL CurrentStitchIsOver1();
BOOL CurrentStitchIsForwardHalfOver1();
BOOL CurrentStitchIsBackwardHalfOver1();
BOOL CurrentStitchIsVerticalHalfOver1();
BOOL CurrentStitchIsHorizontalHalfOver1();
BOOL CurrentStitchIsQuarterSpray();
BOOL CurrentStitchIsThreeQuarterSpray();
BOOL CurrentStitchIsBead();
// The stitch selected in the stitch bar.
BOOL CurrentStitchIsBarStitch();
BOOL CurrentStitchIsSatin();
// A bobbin-lace element.
BOOL CurrentStitchIsLaceElement();
