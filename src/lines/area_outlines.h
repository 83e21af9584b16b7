// Backstitch outlines of colour areas: every border between differently
// coloured quarters and cells of a rectangle of cells becomes line
// stitches, added with their Auto Repeat copies.
#pragma once

// Outlines the colour areas of the cells x1..x2, y1..y2 (corners in any
// order; cells outside the design are skipped). Borders on the edge of
// the design are not outlined. The lines take the colour of the stitches
// beside them with the "Cross Stitch Colour" choice, else the current
// thread colour (then each border once).
void OutlineColourAreas(int x1, int y1, int x2, int y2);
