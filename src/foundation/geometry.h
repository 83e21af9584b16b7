// Plane geometry on the point classes: distances, point-on-segment and
// wedge tests, direction and turn angles, segment intersection,
// projection, the ellipse arc through three points, interpolation and the
// flattening of curves into polylines. The integer forms work on integer
// coordinate differences and divide in doubles.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <vector>

// The program's literals for pi, 2 pi and pi / 2.
constexpr double GEOM_PI = 3.1415926535;
constexpr double GEOM_TWO_PI = 6.283185307;
constexpr double GEOM_HALF_PI = 1.57079632675;

// Distances and equality.
double PointDistance(const CShortPoint& p, const CShortPoint& q);
double PointDistance(const CIntPoint& p, const CIntPoint& q);
double PointDistance(const CDoublePoint& p, const CDoublePoint& q);

// Distance from p to the segment a-b.
double PointSegmentDistance(int x, int y, int x1, int y1, int x2, int y2);
double PointSegmentDistance(const CShortPoint& p, const CShortPoint& a, const CShortPoint& b);
double PointSegmentDistance(const CIntPoint& p, const CIntPoint& a, const CIntPoint& b);
double PointSegmentDistance(const CDoublePoint& p, const CDoublePoint& a, const CDoublePoint& b);

// Distance of p from the line a-b, signed by the side p lies on; foot gets
// the foot of the perpendicular.
double SignedLineDistance(CIntPoint a, CIntPoint b, CIntPoint p, CIntPoint* foot);
// Foot of the perpendicular from p on the line a-b; TRUE when it lies on
// the segment.
BOOL ProjectPointOnSegment(CIntPoint a, CIntPoint b, CIntPoint p, CIntPoint* foot);

// Tests.
BOOL IsPointOnSegment(const CShortPoint& p, const CShortPoint& a, const CShortPoint& b);
BOOL IsPointOnSegment(const CIntPoint& p, const CIntPoint& a, const CIntPoint& b);
BOOL IsPointOnSegment(const CDoublePoint& p, const CDoublePoint& a, const CDoublePoint& b);
// rect holds four 16-bit values: left, top, right, bottom; right and
// bottom are outside.
BOOL IsPointInRect(int x, int y, const short* rect);
// Moves (x, y) inside rect; returns rect.
const short* ClampToRect(const short* rect, int* x, int* y);
// Puts two corners in order (x1 <= x2, y1 <= y2), then keeps them within
// 0 to right and 0 to bottom, both inclusive: a rectangle wholly outside
// comes back with x1 > x2 or y1 > y2.
void OrderAndClampCorners(int* x1, int* y1, int* x2, int* y2, int right, int bottom);
// TRUE when p lies within the angle a-vertex-b (less than pi wide), its
// sides included.
BOOL IsPointInWedge(CShortPoint p, CShortPoint a, CShortPoint vertex, CShortPoint b);

// Angles: the direction from q to p (0 for equal points), and the signed
// turn from vertex->a to vertex->c in [-pi, pi].
double PointAngle(const CShortPoint& p, const CShortPoint& q);
double PointAngle(const CIntPoint& p, const CIntPoint& q);
double PointAngle(const CDoublePoint& p, const CDoublePoint& q);
double TurnAngle(const CShortPoint& a, const CShortPoint& vertex, const CShortPoint& c);
double TurnAngle(const CDoublePoint& a, const CDoublePoint& vertex, const CDoublePoint& c);
double TurnAngle(const CShortPoint& a, const CDoublePoint& vertex, const CShortPoint& c);

// Crossing of the segments a1-a2 and b1-b2. out is set to the crossing of
// the lines even when the segments miss each other.
BOOL IntersectSegments(const CShortPoint& a1, const CShortPoint& a2, const CShortPoint& b1, const CShortPoint& b2, CShortPoint* out);
BOOL IntersectSegments(const CIntPoint& a1, const CIntPoint& a2, const CIntPoint& b1, const CIntPoint& b2, CIntPoint* out);
BOOL IntersectSegments(const CDoublePoint& a1, const CDoublePoint& a2, const CDoublePoint& b1, const CDoublePoint& b2, CDoublePoint* out);

// a + t (b - a); the integer form rounds as trunc(v + 0.5).
void InterpolatePoint(CIntPoint* out, const CIntPoint& a, const CIntPoint& b, double t);
void InterpolatePoint(CDoublePoint* out, const CDoublePoint& a, const CDoublePoint& b, double t);

// The arc from a through b to c, x scaled by aspect; a equal to c gives the
// whole ellipse on the diameter a-b. FALSE for coinciding neighbours or
// collinear points.
BOOL ArcThroughPoints(CEllipseArc* out, const CShortPoint& a, const CShortPoint& b, const CShortPoint& c, double aspect);
BOOL ArcThroughPoints(CEllipseArc* out, const CIntPoint& a, const CIntPoint& b, const CIntPoint& c, double aspect);
BOOL ArcThroughPoints(CEllipseArc* out, const CDoublePoint& a, const CDoublePoint& b, const CDoublePoint& c, double aspect);

// Appends the polyline of the curve through the control points to out:
// pieces between corners, two points straight, three an arc, more a cubic
// interpolation. With thin set, points closer than step to their
// predecessor are dropped.
void FlattenCurve(const std::vector<CCurvePoint>& points, std::vector<CDoublePoint>& out, double step, BOOL thin);
// Appends steps + 1 points of the cubic through p[0..3] (at parameters -1,
// 0, 1, 2): part 1 from p0 to p1, part 2 from p1 to p2, part 3 from p2 to
// p3.
void AddCubicSegmentPoints(const CDoublePoint points[4], int steps, int part, std::vector<CDoublePoint>& out);

// A point in cells turned or mirrored about the origin by an orientation
// code (0..7: quarter turns in the low two bits, 4 adds a mirror across),
// then scaled by a scale code (1, 2, 3, ... multiply; -2, -3, ... divide;
// 0 and -1 leave the size).
CDoublePoint OrientAndScale(const CDoublePoint& p, int orientation, int scale);
