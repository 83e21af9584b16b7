// CCornerLaceGrid: a straight lace section over a triangle (kind 1), for
// the points of a bookmark, the pieces of a hexagon and of a corner. Saved
// as chunk 4374 (bounds and the three corners) and 4375 (the base chunk),
// then the end marker.
#pragma once

#include "stitches/lace_grid_straight.h"

constexpr int LACE_CORNER_TAG_POINTS = 4374;
constexpr int LACE_CORNER_TAG_BASE = 4375;

class CCornerLaceGrid : public CStraightLaceGrid {
public:
    CCornerLaceGrid() = default;
    CCornerLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int rotationDegrees,
                    const CDoublePoint corners[3]);

    // On an edge (within 0.05) or inside by the winding of the corners.
    BOOL ContainsPoint(const CDoublePoint& point) const override;
    double SnapToEdge(CDoublePoint* point) const override;
    int GetKind() const override { return LACE_GRID_CORNER; }
    BOOL CropTo(int left, int top, int right, int bottom) override;
    void Extend(int dx, int dy, int ringGrowth) override;
    void Offset(double dx, double dy) override;
    // The tests are made on the points turned back; TRUE only for an
    // unturned section, though the count is set whenever the test passes.
    BOOL CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL Save(CStream* stream) const override;
    BOOL Load(CStream* stream) override;
    void ForEachPin(const LacePinVisitor& visit) const override;

    const CDoublePoint& GetCorner(int index) const { return m_corners[index]; }
    // Bounds of the three corners turned back into the lattice's frame.
    void GetLocalBounds(double* left, double* top, double* right, double* bottom) const;

private:
    void Move(double dx, double dy);

    CDoublePoint m_corners[3];
};
