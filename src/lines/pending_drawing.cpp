/*
 * Draws and erases nothing, and gives every line width 1.
 */
#include "lines/pending_drawing.h"

void DrawLine(const CLineSegment&) {}
void EraseLine(const CLineSegment&) {}
int GetLinePixelWidth(int, int) { return 1; }
