// Polylines traced along the centre lines of colour regions, the list of
// them with its cleaning operations (simplification, extension of free
// stroke ends, removal of short pieces), and the bit grid that marks
// branchings while tracing. Coordinates are whole map pixels.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <memory>
#include <vector>

class CPolyline {
public:
    // Appends p; the first point also becomes the start, every point the
    // end.
    void AddPoint(CIntPoint p);
    // (0, 0) outside the array.
    CIntPoint GetPoint(int i) const;
    int GetCount() const { return (int)m_points.size(); }
    // Replaces an existing point; the recorded start and end stay.
    void SetPoint(int i, CIntPoint p);
    // Move the recorded end and the array's first (last) point together.
    void SetStart(CIntPoint p);
    void SetEnd(CIntPoint p);
    CIntPoint GetStart() const { return m_start; }
    CIntPoint GetEnd() const { return m_end; }
    // Sum of the distances between consecutive points.
    double GetLength() const;
    // Douglas-Peucker simplification of the whole polyline.
    void Simplify(double tolerance);
    // The same between points first and last: the point farthest from the
    // segment first-last stays when it lies at least tolerance away and
    // both halves are simplified, else every point between goes.
    void SimplifyRange(int first, int last, double tolerance);

private:
    CIntPoint m_start;
    CIntPoint m_end;
    std::vector<CIntPoint> m_points;
};

class CPolylineList {
public:
    CPolylineList() = default;
    ~CPolylineList() { Clear(); }
    CPolylineList(const CPolylineList&) = delete;
    CPolylineList& operator=(const CPolylineList&) = delete;

    void AppendNew();
    // AddPoint on the newest polyline; nothing while the list is empty.
    void AddPointToLast(int x, int y);
    void Clear();
    int GetCount() const { return (int)m_polylines.size(); }
    CPolyline* GetAt(int i) const { return m_polylines[(size_t)i].get(); }

    void SimplifyAll(double tolerance);
    // Free ends (ends no other polyline shares) of the traced strokes are
    // moved outward along their last segment to the edge of the region.
    // scratch holds width x height one-byte counters; its content is
    // overwritten.
    void ExtendEnds(const BYTE* region, int width, int height, BYTE* scratch);
    // Polylines shorter than minimumLength go; when both of a removed
    // piece's ends are shared with other pieces, those pieces meet at the
    // removed piece's middle instead.
    void RemoveShortPieces(double minimumLength, BYTE* scratch, int width, int height);

private:
    std::vector<std::unique_ptr<CPolyline>> m_polylines;
};

// Steps from end away from from along their line, pixel by pixel of the
// longer axis, while the pixel lies in the map and is set in region; the
// last such pixel (end itself when even that is outside).
CIntPoint ExtendAlong(CIntPoint from, CIntPoint end, const BYTE* region, int width, int height);

class CBitGrid {
public:
    CBitGrid() = default;
    ~CBitGrid();
    CBitGrid(const CBitGrid&) = delete;
    CBitGrid& operator=(const CBitGrid&) = delete;

    // width x height / 8 + 1 zeroed bytes, most significant bit first. FALSE
    // when memory ran out (reported by the allocator).
    BOOL Allocate(int width, int height);
    // No bounds checks: callers stay inside.
    void Set(int x, int y);
    BOOL Test(int x, int y) const;
    // Any of the eight neighbours inside the grid is set.
    BOOL HasSetNeighbour(int x, int y) const;
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetByteCount() const { return m_bits ? (int)((long long)m_width * m_height / 8 + 1) : 0; }
    const BYTE* GetBits() const { return m_bits; }

private:
    int m_width = 0;
    int m_height = 0;
    BYTE* m_bits = nullptr;
};
