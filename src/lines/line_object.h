// CLineObject: a stitch over two neighbouring cells, drawn as three thread
// lines: a long diagonal over both cells and two shorter lines in the
// first. The orientation 0..7 says where the second cell lies and which
// way the figure runs.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

struct CStream;
class COutputDevice;

constexpr int LINE_OBJECT_CHUNK = 1736;

class CLineObject {
public:
    CLineObject() = default;
    CLineObject(int x, int y, int colour, int orientation) { Set(x, y, colour, orientation); }
    CLineObject(const CLineObject&) = default;
    CLineObject& operator=(const CLineObject&) = default;
    ~CLineObject() {}

    void Set(int x, int y, int colour, int orientation);
    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    int GetColour() const { return m_colour; }
    void SetColour(int colour) { m_colour = colour; }
    int GetOrientation() const { return m_orientation; }
    CIntPoint GetCell() const { return CIntPoint(m_x, m_y); }
    // An orientation outside 0..7 counts as below.
    CIntPoint GetSecondCell() const;

    BOOL CoversCell(int x, int y) const;
    // Both cells (or at least one) in the half-open cell rectangle.
    BOOL IsInsideRect(int left, int top, int right, int bottom) const;
    BOOL TouchesRect(int left, int top, int right, int bottom) const;

    void Offset(int dx, int dy);
    void Transform(int code, int scale);

    // P0, P1, P2 the figure's triangle, M the middle of P0-P2 and E the
    // centre of the first cell, for the first cell's corners.
    void GetFigurePoints(int left, int top, int right, int bottom, CShortPoint& p0, CShortPoint& p1,
                         CShortPoint& p2, CShortPoint& m, CShortPoint& e) const;

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    // On the active view: the colour index when the view pixel lies in the
    // figure's triangle, else 0; drawing, or erasing in the fabric colour.
    int HitTest(int px, int py) const;
    void DrawOnView(BOOL erase) const;
    // On a printed page by print option 3, the first printed cell being
    // (originX, originY); the symbol box is symbolWidth x symbolHeight.
    void DrawOnOutput(COutputDevice* device, int cellWidth, int cellHeight, int symbolWidth, int symbolHeight,
                      int originX, int originY) const;

private:
    int m_x = 0;
    int m_y = 0;
    int m_colour = 0;
    int m_orientation = 0;
};
