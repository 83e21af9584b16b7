// COutlineTracer: turns the borders of stitched regions into line
// stitches. It marks a region at half-cell resolution, walks the border
// between the region and each connected empty area as unit edges on the
// half-cell grid, reshapes the staircases of half and quarter stitches into
// diagonals, joins half-cell edges into whole-cell edges and adds the
// result as lines. It traces one colour region of the active design from a
// cell, or every separate piece of stitching of a design.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CChart;
class CDesign;

class COutlineTracer {
public:
    // One unit of border, in half cells of the traced area (design half
    // cells plus the margin of 2).
    struct Edge {
        int x1;
        int y1;
        int x2;
        int y2;
        bool operator==(const Edge& e) const { return x1 == e.x1 && y1 == e.y1 && x2 == e.x2 && y2 == e.y2; }
    };

    COutlineTracer() = default;
    ~COutlineTracer() = default;
    COutlineTracer(const COutlineTracer&) = delete;
    COutlineTracer& operator=(const COutlineTracer&) = delete;

    // Traces the region of the colour of the top-left quarter of the
    // active design's cell (an empty quarter gives the empty region).
    void TraceRegionAt(int x, int y);
    // Traces the stitching of any colours connected to the cell.
    void TraceStitchedRegionAt(int x, int y);
    // Traces the region of colour around the cell; colour < 0 means any
    // non-empty colour.
    void TraceRegion(int x, int y, int colour);
    // Keeps only the edges that the other tracer also holds, either way
    // round.
    void KeepCommonEdges(const COutlineTracer& other);
    // Simplifies the edges and adds them to the active design as lines in
    // colour (< 0: the current thread colour) with their Auto Repeat
    // copies; each first replaces a line already lying on its place.
    void AddOutlineLines(int colour);

    // Traces every separate piece of stitching of the design: quarters of
    // any colour joined along their sides; the design is not changed.
    void TraceAllPieces(CDesign* design);
    // Simplifies the edges and adds them to the chart as lines in the
    // current thread colour and line width.
    void AddOutlineLinesTo(CChart* chart);

    int GetEdgeCount() const { return (int)m_edges.size(); }
    const Edge& GetEdge(int index) const { return m_edges[(std::size_t)index]; }

private:
    class Area;

    // Walks the border of every empty component that a half cell of
    // columns iFirst..iLast and rows jFirst..jLast of the area touches.
    void TraceArea(Area& area, int iFirst, int iLast, int jFirst, int jLast);
    void FollowEdge(const Area& area, int a, int b, int c, int d);
    BOOL HasEdge(const Edge& edge) const;
    void AddEdge(const Edge& edge);
    void SimplifyEdges();
    static void SharpenTabs(std::vector<Edge>& chain);
    static void CutCorners(std::vector<Edge>& chain);
    static void JoinHalfEdges(std::vector<Edge>& edges);

    // Sizes the record of walked edges for an area's points; edges
    // recorded before are kept when the size is the same.
    void PrepareRecord(int width, int height);
    void RecordEdge(const Edge& edge);

    std::vector<Edge> m_edges;
    // Every recorded edge in both directions, so a walk stops in constant
    // time where it meets a border already walked: for each point of the
    // area, a bit for each of the four unit steps that leave it.
    std::vector<std::uint8_t> m_recorded;
    int m_recordWidth = 0;
    int m_recordHeight = 0;
};
