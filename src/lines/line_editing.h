// The one road by which line stitches, French knots and beads enter the
// active design: each add stamps the current layer, makes the Auto Repeat
// copies and places every copy through the area selection; and the
// removal of a line together with its copies. Nothing happens without an
// active document. No operation records an undo step.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// Half-cell points (16-bit); the bead flag clear unless said otherwise.
// Copies are made only when drawNow and allowSymmetry are both set.
void AddLineSymmetricHalf(const CShortPoint& start, const CShortPoint& end, int colour, int width, BOOL drawNow,
                          BOOL allowSymmetry);
void AddFrenchKnotSymmetricHalf(const CShortPoint& point, int colour, int width, BOOL drawNow, BOOL allowSymmetry);
void AddBeadSymmetricHalf(const CShortPoint& point, int colour, int width, BOOL drawNow, BOOL allowSymmetry);
// Cell points (doubles).
void AddLineSymmetricDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int width, BOOL drawNow,
                            BOOL allowSymmetry);
void AddFrenchKnotSymmetric(const CDoublePoint& point, int colour, int width, BOOL drawNow, BOOL allowSymmetry);
void AddBeadSymmetric(const CDoublePoint& start, const CDoublePoint& end, int colour, int width, BOOL drawNow,
                      BOOL allowSymmetry);

// The copies of one line, each placed.
void AddLineWithCopiesHalf(const CShortPoint& start, const CShortPoint& end, int colour, int beadFlag, int width,
                           int layer, BOOL drawNow, BOOL allowSymmetry);
void AddLineWithCopiesDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag,
                             int width, int layer, BOOL drawNow, BOOL allowSymmetry);
// One line, no copies: a knot or bead replaces the point object already
// starting at its point; other lines are split in blackwork designs and
// added through the area selection.
void PlaceLineHalf(const CShortPoint& start, const CShortPoint& end, int colour, int beadFlag, int width, int layer,
                   BOOL drawNow);
void PlaceLineDouble(const CDoublePoint& start, const CDoublePoint& end, int colour, int beadFlag, int width,
                     int layer, BOOL drawNow);

// Removes every visible line equal to the line start..end (1/256 cell) or
// to one of its symmetric copies, stored either way round.
void DeleteLineWithCopies(const CIntPoint& start, const CIntPoint& end);
// A line with the gimp flag (the bead flag of lace designs), on the
// current layer, with its copies.
void AddGimpLineSymmetric(const CDoublePoint& start, const CDoublePoint& end, int colour, int width, BOOL drawNow,
                          BOOL allowSymmetry);
// Removes every visible line whose ends lie within 4/256 cell of start and
// end (cells), either way round, with the matching lines of the copies; a
// knot is a line from the point to itself.
void DeleteMatchingLine(const CDoublePoint& start, const CDoublePoint& end);
void DeleteMatchingKnot(const CDoublePoint& at);
// Empties the visible and parked lines of the active design.
void ClearActiveDesignLines();
