// Kinds of the current stitch code that the line code asks about.
#pragma once

#include "platform/base/windows_types.h"

// A line stitch placed anywhere: backstitch anywhere, anywhere line, gimp
// or satin stitch.
BOOL CurrentStitchIsAnywhereLine();
// A bobbin-lace element.
BOOL CurrentStitchIsLaceElement();
