// The grid on which a pattern is repeated over an area: the repeat style,
// the spacing between tiles, the zig-zag offsets, the three lattice points
// (origin, one step across, one step down; the last two are recomputed
// from the tile size for every style but the manual grid), the tile's
// scale, quarter turns and mirroring. Saved as chunks 938 and 939; 937 is
// an older form without the scale.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

struct CStream;

constexpr int REPEAT_TAG_OLD_GRID = 937;
constexpr int REPEAT_TAG_GRID = 938;
constexpr int REPEAT_TAG_ORIENTATION = 939;

// Repeat styles.
constexpr int REPEAT_STANDARD = 0;
constexpr int REPEAT_OFFSET_ACROSS = 1;
constexpr int REPEAT_OFFSET_DOWN = 2;
constexpr int REPEAT_ZIGZAG_DOWN = 3;
constexpr int REPEAT_ZIGZAG_RIGHT = 4;
constexpr int REPEAT_MANUAL_GRID = 5;

class CRepeatSettings {
public:
    CRepeatSettings() { Reset(); }
    void Reset();
    bool operator==(const CRepeatSettings& other) const;
    bool operator!=(const CRepeatSettings& other) const { return !(*this == other); }
    void CopyTo(CRepeatSettings& out) const { out = *this; }

    // The origin at the cell under a view pixel of the active view.
    void SetOriginFromPixel(int px, int py);
    // The manual grid from three clicked view pixels: origin, one step
    // across, one step down.
    void SetManualGridFromPixels(int x1, int y1, int x2, int y2, int x3, int y3);

    BOOL Save(CStream* stream) const;
    BOOL Load(CStream* stream);

    CDoublePoint origin;
    CDoublePoint acrossPoint;
    CDoublePoint downPoint;
    int usePattern;
    int acrossSpacing;
    int downSpacing;
    int zigZagDown;
    int zigZagRight;
    int style;
    double scale;
    int rotation;
    int flip;
};
