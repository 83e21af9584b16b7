// Stitch definitions the tests place: a one-cell stitch of one diagonal
// from corner to corner, named as the test likes.
#pragma once

#include "chart/chart.h"
#include "lines/line_segment.h"
#include "platform/base/cstring.h"
#include "stitches/stitch_definition.h"

#include <memory>

inline std::unique_ptr<CStitchDefinition> MakeDiagonalStitch(const char* name)
{
    CChart chart;
    chart.AllocateGrid(1, 1);
    CLineSegment line;
    line.SetStart(CDoublePoint(0, 0));
    line.SetEnd(CDoublePoint(1, 1));
    line.SetColour(1);
    chart.AddLine(line);
    CStitchGeometry geometry;
    geometry.FromChart(chart);
    return std::make_unique<CStitchDefinition>(CString(name), geometry);
}
