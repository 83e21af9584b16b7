// The points a freehand, polygon or area tool collects while it is
// dragged: half-cell points of ordinary designs, and design points (cells
// as doubles) of torchon, bobbin-lace and bead designs. Both lists live
// from their first point until they are cleared.
#pragma once

#include "foundation/geometry.h"
#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <cmath>
#include <vector>

void AddToolPoint(const CShortPoint& point);
void AddToolDoublePoint(const CDoublePoint& point);
// FALSE past the end of the list.
BOOL GetToolPoint(int index, CShortPoint* out);
// Points index and index + 1.
BOOL GetToolSegment(int index, CShortPoint* a, CShortPoint* b);
// With at least three points, appends the first again; else FALSE.
BOOL CloseToolPolygon();
BOOL CloseToolDoublePolygon();
// The smallest and largest coordinates; (0, 0) twice without points.
void GetToolPointBounds(CShortPoint* min, CShortPoint* max);
void GetToolDoublePointBounds(CDoublePoint* min, CDoublePoint* max);
// Within a quarter of a unit of an edge, or wound around (even-odd).
BOOL ToolPolygonContains(const CShortPoint& point);
void ClearToolPoints();
void ClearToolDoublePoints();
// The half-cell list as it stands (empty without one).
const std::vector<CShortPoint>& GetToolPoints();
const std::vector<CDoublePoint>& GetToolDoublePoints();

// The outline tests of freehand selections and tools. The outline need
// not be closed: the turning angles seen from p are summed over the edges
// in order, and a point wound around twice counts as outside.
constexpr double OUTLINE_NEAR_EDGE = 0.25;

template <class Point>
BOOL OutlineWindsAround(const Point* points, int count, const CDoublePoint& p)
{
    double sum = 0.0;
    for (int i = 0; i + 1 < count; i++)
        sum += TurnAngle(points[i], p, points[i + 1]);
    // The missing closing edge subtends less than pi, so pi closes the
    // outline; taking 4 pi off makes double windings count as outside.
    double s = std::fabs(sum);
    while (s > 9.4247779605)
        s -= 12.566370614;
    return std::fabs(s) > 3.1415926535 ? TRUE : FALSE;
}

// p lies within a quarter of a unit of one of the edges.
template <class Point>
BOOL OutlineEdgeNear(const Point* points, int count, const CDoublePoint& p)
{
    for (int i = 0; i + 1 < count; i++)
        if (PointSegmentDistance(p, CDoublePoint(points[i]), CDoublePoint(points[i + 1])) < OUTLINE_NEAR_EDGE)
            return TRUE;
    return FALSE;
}

// On an edge or wound around.
template <class Point>
BOOL OutlineContains(const Point* points, int count, const CDoublePoint& p)
{
    return OutlineEdgeNear(points, count, p) || OutlineWindsAround(points, count, p) ? TRUE : FALSE;
}
