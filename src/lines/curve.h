// CCurve: a smooth line through control points, each smooth or a corner,
// with a colour; CCurveList: the curves of a chart in order. The view
// flattens a curve into short straight pieces to draw it.
#pragma once

#include "foundation/points.h"
#include "platform/base/collections.h"
#include "platform/base/cobject.h"

#include <cstdint>

struct CStream;

constexpr int CURVE_LIST_CHUNK = 380;
constexpr int CURVE_HEADER_CHUNK = 390;
constexpr int CURVE_POINT_CHUNK = 391;

class CCurve {
public:
    CCurve() = default;
    CCurve(const CCurve& other);
    CCurve& operator=(const CCurve& other);
    ~CCurve() {}

    int GetColour() const { return m_colour; }
    void SetColour(int colour) { m_colour = (short)colour; }

    int GetPointCount() const { return m_points.GetCount(); }
    // A default point ((0, 0), corner) for an index out of range.
    void GetPoint(CCurvePoint& out, int index) const;
    CCurvePoint GetFirstPoint() const { return m_first; }
    CCurvePoint GetLastPoint() const { return m_last; }

    void AddPoint(const CCurvePoint& point);
    // Starts again with one corner point.
    void Start(CDoublePoint point, int colour);
    void SetFirstPoint(const CCurvePoint& point);
    void SetLastPoint(const CCurvePoint& point);
    // Makes the last point a corner on curves of three or more points;
    // returns the point count.
    int SetLastPointCorner();
    void ToggleCorner(int index);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

private:
    short m_colour = 0;
    CCurvePoint m_first;
    CCurvePoint m_last;
    CArray<CCurvePoint> m_points;
};

class CCurveList : public CObject {
public:
    CCurveList();
    CCurveList(const CCurveList& other);
    CCurveList& operator=(const CCurveList& other);
    ~CCurveList() override = default;

    int GetCount() const { return m_curves.GetCount(); }
    void GetAt(CCurve& out, int index) const { out = m_curves.GetAt(index); }
    BOOL GetAtChecked(int index, CCurve& out) const;
    // The curve itself, for reading without a copy; index in range.
    const CCurve& GetRef(int index) const { return m_curves.GetAt(index); }
    void SetAt(int index, const CCurve& curve)
    {
        Touch();
        m_curves.SetAt(index, curve);
    }
    int Add(const CCurve& curve)
    {
        Touch();
        return m_curves.Add(curve);
    }
    void InsertAt(int index, const CCurve& curve)
    {
        Touch();
        m_curves.InsertAt(index, curve);
    }
    void RemoveAt(int index)
    {
        Touch();
        m_curves.RemoveAt(index);
    }
    void RemoveAll()
    {
        Touch();
        m_curves.RemoveAll();
    }
    // Moves on with every edit of the list, from the sequence all the
    // design's lists share (lines/change_counted_list.h).
    std::uint64_t GetChangeCount() const { return m_changeCount; }

    // Appends the loaded curves; the caller empties the list first.
    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // Each curve on the active view, in order.
    void DrawAll() const;

private:
    void Touch();

    CArray<CCurve> m_curves;
    std::uint64_t m_changeCount = 0;
};

class CTavelView;
// The curve on the view: its flattened line in its colour and a marker on
// each control point, filled for corners.
void DrawCurveOnView(CTavelView& view, const CCurve& curve);
