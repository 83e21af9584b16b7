// The pattern already filled where a line-bounded fill starts: a recorded
// fill area whose lines are gone is forgotten; one whose lines are all on
// hidden or fixed layers is asked about ("Fixed or Hidden Area"); one with
// visible lines may be replaced ("Replace Pattern").
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// TRUE when a visible line carries the area id; with purge, when neither
// a visible nor a parked line carries it, every area with that id leaves
// the document's fill area list.
BOOL PurgeFillArea(CTavelDoc* document, int id, BOOL purge);
// The questions before a line-bounded fill at cell (x, y): FALSE when the
// user stopped the fill (nothing changed); with Yes at "Replace Pattern"
// the visible lines of the existing pattern are deleted first.
BOOL ResolveExistingPattern(CTavelDoc* document, int x, int y);

// The colour usage recount keeps the fill areas honest: it clears every
// area's in-use mark, marks the areas of each line it counts, and after a
// recount that changed some colour's usage, forgets the unmarked areas
// whose lines (visible or parked) are all gone.
void ClearFillAreaUseMarks(CTavelDoc* document);
void MarkFillAreasOfLine(CTavelDoc* document, int id);
void PurgeUnusedFillAreas(CTavelDoc* document);
