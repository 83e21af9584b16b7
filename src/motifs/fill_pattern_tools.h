// The two tools that place the current fill style's grid by clicking:
// Specify Pattern Origin (95, one click) and Specify Pattern Grid (96, the
// origin, a point one step across and a point one step down).
#pragma once

// A mouse event of tool 95 or 96 (phase 1 a click, 2 the right button).
void FillPatternToolEvent(int tool, int x, int y, int phase);
