// Satin stitch: close zigzags across a band of fixed width along a path,
// as lines on layer 17. The interactive tool lays them segment by segment;
// shapes collect their chords as pending segments, stitched together with
// mitred corners after each mouse event.
#pragma once

#include "foundation/points.h"
#include "platform/base/windows_types.h"

// Segments shorter than 0.001 (|dx| + |dy|) are dropped.
void AddSatinSegment(const CDoublePoint& from, const CDoublePoint& to);
// Stitches every pending segment and empties the list.
void StitchPendingSatinSegments();
// The zigzag along the line between two view pixels, continuing the last
// line's zigzag when it starts at that line's end pixel.
void DrawSatinLineInteractive(int px1, int py1, int px2, int py2);
// The zigzag side and the last line's end back to their start values.
void ResetSatinState();
