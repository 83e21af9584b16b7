// Where the Auto Repeat copies of one cell go and which way each is
// turned: the cell itself first, then its quarter turns about the centre,
// each with its mirror across and down as the settings ask.
#pragma once

#include "lines/line_symmetry.h"

class CAutoRepeatSettings;
class CCell;

struct AutoRepeatCellCopy {
    int x;
    int y;
    SymmetryStep step;
};

// The copies of cell (x, y); the first is the cell itself. Copies that
// would land absurdly far from the grid (a damaged centre) are left out.
// Returns the count.
int GetAutoRepeatCellCopies(const CAutoRepeatSettings& settings, int x, int y,
                            AutoRepeatCellCopy out[MAX_SYMMETRY_STEPS]);

// The quarters of a cell as the copy of the given step shows them.
CCell TransformCellQuarters(const CCell& cell, const SymmetryStep& step);
