// CRectangularLaceGrid: a straight lace section over a rectangle given in
// the design's frame (kind 0). Saved as chunk 4369 (the rectangle) and
// 4370 (the base chunk), then the end marker.
#pragma once

#include "stitches/lace_grid.h"

constexpr int LACE_RECT_TAG_BOUNDS = 4369;
constexpr int LACE_RECT_TAG_BASE = 4370;

class CRectangularLaceGrid : public CLaceGrid {
public:
    CRectangularLaceGrid() = default;
    // A negative width or height counts from x or y to the left or up.
    CRectangularLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int rotationDegrees, double x, double y,
                         double width, double height);

    BOOL ContainsPoint(const CDoublePoint& point) const override;
    double SnapToEdge(CDoublePoint* point) const override;
    BOOL SnapToPin(CDoublePoint* point) const override;
    int GetKind() const override { return LACE_GRID_RECTANGULAR; }
    int GetDiamondPins(CDoublePoint pins[4]) const override { return GetStraightDiamondPins(pins); }
    double GetColumnPinSpacing() const override;
    BOOL CropTo(int left, int top, int right, int bottom) override;
    void Extend(int dx, int dy, int ringGrowth) override;
    void Offset(double dx, double dy) override;
    void GetBounds(double* left, double* top, double* right, double* bottom) const override;
    void AlignToLattice(CDoublePoint*, CDoublePoint*) const override {}
    double LatticeMidpoint(CDoublePoint*, const CDoublePoint*) const override { return 0.0; }
    BOOL GetSpiderPoints(CDoublePoint[5], double, int) const override { return TRUE; }
    double GetRotationAt(const CDoublePoint&) const override { return m_rotation; }
    BOOL CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL Save(CStream* stream) const override;
    BOOL Load(CStream* stream) override;
    void ForEachPin(const LacePinVisitor& visit) const override;

private:
    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
};
