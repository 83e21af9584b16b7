// Colour replacement and remapping of line stitches, French knots, beads,
// placed specialty stitches and line objects; the line part of Change
// Stitches; the cells covered by lines; and drawing all lines in one pass.
// With an active area selection the line operations split lines at its
// border and change only the parts inside. Nothing happens without an
// active document.
#pragma once

#include "lines/line_rect_clipping.h"
#include "platform/base/windows_types.h"

class CAreaSelection;
class CLineList;
class CLineSegment;

// Lines of oldColour get newColour (bead flag kept); newColour 0 removes
// them.
void ReplaceLineColour(int oldColour, int newColour);
void ReplaceSpecialtyStitchColour(int oldColour, int newColour);
void ReplaceLineObjectColour(int oldColour, int newColour);

// Every colour c becomes table[c]; with a selection only inside it, and
// table[c] 0 removes the lines of c inside it.
void RemapLineColours(const int table[256], const CAreaSelection* selection);
void RemapSpecialtyStitchColours(const int table[256], const CAreaSelection* selection);
void RemapLineObjectColours(const int table[256], const CAreaSelection* selection);

// Change Stitches choices.
constexpr int CHANGE_TO_SINGLE = 0;
constexpr int CHANGE_TO_DOUBLE = 1;
constexpr int CHANGE_REMOVE = 2;

// singleTo and doubleTo: CHANGE_TO_SINGLE, CHANGE_TO_DOUBLE or
// CHANGE_REMOVE; removeKnots removes French knots.
void ChangeLineStitches(int singleTo, int doubleTo, int removeKnots);
// The thickness rule of the current ChangeLineStitches for one line.
void ChangeLineThickness(CLineSegment* line);

// The cells covered by lines (right and bottom one less than the largest
// end cell); FALSE when there are none.
BOOL GetLinesExtent(int* left, int* top, int* right, int* bottom);

// All lines on the view in one pass (beads 0 the lines, 1 the beads), the
// lines of fixed but visible layers included.
void DrawAllLines(BOOL beadsPass);
