// A garment drawn small, as the design browsers show its file: the pieces
// that belong to the garment side by side, each as its piece window shows
// the piece chart.
#pragma once

#include "platform/base/windows_types.h"

class CDC;
class CKnitGarment;

// Draws the pieces in the garment in a grid of near-square cells filling
// the area; the garment's document must be the active one. Nothing is
// drawn for a garment without pieces.
void DrawGarmentPieces(CKnitGarment& garment, CDC* dc, const RECT& area);
