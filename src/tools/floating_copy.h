// The floating copy: the one design that copy, paste, motif and text
// placing work on, owned here.
#pragma once

#include "platform/base/windows_types.h"

class CDesign;

// Null when there is none.
CDesign* GetFloatingCopy();
// Installs design (taking ownership) and hands back the previous copy,
// which the caller now owns.
CDesign* ExchangeFloatingCopy(CDesign* design);
// Installs design and deletes the previous copy.
void ReplaceFloatingCopy(CDesign* design);
// Stamps the floating copy into the active design at (column, row) with
// the orientation and scale, merging its annotations moved by (column,
// row). Nothing without a floating copy or an active design.
void PasteFloatingDesign(int column, int row, int orientation, int scale, int options);
