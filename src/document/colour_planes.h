// Pictures kept as three colour planes: count pixels of three bytes turned
// in place from interleaved (R0 G0 B0 R1 ...) to planar (all R, all G, all
// B) and back. Nothing happens for a count below 1 or when memory runs out.
#pragma once

#include "platform/base/windows_types.h"

void SplitRgbPlanes(BYTE* data, int count);
void JoinRgbPlanes(BYTE* data, int count);
