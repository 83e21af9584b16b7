// The rubber bands of the lace tools: the floating copy at a design point
// (39) and on a lace section (52), an outline placed as a copy (47);
// ground diamonds (40, 42), spiders
// (41), the knot cross (44), the corner tool's slanted box (45) and
// outline (51), outlines entered at design points (46), leaves (48),
// tallies (49), lace squares (55) and the selection rectangle of lace
// and bead designs (group 2). Drawn by inverting, so the same figure drawn twice
// is gone, except where the copy echo saves and restores the screen.
#pragma once

#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

// FALSE for a group that is not a lace figure.
BOOL DrawLaceFeedbackGroup(int group, const CPoint& pointer, BOOL show);
void DrawLaceSelectionRectangle(const CPoint& pointer);
// Group 2 on bead designs: the box grows by half a bead beyond the beads
// under its corners.
void DrawBeadSelectionRectangle(const CPoint& pointer);
BOOL IsLaceOrTorchonDesign();
