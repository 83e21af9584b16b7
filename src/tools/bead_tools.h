// The bead tools: in bead designs the shape tools lay lines of beads on
// the bead lattice (filled with beads in tool mode 2) and the Beads tool
// places one bead; in other designs the Beads tool places round beads at
// half-cell points and long beads between two points.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <vector>

class CShapeOutline;

void DrawBeadLineTo(int px, int py);
void DrawBeadRectangle(int px, int py);
// The pointer squared against the anchor, then as the rectangle.
void DrawBeadSquare(int px, int py);
// The anchor is one end of the vertical diagonal, the pointer one end of
// the horizontal one; mode 2 fills from the middle.
void DrawBeadDiamond(int px, int py);
// The flattened curve (design points) snapped in place and laid in bead
// lines; filled, it is closed and filled from a point inside.
void DrawBeadCurve(std::vector<CDoublePoint>& polyline, BOOL filled);
void DrawBeadCircle(int px, int py);
void DrawBeadEllipse(int px, int py);
void DrawBeadArc(int px, int py);
// The polygon tool's shape fitted to the line from the anchor to the
// pointer (unsnapped), in bead lines; mode 2 fills it from the middle of
// its corners.
void DrawBeadPolygon(int px, int py);
void EraseBeadsInRect(int px, int py);
// The Fill Polylines outline (view pixels) closed and laid in bead lines
// between snapped points, then filled from a point inside it.
void FillBeadPolyLine();
// The smallest and largest x and y over the starts of the segments; both
// (0, 0) for an empty list.
void GetSegmentBounds(const CShapeOutline& list, CDoublePoint* min, CDoublePoint* max);
void PlaceBeadAt(int px, int py);
void PlaceBeadAtHalfCell(int px, int py);
void PlaceBeadBetween(int px1, int py1, int px2, int py2);

// The tool events of the Beads tool (29), and of the line, square,
// rectangle, diamond, circle, ellipse, arc and polygon tools in bead
// designs.
void BeadToolEvent(int x, int y, int phase);
bool IsBeadShapeTool(int tool);
// In bead designs the line, square, rectangle, diamond, circle, ellipse
// and arc commands, drawn or filled, choose the bead shape tools.
BOOL IsBeadShapeCommand(int commandId);
BOOL RunBeadShapeCommand(int commandId);
void BeadShapeToolEvent(int tool, int x, int y, int phase);
