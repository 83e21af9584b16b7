// The mouse and key events of the shape, curve, flood fill and line-edit
// tools (poly lines 60, shapes 61..66, filled poly lines 93, polygons 94,
// curves 123, fills 74 and 148, break/join 24, stitch colour 55, layers by
// area 156).
#pragma once

#include "platform/base/windows_types.h"

// TRUE when the current tool is one of these and took the event. Every
// event of another tool makes the next fill start afresh.
BOOL DispatchShapeAndEditTool(int x, int y, int phase, int key);
