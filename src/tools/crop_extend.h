// Changing the extent of the active design's grid while its stitches stay
// where they are on the fabric: cropping to a rectangle, extending by rows
// and columns on each side (negative amounts crop), centring the stitching
// in the grid, and the bead-design forms in fractional design units. Every
// member placed in grid coordinates moves with the grid origin.
#pragma once

#include "platform/base/windows_types.h"

class CDesign;
class CTavelDoc;

// Moves every member of the active design placed in grid coordinates by
// whole cells: lines, line objects, specialty stitches, tallies,
// annotations, the cell mask and grid origin, the area selection and the
// Auto Repeat centre. The cells themselves are left alone.
void ShiftDesignContents(int dx, int dy);
// The same by fractions of a cell for bead and lace designs: the lines,
// the annotations (by the whole-number parts) and the tallies.
void ShiftDesignContentsBy(double dx, double dy);

// Writes the source's cells and stitch records of [left, left + width) x
// [top, top + height) into the document's new width x height grid at its
// origin; cells beyond the source are empty. bulk copies row by row where
// no placed object needs the composite chart; FALSE always goes cell by
// cell through it.
void CopyKeptCells(CTavelDoc* document, CDesign* source, int left, int top, int width, int height, BOOL bulk);

// Crops the active design to the cells [left, right) x [top, bottom).
// Asks first when anything would be lost; FALSE when the user declines.
BOOL CropToRect(int left, int top, int right, int bottom);
// Crops to the stitched area with margin cells before it and margin - 1
// after it; an empty design becomes margin x margin cells.
BOOL CropToUsedArea(int margin);
// The crop tool's drag in pixels: nothing when it ends outside the design;
// the kept area is at least 3 x 3 cells.
void CropToPixelRect(int px1, int py1, int px2, int py2);

// Adds (negative: removes) columns and rows on each side. zoomToFit FALSE
// keeps the same stitches on the screen instead of fitting the view.
// FALSE when the user declines the size warning or the crop question.
BOOL ExtendDesign(int left, int right, int top, int bottom, int ringGrowth, BOOL zoomToFit);
// Asks, then moves the stitching to the middle of the grid.
BOOL CentreDesign();

// Bead designs: the crop tool's two snapped corners, the crop in design
// units to a new grid of newWidth x newHeight cells, and the extension by
// bead cells.
void CropBeadToPixels(int px1, int py1, int px2, int py2);
BOOL CropBeadDesign(double left, double top, double right, double bottom, int newWidth, int newHeight);
BOOL ExtendBeadDesign(int left, int right, int top, int bottom, BOOL zoomToFit);

// Tools > Extend...: the Extend dialog (146), or Extend Design (2210) on
// a lace design with a circular or elliptical outline, and the extension
// it asks for.
void ExtendCommand();
// Tools > Crop on a lace design with a circular or elliptical outline: the
// Crop Design dialog (2200).
void LaceCropCommand();
// A lace design whose outline is a circle (3) or an ellipse (4): it crops
// and extends by grid points and rings.
BOOL IsRingLaceOutline();
