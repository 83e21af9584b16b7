// Operations on the design of the active document that the palette and
// the editing code share. Each does nothing (or answers its stated value)
// without an active design.
#pragma once

#include "document/active_document.h"
#include "platform/windows_types.h"

class CCell;

// 1 without a design.
int GetActiveLastColourIndex();
// 0 without a design; the palette bar follows the new count.
int SetActiveLastColourIndex(int index);
// An empty cell outside the grid or without a design.
void GetActiveDesignCell(CCell* out, int x, int y);
void SetActiveDesignCell(int x, int y, const CCell* cell, BOOL redraw, BOOL symmetric);
// Repaint requests; the views install the handler.
void RedrawAll();
void SetRedrawAllHandler(void (*handler)());
