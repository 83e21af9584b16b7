// CEllipticalLaceGrid: a full band of elliptical rings (kind 3). The
// columns are spaced evenly along the inner ellipse and kept as a table
// of angles; pins lie in column i on the radius pairs (inner x + m, inner
// y + m), half a ring further out in odd columns. Saved as chunks 4378
// (radii and centre), 4379 (the base chunk) and 4380 (the multiple), then
// the end marker; the table is rebuilt after loading.
#pragma once

#include "stitches/lace_grid.h"

#include <vector>

constexpr int LACE_ELLIPSE_TAG_GEOMETRY = 4378;
constexpr int LACE_ELLIPSE_TAG_BASE = 4379;
constexpr int LACE_ELLIPSE_TAG_MULTIPLE = 4380;

class CEllipticalLaceGrid : public CLaceGrid {
public:
    CEllipticalLaceGrid() = default;
    CEllipticalLaceGrid(const CDoublePoint& centre, int gridAngleDegrees, double outerRadiusX, double outerRadiusY,
                        int band, int multiple);

    void Draw() const override;
    BOOL ContainsPoint(const CDoublePoint& point) const override;
    double SnapToEdge(CDoublePoint*) const override { return 0.0; }
    BOOL SnapToPin(CDoublePoint* point) const override;
    int GetKind() const override { return LACE_GRID_ELLIPTICAL; }
    int GetDiamondPins(CDoublePoint pins[4]) const override;
    double GetColumnPinSpacing() const override;
    BOOL CropTo(int left, int top, int right, int bottom) override;
    void Extend(int dx, int dy, int ringGrowth) override;
    void GetBounds(double* left, double* top, double* right, double* bottom) const override;
    void AlignToLattice(CDoublePoint* from, CDoublePoint* to) const override;
    double LatticeMidpoint(CDoublePoint* from, const CDoublePoint* to) const override;
    BOOL GetSpiderPoints(CDoublePoint points[5], double size, int step) const override;
    double GetRotationAt(const CDoublePoint& point) const override;
    // Both answer FALSE: a line along a ring or a radius is not straight.
    BOOL CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    BOOL CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const override;
    // (ring x radius - inner x radius, column / 2).
    CDoublePoint ToLattice(const CDoublePoint& point) const override;
    CDoublePoint FromLattice(const CDoublePoint& lattice) const override;
    void ToLatticePair(CDoublePoint* a, CDoublePoint* b) const override;
    void SetGridAngleDegrees(int degrees) override;
    BOOL Save(CStream* stream) const override;
    BOOL Load(CStream* stream) override;
    void ForEachPin(const LacePinVisitor& visit) const override;

    BOOL IsWithinRings(double rx, double ry) const;
    // The point read as lying on a ring of the band: radii with rx - ry =
    // inner x - inner y and the angle in [0, 2 pi).
    void ToEllipticalCoordinates(const CDoublePoint& p, double* rx, double* ry, double* t) const;
    void BuildPinAngleTable();

    int GetColumnCount() const { return (int)m_angles.size(); }
    double GetColumnAngle(int column) const { return m_angles[column]; }
    int GetMultiple() const { return m_multiple; }
    double GetInnerRadiusX() const { return m_innerX; }
    double GetInnerRadiusY() const { return m_innerY; }

private:
    // The column whose angle lies within 0.0001 of t; -1 for none.
    int FindColumn(double t) const;
    // The column number brought into 0 .. count - 1.
    int Wrap(double column) const;
    CDoublePoint PointAt(double t, double rx, double ry) const;
    // Columns of two points taken the short way round; FALSE when a point
    // is on no column.
    BOOL ColumnsOf(double t1, double t2, int* i1, int* i2) const;

    double m_innerX = 0.0;
    double m_outerX = 0.0;
    double m_innerY = 0.0;
    double m_outerY = 0.0;
    CDoublePoint m_centre;
    std::vector<double> m_angles;
    int m_multiple = 1;
};
