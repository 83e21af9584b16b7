// The rubber band of the current tool, drawn straight onto the view's
// window by inverting, so that drawing the same figure twice removes it;
// a copy echo (the floating copy shown with its real stitches) saves the
// screen under it and puts it back instead. Which figure shows depends on
// the feedback group of the current tool. And the tool prompt of the
// information bar (tool_prompt.cpp).
#pragma once

#include "foundation/points.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_types.h"
#include "platform/base/windows_types.h"

// Shows or hides the figure of the group at view pixel (x, y); (-1, -1)
// is the last position. Showing twice or hiding twice does nothing. A
// hidden figure is taken away where it was shown. Answers the group.
int DrawToolFeedback(int x, int y, BOOL show, int group);
// DrawToolFeedback(-1, -1, show, the current group).
void ToggleToolFeedback(BOOL show);
// Whether the last call asked for the figure to be shown.
BOOL IsToolFeedbackShown();

// The cross at a pixel, arms a tenth (small: a twentieth) of the larger
// side of the visible design, clipped to it.
void DrawCrosshair(int x, int y, int colour, BOOL small);
// The pixel corners of a width x height block placed at the cell with the
// current orientation and scale.
void GetPlacedCopyRect(int column, int row, int width, int height, CPoint* corner1, CPoint* corner2);
// One side of a shape: an inverted line of the stitch width.
void DrawShapeSegment(const CShortPoint& a, const CShortPoint& b);
// The stitch width of the feedback: cell width / 5 + 1 (1 without a view).
int GetFeedbackStitchWidth();
// Moves the dragged corner of a block specialty stitch to the stitch's
// shape (pixels in and out).
void ConstrainBlockStitchCorner(int anchorX, int anchorY, int* x, int* y);
// The inverted highlight of the picked line: its ends (cells) are set
// first; toggling shows or hides it, FALSE only hides a shown one.
void SetLineHighlightEnds(const CDoublePoint& start, const CDoublePoint& end);
void ToggleLineHighlight(BOOL toggle);
BOOL IsLineHighlightShown();
// Cancel the running tool and place the loaded motif (tool 52) or the
// design loaded for insertion (tool 92); the source is never cut.
void StartMotifPlacement();
void StartDesignInsertPlacement();

// Rebuilds the tool prompt of the information bar for the pointer at
// (x, y), or at the last position for (-1, -1), and refreshes its
// position panes (forceRefresh repaints them even unchanged).
void UpdateToolPrompt(int forceRefresh, int x, int y);
