// Finding the line, line colour, line tool or line end under a point of
// the active view.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// Kind filters of FindLineEnd.
constexpr int LINE_KIND_ALL = 0;
constexpr int LINE_KIND_LINES = 1;
constexpr int LINE_KIND_KNOTS = 2;
constexpr int LINE_KIND_BEADS = 3;

// afterIndex of FindLineEnd that asks for a fresh search near a pixel.
constexpr int LINE_END_FRESH_SEARCH = 2147483647;

// The visible line nearest the view pixel within the tolerance (wide: half
// a cell; narrow: half a drawn double line plus one pixel), or -1.
int HitTestLine(int x, int y, BOOL wide);
// The colour of the line under the pixel (narrow tolerance), or 0.
int GetLineColourAtPixel(int x, int y);
// TRUE when a line lies under the pixel; its tool's button is then made
// current.
BOOL PickLineTool(int x, int y);
// Fresh search (afterIndex LINE_END_FRESH_SEARCH): the line with the end
// nearest the view pixel (x, y); that end goes into point (half cells).
// Continuing: the first line after afterIndex with an end at point. The
// line's ends go into start and end (cells). -1 when none.
int FindLineEnd(int kind, int afterIndex, CShortPoint* point, CDoublePoint* start, CDoublePoint* end, int x, int y);
