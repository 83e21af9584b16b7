// CStraightLaceGrid: what the rectangular and corner sections share, the
// straight lattice over bounds kept in the design's frame.
#pragma once

#include "stitches/lace_grid.h"

class CStraightLaceGrid : public CLaceGrid {
public:
    BOOL SnapToPin(CDoublePoint* point) const override;
    int GetDiamondPins(CDoublePoint pins[4]) const override { return GetStraightDiamondPins(pins); }
    double GetColumnPinSpacing() const override;
    void GetBounds(double* left, double* top, double* right, double* bottom) const override;
    void AlignToLattice(CDoublePoint*, CDoublePoint*) const override {}
    double LatticeMidpoint(CDoublePoint*, const CDoublePoint*) const override { return 0.0; }
    BOOL GetSpiderPoints(CDoublePoint[5], double, int) const override { return TRUE; }
    double GetRotationAt(const CDoublePoint&) const override { return m_rotation; }

protected:
    // The bounds cut to the rectangle and taken into its frame (the lace
    // anchor becoming the origin); FALSE when they do not meet.
    BOOL CropBounds(int left, int top, int right, int bottom);
    // The bounds moved by (dx, dy), the lace anchor becoming the origin.
    void MoveBounds(double dx, double dy);

    double m_left = 0.0;
    double m_top = 0.0;
    double m_right = 0.0;
    double m_bottom = 0.0;
};
