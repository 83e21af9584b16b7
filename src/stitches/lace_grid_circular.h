// CCircularLaceGrid: a sector of circular rings (kind 2). Pins lie on
// columns phase + i x step between the start and end angle, on the radii
// inner + m (even columns) and inner + m + 0.5 (odd columns). Saved as
// chunks 4376 (geometry and step), 4377 (the base chunk) and 4378 (the
// multiple), then the end marker.
#pragma once

#include "stitches/lace_grid.h"

constexpr int LACE_CIRCLE_TAG_GEOMETRY = 4376;
constexpr int LACE_CIRCLE_TAG_BASE = 4377;
constexpr int LACE_CIRCLE_TAG_MULTIPLE = 4378;

class CCircularLaceGrid : public CLaceGrid {
public:
    CCircularLaceGrid() = default;
    CCircularLaceGrid(const CDoublePoint& origin, int gridAngleDegrees, int startDegrees, int endDegrees,
                      double innerRadius, double outerRadius, const CDoublePoint& centre, int multiple);

    void Draw() const override;
    BOOL ContainsPoint(const CDoublePoint& point) const override;
    double SnapToEdge(CDoublePoint*) const override { return 0.0; }
    BOOL SnapToPin(CDoublePoint* point) const override;
    int GetKind() const override { return LACE_GRID_CIRCULAR; }
    int GetDiamondPins(CDoublePoint pins[4]) const override;
    double GetColumnPinSpacing() const override;
    BOOL CropTo(int left, int top, int right, int bottom) override;
    void Extend(int dx, int dy, int ringGrowth) override;
    void GetBounds(double* left, double* top, double* right, double* bottom) const override;
    void AlignToLattice(CDoublePoint* from, CDoublePoint* to) const override;
    double LatticeMidpoint(CDoublePoint* from, const CDoublePoint* to) const override;
    BOOL GetSpiderPoints(CDoublePoint points[5], double size, int step) const override;
    double GetRotationAt(const CDoublePoint& point) const override;
    CDoublePoint GetCentre() const override { return m_centre; }
    double GetAngularStep() const override { return m_step; }
    // Both answer FALSE: a line along a ring or a radius is not straight.
    BOOL CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    // (distance from the centre, angle / (2 step)): a diagonal step is
    // (0.5, 0.5) as in the straight lattice.
    CDoublePoint ToLattice(const CDoublePoint& point) const override;
    CDoublePoint FromLattice(const CDoublePoint& lattice) const override;
    void ToLatticePair(CDoublePoint* a, CDoublePoint* b) const override;
    void SetGridAngleDegrees(int degrees) override;
    BOOL Save(CStream* stream) const override;
    BOOL Load(CStream* stream) override;
    void ForEachPin(const LacePinVisitor& visit) const override;

    BOOL IsWithinSector(double angle, double radius) const;
    double GetStartAngle() const { return m_startAngle; }
    double GetInnerRadius() const { return m_innerRadius; }
    double GetOuterRadius() const { return m_outerRadius; }
    int GetMultiple() const { return m_multiple; }

private:
    void ComputeStep();
    // A step that is a positive number: divisions by it are sound.
    bool HasStep() const;
    // Angle in [0, 2 pi) and distance of a point from the centre.
    void Polar(const CDoublePoint& p, double* angle, double* distance) const;
    CDoublePoint PointAt(double angle, double radius) const;

    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    double m_innerRadius = 0.0;
    double m_outerRadius = 0.0;
    double m_phase = 0.0;
    CDoublePoint m_centre;
    double m_step = 0.0;
    int m_multiple = 1;
};

// A column count of a ring lattice: n truncated, then rounded up to a
// multiple of twice the section's multiple (a multiple below 1 counts as
// 1). n below 0 or not a number gives 0; n is limited to 2^50.
long long RoundUpColumnCount(double n, int multiple);
