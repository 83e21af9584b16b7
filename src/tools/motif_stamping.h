// Stamping the floating copy other than by a plain paste: turned and
// stretched along a dragged line (Transform, tool 98), and centred in a
// dragged rectangle as an object (Centre In Area, tools 70 and 71).
#pragma once

#include "platform/base/windows_types.h"

// The copy turned to the drag's direction and stretched to its length (or
// only turned while Ctrl is held), pasted with its first column on the
// drag's first cell; nothing without a copy or when both cells are equal.
void StampMotifAlongDrag(int px1, int py1, int px2, int py2);
// The tool's anchor and second point become the rectangle that a later
// centring cuts first: the source of a moved copy.
void SaveCopyRectangle();
// The copy, turned and scaled, added as an object centred in the cell
// rectangle of the two pixels; with cutSavedFirst the saved rectangle is
// cut to the clipboard first, which also refills the copy.
void CentreCopyInArea(int px1, int py1, int px2, int py2, int orientation, int scale, BOOL cutSavedFirst);

// Edit > Centre In Area: tool 71 when the move tool carries a copy whose
// source is still to be cut (its rectangle is kept), else tool 70.
void StartCentreInArea();
// The events of the Transform tool (98).
void TransformToolEvent(int x, int y, int phase);
