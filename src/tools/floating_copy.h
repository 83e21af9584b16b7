// The floating copy: the one design that copy, paste, motif, text and
// envelope placing work on, owned here; stamping it into the active
// design and placing a design as an object of the active design.
#pragma once

#include "platform/base/windows_types.h"

class CChart;
class CDesign;
class CTavelDoc;

// Null when there is none.
CDesign* GetFloatingCopy();
// Installs design (taking ownership) and hands back the previous copy,
// which the caller now owns.
CDesign* ExchangeFloatingCopy(CDesign* design);
// Installs design and deletes the previous copy.
void ReplaceFloatingCopy(CDesign* design);
// Grows with every copy installed, so that what was drawn of an earlier
// copy is not taken for this one's.
unsigned GetFloatingCopyGeneration();

// Stamps the floating copy into the active design with its cell (0, 0) at
// (column, row), turned by the orientation and scaled: cells, part-stitch
// records, lines, curves (cut to the area selection), specialty stitches,
// line objects, the cell mask and the annotations (moved only). Every cell
// goes through the active design's writer, so the area selection limits it
// and Auto Repeat repeats it; empty cells of the copy change nothing.
// Nothing without a floating copy or an active design.
void PasteFloatingDesign(int column, int row, int orientation, int scale);
// Merges the floating copy into the active design at (column, row): a copy
// holding placed objects gives each of them, turned and scaled where the
// turned copy puts it, as an object of the design with its Auto Repeat
// copies; any other copy is pasted into the cells as above.
void MergeFloatingCopyAt(int column, int row, int orientation, int scale);
// After the lines of a copy's hidden and fixed layers were stamped into
// the document's parked list: the document's own layer state decides
// which of them stay parked and which are shown (a join in force does it
// itself when it ends).
void ParkStampedLinesByLayers(CTavelDoc* document);
// With "ReplaceBackStitch" on, the lines of the active design in the
// rectangle the paste at (column, row) would cover are removed.
void RemoveLinesUnderPaste(int column, int row, int orientation, int scale);
// The size of the floating copy once scaled: multiplied by a positive
// scale, divided by the magnitude of a negative one.
void GetScaledCopySize(int width, int height, int scale, int* outWidth, int* outHeight);
// The copy's cells resampled to width x height cells, which an enlarging
// paste reads its cells from; null when that size cannot be. Only the
// cells are meant: a copy without placed objects gives a bare chart of
// its cells, so that its lines, records and stitch store are not copied
// and resampled for nothing.
CChart* EnlargeCopyCells(CDesign* copy, int width, int height);

// The design placed as an object of the active design with the turned
// object's top-left cell at (left, top) and the orientation (the floating
// copy stands in for it meanwhile): a drawn object when asObject (answer
// FALSE), else an outside-cells object (answer whether it was added).
BOOL PlaceDesignObjectAt(CDesign* design, int left, int top, int orientation, BOOL asObject);
