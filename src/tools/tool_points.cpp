/*
 * Keeps two separate point lists for the whole program, one of short points and one of doubles,
 * and does the shared work in templates over the point type. Points are appended in order, the
 * list can then be closed and queried, and it has to be cleared before the next gesture because
 * adding never starts a new list.
 */
#include "tools/tool_points.h"

#include <algorithm>

namespace {

std::vector<CShortPoint> g_points;
std::vector<CDoublePoint> g_doublePoints;

template <class Point>
BOOL GetAt(const std::vector<Point>& list, int index, Point* out)
{
    if (index < 0 || index >= (int)list.size())
        return FALSE;
    *out = list[(std::size_t)index];
    return TRUE;
}

template <class Point>
BOOL Close(std::vector<Point>& list)
{
    if (list.size() < 3)
        return FALSE;
    // Closing is not remembered, so a second call on the same list appends the first point once
    // more.
    list.push_back(list.front());
    return TRUE;
}

template <class Point>
void Bounds(const std::vector<Point>& list, Point* min, Point* max)
{
    *min = Point();
    *max = Point();
    if (list.empty())
        return;
    *min = *max = list.front();
    for (const Point& p : list) {
        min->x = std::min(min->x, p.x);
        min->y = std::min(min->y, p.y);
        max->x = std::max(max->x, p.x);
        max->y = std::max(max->y, p.y);
    }
}

} // namespace

void AddToolPoint(const CShortPoint& point) { g_points.push_back(point); }
void AddToolDoublePoint(const CDoublePoint& point) { g_doublePoints.push_back(point); }
BOOL GetToolPoint(int index, CShortPoint* out) { return GetAt(g_points, index, out); }

BOOL GetToolSegment(int index, CShortPoint* a, CShortPoint* b)
{
    // For the last index, a is already written when b fails, so a may have changed although the
    // answer is FALSE.
    return GetAt(g_points, index, a) && GetAt(g_points, index + 1, b) ? TRUE : FALSE;
}

BOOL CloseToolPolygon() { return Close(g_points); }
BOOL CloseToolDoublePolygon() { return Close(g_doublePoints); }
void GetToolPointBounds(CShortPoint* min, CShortPoint* max) { Bounds(g_points, min, max); }
void GetToolDoublePointBounds(CDoublePoint* min, CDoublePoint* max) { Bounds(g_doublePoints, min, max); }

BOOL ToolPolygonContains(const CShortPoint& point)
{
    return OutlineContains(g_points.data(), (int)g_points.size(), CDoublePoint(point.x, point.y));
}

void ClearToolPoints()
{
    g_points.clear();
    // clear() keeps the capacity, so this asks for the memory of a long drag to be given back.
    g_points.shrink_to_fit();
}

void ClearToolDoublePoints()
{
    g_doublePoints.clear();
    g_doublePoints.shrink_to_fit();
}

const std::vector<CShortPoint>& GetToolPoints() { return g_points; }
const std::vector<CDoublePoint>& GetToolDoublePoints() { return g_doublePoints; }
