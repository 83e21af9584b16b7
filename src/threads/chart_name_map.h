// The chart-name map: the names under which the user has chosen to print
// charts, as pairs of a chart's menu name and its printed name. Held in
// memory for the whole run and stored in the settings section
// "ChartNameMap".
#pragma once

#include "platform/base/cstring.h"

void LoadChartNameMap();
// Returns the number of strings written (twice the pairs).
int SaveChartNameMap();
// Position 2p of the chart's pair (exact name), -1 when it has none; loads
// the map on first use.
int FindChartNameMapEntry(const CString& chart);
// The chart's printed name, else the name itself.
CString* GetMappedChartName(CString* out, const CString& chart);
// The chart whose printed name this is, else the name itself. Looks only at
// the map in memory.
CString* GetUnmappedChartName(CString* out, const CString& printed);
// An empty printed name, or the chart's own name, removes the pair.
void SetChartNameMapping(const CString& chart, const CString& printed);
// Removes pairs with an empty name or whose printed name is the menu name.
void PruneChartNameMap();
// Forgets the map in memory, as at start-up.
void ResetChartNameMap();
