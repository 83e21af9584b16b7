// CRectangularLaceGrid: a straight lace section over a rectangle given in
// the design's frame (kind 0). Saved as chunk 4369 (the rectangle) and
// 4370 (the base chunk), then the end marker.
#pragma once

#include "stitches/lace_grid_straight.h"

constexpr int LACE_RECT_TAG_BOUNDS = 4369;
constexpr int LACE_RECT_TAG_BASE = 4370;

class CRectangularLaceGrid : public CStraightLaceGrid {
public:
    CRectangularLaceGrid() = default;
    // A negative width or height counts from x or y to the left or up.
    CRectangularLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int rotationDegrees, double x, double y,
                         double width, double height);

    BOOL ContainsPoint(const CDoublePoint& point) const override;
    double SnapToEdge(CDoublePoint* point) const override;
    int GetKind() const override { return LACE_GRID_RECTANGULAR; }
    BOOL CropTo(int left, int top, int right, int bottom) override;
    void Extend(int dx, int dy, int ringGrowth) override;
    void Offset(double dx, double dy) override;
    BOOL CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL Save(CStream* stream) const override;
    BOOL Load(CStream* stream) override;
    void ForEachPin(const LacePinVisitor& visit) const override;

private:
};
