// What lies under a pixel of the active view: its colour, and the stitch
// tool that would draw it (picked through the stitches toolbar).
#pragma once

// The colour at the pixel: a specialty stitch, a line or a line object
// there, else the cell (or its stitch record) and, in a cell of several
// colours, the quarter that holds the pixel; 0 when nothing is there.
int GetActiveDesignColourAt(int px, int py);
// Makes current the tool that matches the stitch under the pixel; nothing
// when no tool matches.
void PickStitchToolAt(int px, int py);
