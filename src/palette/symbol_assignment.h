// Handing out chart symbols to the thread colours of the active design:
// on demand, when a colour without a symbol is drawn, and on request, when
// every symbol is reassigned. Cross-stitch symbols are matched to the
// darkness of a colour by their ink, backstitch patterns go lightest colour
// first to the least inked pattern, french knots take the first unused
// symbol.
#pragma once

#include "platform/base/windows_types.h"

class CThreadChart;

// 0 without an active design or outside 0..255 (1..255 for backstitch).
int GetCrossStitchSymbolId(int colour);
int GetBackstitchSymbolId(int colour);
int GetFrenchKnotSymbolId(int colour);
void SetColourCrossStitchSymbolId(int colour, int id);
void SetColourBackstitchSymbolId(int colour, int id);
void SetColourFrenchKnotSymbolId(int colour, int id);

void AssignCrossStitchSymbols(BOOL reassignAll);
void AssignBackstitchSymbols(BOOL reassignAll);
// The cross-stitch matching over the entries of a thread chart.
void AssignChartCrossStitchSymbols(CThreadChart* chart, BOOL reassignAll);
