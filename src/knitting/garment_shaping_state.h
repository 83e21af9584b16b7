// What the shaping calculation works with while it runs: the pieces'
// gauges, the measures worked out before the outline, and the running
// counts. Internal to the calculation (garment_*.cpp).
#pragma once

#include "knitting/garment_segment.h"

// The integer part of a length times a gauge. Lengths and gauges are
// checked before a calculation, yet curved caps of odd proportions can
// still give a NaN or a huge value: those count as 0 or are held to a
// bound far beyond any garment, so that no conversion or sum overflows.
int GarmentCount(double value);

// The whole rows from y0 (lower) up to y. Both levels are whole rows of the
// gauge, so the product is a whole number but for rounding, which may fall
// either side of it: counted with the pieces' nudge, 48 rows is never 47.
int RowsBetween(double y0, double y, double gauge);

// The rows from y0 (lower) up to y made even: y one row lower when they are
// odd.
double MakeRowsEven(double y, double y0, double gauge);

// One body piece (Front or Back) while its outline is built.
struct GarmentBodyState {
    int flag = 0;          // kToFront or kToBack
    double s1 = 0, r1 = 0; // main stitch gauge
    double s2 = 0, r2 = 0; // second stitch gauge
    double width = 0;      // whole piece width at the current point
    double rib = 0;        // the same stitches in the second stitch
    int parity = -1;
    double x = 0, y = 0;   // the current outline point
    int neckStitches = 0;
    int neckRows = 0;
    double lowerEdgeY = 0; // first y of the piece's element 0

    double Snap(double v) const;
    double SnapAcross(double v) const;
};

struct GarmentShapingState {
    GarmentBodyState front;
    GarmentBodyState back;
    double ss = 0, sr = 0;   // the sleeve's working gauge (across the sleeve, along it)
    double startWidth = 0;
    double ease = 1.0;
    double frontWidth = 0;
    double bandWidth = 0;
    double edgeOffset = 0;
    double sleeveEdgeDepth = 0;
    double armholeDepth = 0;
    double shoulderDrop = 0;
    double neckWidth = 0;
    double frontNeckDepth = 0;
    double backNeckDepth = 0;
    double indent = 0;
    double saddleWidth = 0;
    double saddleOffset = 0;
    double cap[4] = {0, 0, 0, 0};
    int neckCount = 0;
    int armholeCount = 0;
};
