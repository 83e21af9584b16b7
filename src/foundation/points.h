// Point value classes in the three number types the program works in:
// 16-bit (view pixels, cells and half cells), 32-bit (line ends in 1/256
// cell, pixels) and double (fractional cells); and the curve control point
// and ellipse arc built on them. All are plain values that own nothing.
#pragma once

#include "platform/base/windows_types.h"

// The integer a double truncates to; a value outside the int range (or not
// a number) gives INT_MIN, as the processor's own conversion does, instead
// of undefined behaviour.
int TruncToInt(double v);
// trunc(v + 0.5): the rounding the integer point forms use.
inline int RoundHalfUp(double v) { return TruncToInt(v + 0.5); }

class CShortPoint {
public:
    CShortPoint() : x(0), y(0) {}
    CShortPoint(short px, short py) : x(px), y(py) {}

    // Sums and products keep only the low 16 bits, as 16-bit storage does.
    CShortPoint operator+(const CShortPoint& p) const { return CShortPoint((short)(x + p.x), (short)(y + p.y)); }
    CShortPoint operator-(const CShortPoint& p) const { return CShortPoint((short)(x - p.x), (short)(y - p.y)); }
    CShortPoint operator/(int d) const { return CShortPoint((short)(x / d), (short)(y / d)); }
    CShortPoint operator*(int m) const { return CShortPoint((short)((unsigned)x * (unsigned)m), (short)((unsigned)y * (unsigned)m)); }
    CShortPoint operator*(double m) const { return CShortPoint((short)TruncToInt(x * m), (short)TruncToInt(y * m)); }
    CShortPoint& operator+=(const CShortPoint& p) { return *this = *this + p; }
    CShortPoint& operator-=(const CShortPoint& p) { return *this = *this - p; }
    CShortPoint& operator/=(int d) { return *this = *this / d; }
    CShortPoint& operator*=(int m) { return *this = *this * m; }
    CShortPoint& operator*=(double m) { return *this = *this * m; }
    bool operator==(const CShortPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CShortPoint& p) const { return !(*this == p); }

    short x;
    short y;
};

class CIntPoint {
public:
    CIntPoint() : x(0), y(0) {}
    CIntPoint(int px, int py) : x(px), y(py) {}
    CIntPoint(const CShortPoint& p) : x(p.x), y(p.y) {}

    // Sums wrap in 32 bits like the stored values instead of overflowing.
    CIntPoint operator+(const CIntPoint& p) const { return CIntPoint(Wrap(x, p.x, 1), Wrap(y, p.y, 1)); }
    CIntPoint operator-(const CIntPoint& p) const { return CIntPoint(Wrap(x, p.x, -1), Wrap(y, p.y, -1)); }
    CIntPoint operator/(int d) const { return CIntPoint(x / d, y / d); }
    CIntPoint operator*(int m) const { return CIntPoint((int)((unsigned)x * (unsigned)m), (int)((unsigned)y * (unsigned)m)); }
    CIntPoint operator*(double m) const { return CIntPoint(TruncToInt(x * m), TruncToInt(y * m)); }
    CIntPoint& operator+=(const CIntPoint& p) { return *this = *this + p; }
    CIntPoint& operator-=(const CIntPoint& p) { return *this = *this - p; }
    CIntPoint& operator/=(int d) { return *this = *this / d; }
    CIntPoint& operator*=(int m) { return *this = *this * m; }
    CIntPoint& operator*=(double m) { return *this = *this * m; }
    bool operator==(const CIntPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CIntPoint& p) const { return !(*this == p); }

    int x;
    int y;

private:
    static int Wrap(int a, int b, int sign)
    {
        return (int)(sign > 0 ? (unsigned)a + (unsigned)b : (unsigned)a - (unsigned)b);
    }
};

class CDoublePoint {
public:
    CDoublePoint() : x(0.0), y(0.0) {}
    CDoublePoint(double px, double py) : x(px), y(py) {}
    CDoublePoint(const CShortPoint& p) : x(p.x), y(p.y) {}
    CDoublePoint(const CIntPoint& p) : x(p.x), y(p.y) {}

    CDoublePoint operator+(const CDoublePoint& p) const { return CDoublePoint(x + p.x, y + p.y); }
    CDoublePoint operator-(const CDoublePoint& p) const { return CDoublePoint(x - p.x, y - p.y); }
    CDoublePoint operator/(double d) const { return CDoublePoint(x / d, y / d); }
    CDoublePoint operator*(double m) const { return CDoublePoint(x * m, y * m); }
    CDoublePoint& operator+=(const CDoublePoint& p) { return *this = *this + p; }
    CDoublePoint& operator-=(const CDoublePoint& p) { return *this = *this - p; }
    CDoublePoint& operator/=(double d) { return *this = *this / d; }
    CDoublePoint& operator*=(double m) { return *this = *this * m; }
    bool operator==(const CDoublePoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const CDoublePoint& p) const { return !(*this == p); }

    double x;
    double y;
};

// A control point of a curve; corner is 1 for a corner, 0 for a smooth
// point.
class CCurvePoint {
public:
    CCurvePoint() : point(0.0, 0.0), corner(1) {}
    CCurvePoint(int px, int py) : point(px, py), corner(1) {}
    CCurvePoint(double px, double py, int isCorner) : point(px, py), corner(isCorner) {}

    bool IsCorner() const { return corner != 0; }

    CDoublePoint point;
    int corner;
};

// An arc of an axis-aligned ellipse; angles in radians.
class CEllipseArc {
public:
    CEllipseArc() = default;

    // (centre x + radius x * cos, centre y + radius y * sin); the integer
    // forms round each coordinate as trunc(v + 0.5). The start and end
    // angles are not checked.
    CDoublePoint PointAt(double angle) const;
    void PointAt(double angle, CShortPoint* out) const;
    void PointAt(double angle, CIntPoint* out) const;

    double radiusX = 0.0;
    double radiusY = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
};
