// Line paths: chains of lines of one colour and width that meet end to
// end. A path is recoloured (or, with the new colour 0, erased) from one
// of its ends, and a line end shared by several lines is dragged with all
// of them. Each operation is repeated at the Auto Repeat images of the
// point. No undo step is recorded.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// From the half-cell point (x, y): matchColour -1 takes a first line of any
// colour and width, else only lines of matchColour and matchWidth.
void RecolourLinePath(int x, int y, int matchColour, int matchWidth, int newColour, int newWidth);
void RecolourLinePathWithCopies(int x, int y, int matchColour, int matchWidth, int newColour, int newWidth);
// From the half-cell point under the view pixel.
void RecolourLinePathAtPixel(int x, int y, int newColour, int newWidth);
// From both ends of the line under the view pixel.
void RecolourHitLinePaths(int x, int y, int newColour, int newWidth);
// From both ends of the visible line at index, matching its colour and
// width; nothing for a bead.
void RecolourLinePathsOfLine(int index, int newColour, int newWidth);

// Moves the line ends at the grabbed pixel to the release pixel (on a
// half-cell position), at every symmetry image.
void MoveLineEndWithCopies(int fromX, int fromY, int toX, int toY);
// Moves every line end at the end nearest to from (within one cell) to to.
void MoveLineEnd(const CDoublePoint& from, const CIntPoint& to);
