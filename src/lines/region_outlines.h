// Backstitch outlines of single colour regions of the active design,
// traced by the outline tracer from a cell: each traced border segment
// replaces a line already lying there and is added with its Auto Repeat
// copies in the current line width.
#pragma once

// Outlines the region of the colour of cell (x, y)'s top-left quarter in
// colour (-1: the current thread colour).
void OutlineRegionAt(int x, int y, int colour);
// On a cell whose top-left quarter is stitched, outlines the stitching of
// any colours connected to it; on an empty one, the empty region. In the
// current thread colour.
void OutlineStitchedRegionAt(int x, int y);
// Outlines only the border that the regions at the two cells share, in
// the current thread colour.
void OutlineCommonBorder(int x1, int y1, int x2, int y2);
