/*
 * Traces regions from a cell with an outline tracer and then has the tracer add the lines.
 */
#include "lines/region_outlines.h"

#include "chart/cell.h"
#include "document/active_design.h"
#include "tools/outline_tracer.h"

void OutlineRegionAt(int x, int y, int colour)
{
    COutlineTracer tracer;
    tracer.TraceRegionAt(x, y);
    tracer.AddOutlineLines(colour);
}

void OutlineStitchedRegionAt(int x, int y)
{
    CCell cell;
    GetActiveDesignCell(&cell, x, y);
    // A top-left quarter of 0 counts as empty.
    if (cell.GetTopLeft() == 0) {
        OutlineRegionAt(x, y, -1);
        return;
    }
    COutlineTracer tracer;
    tracer.TraceStitchedRegionAt(x, y);
    tracer.AddOutlineLines(-1);
}

void OutlineCommonBorder(int x1, int y1, int x2, int y2)
{
    COutlineTracer first;
    COutlineTracer second;
    first.TraceRegionAt(x1, y1);
    second.TraceRegionAt(x2, y2);
    // Must run before the lines are added; the second tracer serves only as a filter and adds none
    // itself.
    first.KeepCommonEdges(second);
    first.AddOutlineLines(-1);
}
