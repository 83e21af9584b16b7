// The two current colours the palette bar holds: the thread colour that
// new stitches, lines and knots get, and the bead colour that new beads
// get. They are kept apart from the bar's window, so that drawing and
// editing code reads them whether or not the bar is shown.
#pragma once

// A palette index; 1 at first.
int GetCurrentThreadColour();
void SetCurrentThreadColour(int index);
// A palette index, or -1 for none (at first).
int GetCurrentBeadColour();
void SetCurrentBeadColour(int index);
// The bead colour while the bead tool is the current stitch, else the
// thread colour.
int GetCurrentDrawingColour();
// Both back to their first values (a test starts afresh).
void ResetCurrentColours();
