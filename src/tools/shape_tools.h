// The shape tools: squares, rectangles, diamonds, circles, ellipses, arcs,
// regular polygons and stars, filled poly lines and curves. Outlines are
// chains of chords in tool units drawn with the current stitch (free lines
// for the anywhere codes); mode 2 fills the enclosed cells through a fill
// area instead. Each takes the pointer pixel; the anchors are the current
// tool's.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CShapeOutline;

void DrawRectangleShape(int px, int py);
void DrawSquareShape(int px, int py);
void DrawDiamondShape(int px, int py);
void DrawCircleShape(int px, int py);
void DrawEllipseShape(int px, int py);
void DrawArcShape(int px, int py);
void DrawPolygonShape(int px, int py);
// An arc in tool units, by the tool mode.
void DrawEllipseArc(CEllipseArc* arc);

// 0 triangle, 1 angled square, 2 pentagon, 3 hexagon, 4 octagon, 5 star;
// any other number empties the outline.
void SetPolygonToolShape(int shape);
// The outline the polygon and Fill Polylines tools share.
CShapeOutline& GetPolygonToolOutline();
// Fills the outline the Fill Polylines tool collected (pixels).
void FillPolyLineShape();

// The curve tool: control points in fractional cells; kind 1 a corner.
void StartCurveAt(int px, int py);
void AddCurvePointAt(int px, int py, int kind);
void FinishCurve(BOOL filled);
int GetCurvePointCount();
BOOL IsCurvePointCorner(int index);
// Where a control point shows on the active view.
CShortPoint CurvePointPixel(int index);
// The control point between the two ends whose handle holds the pixel, -1
// for none. Only those points' kinds shape the curve: it is cut at its
// ends whatever they are.
int FindInnerCurvePointAt(int px, int py);
// The control point turns between corner and smooth.
void ToggleCurvePointCorner(int index);
