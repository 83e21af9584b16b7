// CLaceGrid: one section of a bobbin lace design's pin lattice. The pins
// are not stored: they follow from the section's lattice origin, grid
// angle and rotation (and, for the kinds, their outline). The base holds
// these three values, the straight lattice conversion, the turning helpers
// and the base chunk every kind wraps in its own saved form.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

#include <functional>
#include <initializer_list>

struct CStream;
class COutputDevice;

// The lattice's own values of pi and its fractions.
constexpr double LACE_PI = 3.1415926535;
constexpr double LACE_TWO_PI = 6.283185307;
constexpr double LACE_HALF_PI = 1.57079632675;
constexpr double LACE_THREE_HALF_PI = 4.71238898025;
constexpr double LACE_QUARTER_PI = 0.785398163375;

constexpr int LACE_GRID_BASE_TAG = 4372;

// Section kinds as saved before each section.
enum { LACE_GRID_RECTANGULAR = 0, LACE_GRID_CORNER = 1, LACE_GRID_CIRCULAR = 2, LACE_GRID_ELLIPTICAL = 3 };

using LacePinVisitor = std::function<void(const CDoublePoint&)>;

class CLaceGrid {
public:
    CLaceGrid() = default;
    virtual ~CLaceGrid() = default;
    CLaceGrid(const CLaceGrid&) = default;
    CLaceGrid& operator=(const CLaceGrid&) = default;

    // Paints every pin on the active view (rings also mark their centre).
    virtual void Draw() const;
    // Prints the pins of a page as filled circles.
    virtual void Print(COutputDevice* device, int pinDiameter, int cellWidth, int cellHeight, int left, int right,
                       int top, int bottom, int topOrigin) const;
    virtual BOOL ContainsPoint(const CDoublePoint& point) const = 0;
    // A point within 0.2 of an edge goes onto the edge and then to a pin;
    // answers the distance, else 0.0 with the point unchanged.
    virtual double SnapToEdge(CDoublePoint* point) const = 0;
    virtual BOOL SnapToPin(CDoublePoint* point) const = 0;
    virtual int GetKind() const = 0;
    // From the pin in pins[0], the three pins closing its ground diamond;
    // bit 0, 1, 2 set for each of pins[1..3] outside the section.
    virtual int GetDiamondPins(CDoublePoint pins[4]) const = 0;
    virtual double GetColumnPinSpacing() const = 0;
    // FALSE when nothing of the section is left.
    virtual BOOL CropTo(int left, int top, int right, int bottom) = 0;
    virtual void Extend(int dx, int dy, int ringGrowth) = 0;
    // Moves the section by (-dx, -dy).
    virtual void Offset(double dx, double dy);
    virtual void GetBounds(double* left, double* top, double* right, double* bottom) const = 0;
    virtual void AlignToLattice(CDoublePoint* from, CDoublePoint* to) const = 0;
    virtual double LatticeMidpoint(CDoublePoint* from, const CDoublePoint* to) const = 0;
    virtual BOOL GetSpiderPoints(CDoublePoint points[5], double size, int step) const = 0;
    // The direction of the lattice at a point.
    virtual double GetRotationAt(const CDoublePoint& point) const = 0;
    virtual CDoublePoint GetCentre() const;
    virtual double GetAngularStep() const;
    virtual BOOL CountPinsAlongColumn(const CDoublePoint& from, const CDoublePoint& to, int* count) const = 0;
    virtual BOOL CountPinsAlongRow(const CDoublePoint& from, const CDoublePoint& to, int* count) const = 0;
    virtual CDoublePoint ToLattice(const CDoublePoint& point) const;
    virtual CDoublePoint FromLattice(const CDoublePoint& lattice) const;
    virtual void ToLatticePair(CDoublePoint* a, CDoublePoint* b) const;
    virtual void FromLatticePair(CDoublePoint* a, CDoublePoint* b) const;
    virtual void SetGridAngleDegrees(int degrees);
    // The base writes its chunk 4372 (with the end marker inside its body);
    // the kinds write their whole chunk list.
    virtual BOOL Save(CStream* stream) const;
    virtual BOOL Load(CStream* stream);

    // Every pin in the kind's scan order. The scan is bounded, so that a
    // damaged section cannot make it run without end.
    virtual void ForEachPin(const LacePinVisitor& visit) const = 0;

    double GetGridAngle() const { return m_gridAngle; }
    double GetRotation() const { return m_rotation; }
    void SetOrigin(const CDoublePoint& origin) { m_origin = origin; }
    CDoublePoint GetOrigin() const { return m_origin; }
    // The angle items placed on the lattice take at a point.
    double GetAngleAt(const CDoublePoint& point) const { return GetRotationAt(point); }

    CDoublePoint RotateAboutOrigin(const CDoublePoint& p, int sign) const;
    CDoublePoint RotateAbout(const CDoublePoint& p, const CDoublePoint& centre, int sign) const;
    static CDoublePoint RotateBy(const CDoublePoint& p, const CDoublePoint& centre, double angle, int sign);
    // The point taken into the lattice, moved by the offset and taken back.
    CDoublePoint StepInLattice(const CDoublePoint& p, const CDoublePoint& offset) const;

protected:
    // The distance between pin rows of the straight lattice.
    double RowDistance() const;
    // How many lattice positions one scan may look at.
    static long long ScanLimit();
    // Takes the lace anchor as origin, when there is an active lace.
    void TakeAnchorAsOrigin();
    // The straight lattice of the rectangular and corner sections
    // (lace_grid_straight.cpp).
    // The nearer of the two pins around the point; x not left of left.
    void SnapToStraightPin(CDoublePoint* point, double left) const;
    int GetStraightDiamondPins(CDoublePoint pins[4]) const;
    // The edges are (corners[i], corners[i + 1]), the last back to the
    // first.
    double SnapToStraightEdge(CDoublePoint* point, const CDoublePoint* corners, int count) const;
    // count = trunc(length / column spacing + 2.5) and trunc(length + 2).
    int CountStraightColumnPins(const CDoublePoint& from, const CDoublePoint& to) const;
    static int CountStraightRowPins(const CDoublePoint& from, const CDoublePoint& to);

    // How far a ring section's spider legs reach across the rings: the
    // size's part below 1 (whole units taken off, bounded for a size that
    // is no usable number) and half the step.
    static double SpiderLegReach(double size, int step);
    // A section kind's chunk list: its geometry as doubles, the base chunk
    // and, for the ring sections, their multiple, each under its tag, then
    // the end marker. A multiple tag of 0 stands for none (the straight
    // sections). Loading stops the geometry at the first value that is no
    // finite number and takes a multiple below 1 as 1.
    struct SectionTags {
        int geometry;
        int base;
        int multiple = 0;
    };
    BOOL SaveSectionChunks(CStream* stream, const SectionTags& tags, std::initializer_list<double> geometry,
                           int multiple = 1) const;
    void LoadSectionChunks(CStream* stream, const SectionTags& tags, std::initializer_list<double*> geometry,
                           int* multiple = nullptr);

    CDoublePoint m_origin;
    double m_gridAngle = LACE_QUARTER_PI;
    double m_rotation = 0.0;
};

// Degrees to the lattice's radians.
inline double LaceDegreesToRadians(double degrees) { return degrees * LACE_PI / 180; }

// Reads a double into *value only when it is a finite number; answers
// whether a value was read at all.
BOOL ReadFiniteDouble(CStream* stream, double* value);
