// Showing the floating copy on the active view where a paste would put it.
#pragma once

class CDesign;
class CTavelView;

// Draws at once, without touching any design, what PasteFloatingDesign
// with the same arguments would stamp: the turned and scaled cells,
// part-stitch records, lines, specialty stitches, line objects and
// annotations of the floating copy (which takes the
// active palette first). Nothing without a floating copy or an active
// view and design.
void DrawFloatingDesign(int column, int row, int orientation, int scale);
// The drawing of DrawFloatingDesign on the open drawing section, with its
// clip, for the cells the view counts as visible; the copy's colours as
// they are. Without lines, only the cells and part-stitch records.
void DrawFloatingDesignCells(CTavelView& view, CDesign& copy, int column, int row, int orientation, int scale,
                             bool withLines = true);
// The copy's specialty stitches, line objects and annotations where the
// paste would put them (part of DrawFloatingDesignCells with lines).
void DrawFloatingDesignOverlays(CTavelView& view, CDesign& copy, int column, int row, int orientation, int scale);
inline void DrawFloatingCopyAt(int column, int row, int orientation, int scale)
{
    DrawFloatingDesign(column, row, orientation, scale);
}
