// CRotatedRectItem: one tally of a lace diagram, a rectangle in fractional
// cells given by its centre, width, height and angle (radians).
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

struct CStream;
class COutputDevice;

constexpr int TALLY_CHUNK_TAG = 1740;

struct CDoubleBounds {
    double left;
    double top;
    double right;
    double bottom;
};

class CRotatedRectItem {
public:
    CRotatedRectItem() = default;
    CRotatedRectItem(double width, double height, const CDoublePoint& centre, double angle)
        : m_width(width), m_height(height), m_centre(centre), m_angle(angle) {}

    void Set(double width, double height, const CDoublePoint& centre, double angle);
    CDoublePoint GetCentre() const { return m_centre; }
    double GetAngle() const { return m_angle; }
    void SetAngle(double angle) { m_angle = angle; }
    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }

    // Corners before turning: (-w/2, -h/2), (-w/2, +h/2), (+w/2, +h/2),
    // (+w/2, -h/2) about the centre, each turned by the angle.
    void GetCorners(CDoublePoint corners[4]) const;
    CDoubleBounds GetBounds() const;
    void Offset(double dx, double dy);
    void Offset(int dx, int dy);
    // Turns the tally about the design origin.
    void Rotate(double a);
    void TransformByOrientation(int orientation, int scale);

    // Placing tallies on the lace grids of the active document's lace.
    // The centre is a lattice offset (as MakeGridRelative leaves it): the
    // point, taken into the lattice of the grid there, moved by it and
    // taken back; the angle becomes the grid's angle at the new centre.
    // Nothing changes without a grid.
    void SnapToLattice(const CDoublePoint& point);
    // With a grid at the centre: the centre becomes its lattice
    // coordinates minus those of the origin, and the angle 0.
    void MakeGridRelative(const CDoublePoint& origin);
    // Pasting into a lace design: snapped to the lattice of the grid at
    // (dx, dy), then placed by the kind (0..7 orientations; 11, 18, 12 and
    // 14 reflections across a diagonal through (ox, oy), which also turn
    // the angle by a quarter) with the scale.
    void TransformForPaste(int kind, int scale, double dx, double dy, double ox, double oy);

    BOOL IsInsideRect(int left, int top, int right, int bottom) const;
    // With polygon, every corner lies in the current freehand outline;
    // otherwise the bounds lie wholly inside the rectangle from a to b.
    BOOL IsInside(const CDoublePoint& a, const CDoublePoint& b, BOOL polygon) const;
    BOOL ContainsPoint(const CDoublePoint& p) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // Drawing: on the active view (white with highlight, in XOR with
    // invert), and for printing and files with scale and origin.
    void Draw(BOOL highlight, BOOL invert) const;
    void DrawOnDevice(COutputDevice& device, int scaleX, int scaleY, int originX, int originY) const;

    bool operator==(const CRotatedRectItem& o) const
    {
        return m_width == o.m_width && m_height == o.m_height && m_centre == o.m_centre && m_angle == o.m_angle;
    }

private:
    double m_width = 0.5;
    double m_height = 0.5;
    CDoublePoint m_centre;
    double m_angle = 0.0;
};

// Tallies belong to layer 7 of the active document's layer state: hidden,
// they are neither drawn nor hit; faint, they are drawn grey. Without an
// active document they are shown in full.
constexpr int TALLY_LAYER = 7;
BOOL IsTallyLayerVisible();
BOOL IsTallyLayerFaint();

// The point (px, py) mapped by an orientation code 0..7 about the origin.
void OrientPoint(int orientation, int originX, int originY, int px, int py, int* x, int* y);
