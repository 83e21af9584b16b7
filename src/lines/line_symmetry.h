// The Auto Repeat images of a point: quarter turns about the centre
// (outermost), then the mirror across the vertical axis, then the mirror
// down across the horizontal axis (innermost). Image (0, 0, 0) is the
// point itself. With Rotate and Reflect Across both set, Reflect Down
// adds nothing new and is ignored.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

class CAutoRepeatSettings;

struct SymmetryStep {
    int rotation; // quarter turns, 0..3
    int across;   // 0 or 1
    int down;     // 0 or 1
};

constexpr int MAX_SYMMETRY_STEPS = 8;

// The images the settings ask for, in order; one (the identity) when no
// flag is set or settings is null. Returns the count.
int GetSymmetrySteps(const CAutoRepeatSettings* settings, SymmetryStep out[MAX_SYMMETRY_STEPS]);

// The image of p about the centre, in the unit of both (32-bit integers
// wrap instead of overflowing).
CIntPoint SymmetryImage(const SymmetryStep& step, const CIntPoint& centre, const CIntPoint& p);
CDoublePoint SymmetryImage(const SymmetryStep& step, const CDoublePoint& centre, const CDoublePoint& p);

// visit(imageOfA, imageOfB) for each image the settings ask for, in order,
// both points taken about the centre (in their unit).
template <class Point, class Visit>
void ForEachSymmetricPair(const CAutoRepeatSettings& settings, const Point& centre, const Point& a, const Point& b,
                          Visit visit)
{
    SymmetryStep steps[MAX_SYMMETRY_STEPS];
    const int count = GetSymmetrySteps(&settings, steps);
    for (int n = 0; n < count; n++)
        visit(SymmetryImage(steps[n], centre, a), SymmetryImage(steps[n], centre, b));
}

// visit(image) for each image of one point, as above.
template <class Point, class Visit>
void ForEachSymmetricImage(const CAutoRepeatSettings& settings, const Point& centre, const Point& p, Visit visit)
{
    SymmetryStep steps[MAX_SYMMETRY_STEPS];
    const int count = GetSymmetrySteps(&settings, steps);
    for (int n = 0; n < count; n++)
        visit(SymmetryImage(steps[n], centre, p));
}

// The active document's settings, null without one.
CAutoRepeatSettings* GetActiveAutoRepeatSettings();
// Any of the three flags of the active document is set.
BOOL IsSymmetryActive();
