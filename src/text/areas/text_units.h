// Conversions between the lengths of formatted text and the device units
// of the measuring context. Values from files are clamped on the way so
// that no length leaves the range of an int.
#pragma once

#include <algorithm>
#include <cmath>

namespace text_units {

// Round half up, of a value clamped to a safe range (not a number reads
// as 0).
inline int Round(double v)
{
    if (!(v == v))
        return 0;
    return (int)std::trunc(std::clamp(v, -1e8, 1e8) + 0.5);
}

inline int Truncate(double v)
{
    if (!(v == v))
        return 0;
    return (int)std::trunc(std::clamp(v, -1e8, 1e8));
}

// Inches to device units: round(dpi x inches).
inline int FromInches(int dpi, double inches)
{
    return Round(dpi * std::clamp(inches, -1000.0, 1000.0));
}

// Points to device units in integer arithmetic, product first.
inline int FromPoints(int dpi, int points)
{
    return (int)((long long)std::clamp(points, -100000, 100000) * dpi / 72);
}

} // namespace text_units
