// The copy echo of the floating copy, its real stitches under the pointer,
// drawn from a picture kept between mouse moves. The copy is drawn once
// into the picture, with a mask of the pixels it covers (each kind of
// cell drawn once and stamped where the style allows); each move then
// lays the picture over the view through the mask, so that empty cells
// and grid lines leave the view showing through. The picture is drawn
// anew when the copy, its orientation or scale, the zoom, the display
// style, or anything else a paint of the view shows has changed, and when
// the pointer takes the copy beyond the part of it the picture holds.
#pragma once

// Shows on the open drawing section, within its clip, what
// DrawFloatingDesign with the same arguments shows.
void DrawFloatingCopyEcho(int column, int row, int orientation, int scale);
// Lets the picture go (a tool ended or another started).
void ForgetFloatingCopyEcho();
