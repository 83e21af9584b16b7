// Taking colours for a design from the thread makers' charts: the commands
// Select Colour, Add Colours, Select and Add Blend Colour, the palette's
// New and Edit Thread Charts all run the chart dialog through
// ChooseChartColours and turn each chosen chart entry into a palette colour
// of the active document.
#pragma once

#include "platform/base/windows_types.h"

class CChartEntry;

// Appends the entry as the next colour of the active palette and selects
// it. With reuse a colour of the same RGB is selected instead. Returns the
// new or reused index, or the unchanged last index when the palette is
// full (after saying so).
int AddPaletteColour(const CChartEntry& entry, BOOL reuse);
// Makes the current drawing colour the entry.
void SetCurrentColourFromChart(const CChartEntry& entry);
// Runs the chart dialog for a choice; TRUE when colours were added.
BOOL ChooseChartColours(BOOL add, BOOL edit, BOOL newPalette, BOOL beads, BOOL blend);
// Whether colours made from chart entries are beads; returns the previous
// value.
BOOL SetAddAsBeads(BOOL beads);
// Folds the chosen entries into one blend entry: names joined with " + ",
// one component per entry, the average RGB.
CChartEntry MakeBlendEntry(const class CChartColumn& chosen);
