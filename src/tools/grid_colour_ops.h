// Small whole-design edits that tools run when their click or drag ends:
// removing and restoring grid points, smoothing stitches, cutting the
// design down to a work area, and replacing, deleting and picking colours.
#pragma once

#include "platform/base/windows_types.h"

// Delete Grid (restore FALSE) and Restore Grid at a pixel: the grid point
// at the top-left of the cell there (the nearest one in punched-card
// designs).
void SetGridPointAt(int px, int py, BOOL restore);
// Delete Grid Area and Restore Grid Area between two pixels, both corners
// inclusive (one further column and row in punched-card designs).
void SetGridPointsInRect(int px1, int py1, int px2, int py2, BOOL restore);
// Removes the grid points of a cell rectangle, corners inclusive; nothing
// is repainted.
void ClearCellRect(int x1, int y1, int x2, int y2);
// Smooth Stitches between two pixels; nothing when the second lies
// outside the design.
void SmoothStitchesInRect(int px1, int py1, int px2, int py2);
// Set Work Area between two pixels; nothing when the second lies outside
// the design.
void SetWorkAreaRect(int px1, int py1, int px2, int py2);
// The colour under the pixel becomes newColour (0 deletes it); -1 picks it
// as the current colour instead.
void ReplaceColourAtPixel(int px, int py, int newColour);
// The same for the bead that starts at the bead-grid point of the pixel.
void ReplaceBeadColourAtPixel(int px, int py, int newColour);
