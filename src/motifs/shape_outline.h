// A shape outline: straight segments in a unit frame (the first side from
// (0, 0) to (1, 0), the shape on the side of negative y), fitted onto a
// dragged line by the polygon tool. It holds the built-in regular
// polygons and the five-point star, or segments put in by other tools.
#pragma once

#include "foundation/points.h"
#include "motifs/fill_area.h"
#include "platform/base/windows_types.h"

#include <vector>

class CShapeOutline {
public:
    CShapeOutline() = default;
    explicit CShapeOutline(int type) { BuildShape(type); }

    // Types 0..4: regular polygons of 3, 4, 5, 6 and 8 unit sides; 5 the
    // five-point star; any other type leaves the outline empty.
    void BuildShape(int type);
    // The type the outline was last built as; -1 before it was built.
    int GetShapeType() const { return m_type; }
    // From the end of the last segment to p; on an empty outline a
    // zero-length segment at p.
    void AddPoint(const CDoublePoint& p);
    int AddSegment(const CDoubleSegment& segment);
    int GetCount() const { return (int)m_segments.size(); }
    CDoubleSegment GetSegment(int index) const { return m_segments[(std::size_t)index]; }
    void RemoveAll() { m_segments.clear(); }
    // Each segment scaled by the line's length, turned to its direction and
    // placed at its start; segments that became points are dropped.
    CShapeOutline FitToLine(double x1, double y1, double x2, double y2) const;
    // The smallest and largest x and y over the segments' start points
    // (every corner of a closed outline starts a segment); both (0, 0)
    // for an empty outline.
    void GetBounds(CDoublePoint& min, CDoublePoint& max) const;
    // p lies inside (wound once or three times), or within 0.25 of a
    // segment.
    BOOL Contains(const CDoublePoint& p) const;
    // p lies inside and at least 1.0 away from every segment.
    BOOL ContainsWithMargin(const CDoublePoint& p) const;
    // p (in: a first guess) becomes a point for which ContainsWithMargin
    // holds, searched along the middle row of the bounds; FALSE when there
    // is none there.
    BOOL FindInteriorPoint(CDoublePoint& p) const;

private:
    std::vector<CDoubleSegment> m_segments;
    int m_type = -1;
};
