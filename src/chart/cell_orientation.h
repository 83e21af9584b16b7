// Turning and mirroring the quarters of a cell.
#pragma once

#include "chart/cell.h"

// The cell's quarters turned or mirrored by an orientation code 0..7.
CCell OrientCell(const CCell& cell, int orientation);
