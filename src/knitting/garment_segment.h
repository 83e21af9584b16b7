// The outline elements the shaping calculator hands to the garment
// pieces: segments of two points in inches, collar points with a flag, and
// the element codes that name them.
#pragma once

#include "foundation/points.h"

// One outline segment from the previous point (a) to the new one (b); all
// four values 0 means the element is absent.
struct CGarmentSegment {
    CDoublePoint a;
    CDoublePoint b;
};

inline bool IsSegmentEmpty(const CGarmentSegment& segment)
{
    return segment.a.x == 0.0 && segment.a.y == 0.0 && segment.b.x == 0.0 && segment.b.y == 0.0;
}

// A point of a collar edge: x along the picked-up edge, y across the
// collar's depth.
struct CGarmentPoint {
    double x = 0.0;
    double y = 0.0;
    int flag = 0;
};

// The flags that say which body piece receives an element.
constexpr int kToFront = 1;
constexpr int kToBack = 2;
constexpr int kToBoth = 3;

// Element codes: which piece owns which code is the piece set's routing.
enum GarmentElementId {
    kElemLowerEdge = 0,
    kElemCoatSide = 1,
    kElemShoulder = 2,
    kElemWaistSide = 3,
    kElemUnderarmSide = 4,
    kElemArmhole = 5,
    kElemSleeveTop = 6,
    kElemSleeveSeam = 7,
    kElemSleeveClose = 8,
    kElemHighHipSide = 9,
    kElemBelowWaistSide = 10,
    kElemNeckStraight = 11,
    kElemNeckCurve = 12,
    kElemNeckBottom = 13,
    kElemBustSide = 14,
    kElemUnderarmStep = 15,
    kElemCapFirst = 16,
    kElemCapSecond = 17,
    kElemCapThird = 18,
    kElemArmholeDecrease = 19,
    kElemFrontEdge = 20,
    kElemSaddleSide = 21,
    kElemSaddleTop = 22,
    kElemHemBottom = 23,
    kElemHemSide = 24,
    kElemCuffBottom = 25,
    kElemCuffSide = 26,
    kMeasureBandWidth = 27,
    kMeasureBandLength = 28,
    kPointsCollarInner = 29,
    kPointsCollarOuter = 30,
    kMeasureHipPocketWidth = 31,
    kMeasureHipPocketDepth = 32,
    kMeasureHipPocketEdging = 33,
    kMeasureBreastPocketWidth = 34,
    kMeasureBreastPocketDepth = 35,
    kMeasureBreastPocketEdging = 36,
    kElemHipPocketLine = 37,
    kElemBreastPocketLine = 38,
    kOptionHipPockets = 39,
    kOptionBreastPockets = 40,
    kElemPlacketEdge = 76,
    kElemPlacketBottom = 77,
    kMeasureButtonCount = 78,
    kMeasureButtonSpacing = 79,
    kOptionHipPocketStyle = 80,
    kOptionBreastPocketStyle = 81,
    kOptionDolmanBreastPockets = 84,
    kOptionDolmanHipPockets = 85,
    // A shawl collar's short rows: the V's width in stitches becomes the
    // rows the collar's centre rises by, the V's depth in rows the
    // stitches picked up along each of its edges.
    kOptionShawlRows = 86,
    kOptionShawlStitches = 87,
};
