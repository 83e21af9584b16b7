// Temporary stand-ins for the design view, the line drawing and the
// design's stitch store, which are being built elsewhere: the names and
// signatures they will have, doing nothing. Removed when those land.
#pragma once

#include "foundation/points.h"
#include "platform/windows_types.h"

class CLineSegment;

class CTavelView {
public:
    int GetCellWidth() const;
    int HalfCellToPixelX(int half) const;
    int HalfCellToPixelY(int half) const;
    int PixelToHalfCellX(int pixel) const;
    int PixelToHalfCellY(int pixel) const;
    CDoublePoint* PixelToDesignPoint(CDoublePoint* out, const CShortPoint& pixel) const;
    CShortPoint* DesignPointToPixel(CShortPoint* out, const CDoublePoint& point) const;
};

// Null: no view exists yet.
CTavelView* GetActiveView();

// Clips drawing to the active view's visible design while it lives.
class CViewDrawScope {
public:
    CViewDrawScope();
    ~CViewDrawScope();
    CViewDrawScope(const CViewDrawScope&) = delete;
    CViewDrawScope& operator=(const CViewDrawScope&) = delete;
};

// One line through a one-element list: lines, then beads.
void DrawLine(const CLineSegment& line);
// The line drawn in the background colour code -6.
void EraseLine(const CLineSegment& line);
int GetLinePixelWidth(int colour, int width);

// The active design's stitch store registers a placed line.
void RegisterLineWithActiveDesign(const CLineSegment& line);
