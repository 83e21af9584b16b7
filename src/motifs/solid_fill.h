// The solid fills of an area: every quarter of the area in one colour
// with the current stitch kind, or, in long-stitch designs, long stitches
// laid along the direction of the current long stitch.
#pragma once

class CDesign;
class CFillArea;

// Into the active design, with the current stitch kind (over-one stitches
// as part-stitch records).
void SolidFill(const CFillArea& area, int colour);
// Into target, the quarters of the area only, no stitch kinds.
void SolidFillTo(CDesign* target, const CFillArea& area, int colour);
// One long stitch per run of the area in the current long stitch's
// direction, in the current colour.
void LongStitchFill(const CFillArea& area);
