// Cutting, copying and trimming the lines of a region: the lines of a
// rectangle or of the freehand outline taken out of the active design (or
// another chart) as a new list relative to the region's top-left corner,
// optionally removed from the design; and the design's lines trimmed at a
// rectangle. Every operation restores the line module's target list it
// found, so these may be called from inside the adding path.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CChart;
class CLineList;

// Trims the selected visible lines at the rectangle: eraseInside keeps the
// parts outside, otherwise the parts inside. Placed objects reaching
// beyond it are fixed (keeping the inside) or deleted first.
void TrimLinesAtRect(int left, int top, int width, int height, BOOL eraseInside, BOOL redraw);
void TrimLinesAtRectDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight, BOOL eraseInside,
                           BOOL redraw);

// The lines of the region (cells, edges inside) as a new list the caller
// owns, relative to (left, top); null when nothing lies in it. cut removes
// what was copied from the design. freehand takes the current tool's
// freehand outline as the region instead of the rectangle.
CLineList* CopyLinesInRegion(int left, int top, int right, int bottom, BOOL cut, BOOL freehand);
// The same in cell points; lace designs copy in the lattice coordinates of
// the lace grid under the region, bead designs in bead-grid coordinates.
CLineList* CopyLinesInRegionDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight, BOOL cut,
                                   BOOL freehand);
// The same copy (never a cut) of the active design's parked lines, those
// of its hidden and fixed layers.
CLineList* CopyParkedLinesInRegionDouble(const CDoublePoint& topLeft, const CDoublePoint& bottomRight,
                                         BOOL freehand);

// The inside pieces of all visible lines of the active design, which keeps
// only the parts outside.
CLineList* CutLinesInRect(int left, int top, int right, int bottom);
// The inside pieces of the chart's visible lines (its parked lines, of
// hidden and fixed layers, with parked); the chart is unchanged.
CLineList* CopyChartLinesInRect(CChart* chart, int left, int top, int right, int bottom, BOOL parked = FALSE);
