// The tools the Print Settings dialog starts to point at the chart, one id
// per destination (the destination being the tool id less the first id):
// the manual centre of the centre marks (3 to 7), the origin of the
// printed grid numbering (8 to 12) and the print area (99 to 103). When
// they end the dialog comes back with the same destination, reopening the
// sub-dialog they came from, and a confirmed dialog prints.
#pragma once

#include "platform/base/windows_types.h"

constexpr int kFirstManualCentreTool = 3;
constexpr int kFirstGridOriginTool = 8;
constexpr int kFirstPrintAreaTool = 99;

// TRUE when the tool is a print area tool and has ended.
BOOL ReleasePrintAreaRectangle(int tool, int ax, int ay, int x, int y);
// The right button: a print area tool ends without a new area and the
// dialog comes back as on a release; FALSE for other tools.
BOOL EndPrintAreaTool(int tool);
// The manual centre and grid origin tools: a left press (phase 1) places
// the centre at the half cell, or the origin at the cell, under the
// pointer; a right press (phase 2) ends the tool. FALSE for other tools.
BOOL PrintPointToolEvent(int tool, int x, int y, int phase);
