// Deleting line stitches, French knots and beads of the active design:
// by end points, at a clicked position, near a pixel or a point, or by
// index. While Auto Repeat symmetry is active a line goes together with
// all of its copies. The operations that act on a user's click name their
// undo step themselves.
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

class CLineSegment;

// Direction filters of DeleteLineAtPixel (the erase tools' codes).
constexpr int LINE_FILTER_NONE = 0;
constexpr int LINE_FILTER_VERTICAL = 19;
constexpr int LINE_FILTER_HORIZONTAL = 20;
constexpr int LINE_FILTER_DIAG_OPPOSITE = 21;
constexpr int LINE_FILTER_ANY_LINE = 22;
constexpr int LINE_FILTER_DIAG_EQUAL = 23;

// Deletes a visible line whose ends lie within 5/256 cell (|dx| + |dy|) of
// the given ends, same direction only; no undo step.
void DeleteLineNear(const CDoublePoint& start, const CDoublePoint& end);
// Deletes the lines (and point objects when asked) with an end at the view
// pixel of a half-cell position.
void DeleteLinesWithEndAt(const CPoint& pixel, BOOL lines, BOOL pointObjects);
// Deletes the line nearest the pixel when the filters allow; negative when
// no line lies near it, else the line's index.
int DeleteLineAtPixel(int x, int y, BOOL lines, BOOL pointObjects, int direction);
// Deletes every allowed line with an end closer than radius cells.
void DeleteLinesNearPoint(const CDoublePoint& point, double radius, BOOL lines, BOOL pointObjects);
// Deletes the visible line at index.
void DeleteLineAt(int index);

// The undo step name for deleting the line; laceRule uses "delete" for
// knots and lines of lace designs.
CString GetDeleteLineStepName(const CLineSegment& line, BOOL laceRule);
