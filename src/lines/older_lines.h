// The line sections of older design files, turned into line stitches of
// the active design: the record form (a count, then colour word, start and
// end per record) and the polyline form (polylines of points, y counted
// from the bottom of the design). Points are half cells; bit 14 of a
// colour word marks a double line.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;

// Reads one section and adds its lines (no copies, not drawn). FALSE when
// the section ends early; the lines read before that are kept.
// skipZeroLength leaves out lines whose two ends are the same point.
BOOL ReadOldLines(CStream* stream, BOOL recordForm, BOOL skipZeroLength);
