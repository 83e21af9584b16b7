// Operations on the design of the active document that the palette and
// the editing code share. Each does nothing (or answers its stated value)
// without an active design.
#pragma once

#include "document/active_document.h"
#include "document/active_redraw.h"
#include "platform/base/windows_types.h"

#include <cstddef>

class CCell;
class CDesign;

// 1 without a design.
int GetActiveLastColourIndex();
// 0 without a design; the palette bar follows the new count.
int SetActiveLastColourIndex(int index);

// An empty cell outside the grid or without a design.
CCell* GetActiveDesignCell(CCell* out, int x, int y);
// The area selection allows editing the cell (TRUE without a selection).
BOOL IsInActiveAreaSelection(int x, int y);

// Writes the cell where the area selection allows. With redraw and
// symmetric both set, the Auto Repeat copies are written too (copies
// outside the grid included); otherwise only (x, y), and only when it
// differs. With redraw each written cell is repainted. Nonzero when some
// cell changed.
int SetActiveDesignCell(int x, int y, const CCell* cell, BOOL redraw, BOOL symmetric);
// Inside the grid: WriteActiveDesignCellAt. Outside it a stitched cell
// becomes a one-cell outside item at (x, y), and an empty cell erases what
// the items show there. Nonzero when something changed.
int WriteActiveDesignCell(int x, int y, const CCell* cell);
// One grid cell: nothing where a knitting design's mask forbids the point
// or where the cell is already there; otherwise the document is marked
// changed and the cell written. TRUE when the cell changed.
BOOL WriteActiveDesignCellAt(int index, const CCell* cell);

// Marks the document changed and reallocates the grid at the size,
// discarding all cells.
void SetActiveDesignSize(int width, int height);
// Whether a square of the design holds a stitch or a stitch record, as the
// design's own cell accessors answer. A design without placed objects is
// its grid alone: that is read in place, and its record slots only when it
// may hold records, so that scans of every square stay cheap.
class CUsedSquareTest {
public:
    explicit CUsedSquareTest(CDesign* design);
    bool operator()(int x, int y) const;
    // Whether any square of row y from column from up to (not including)
    // column to is used; a plain grid's row is compared as bytes.
    bool AnyInRow(int y, int from, int to) const;

private:
    CDesign* m_design;
    const CCell* m_grid;
    bool m_records;
    int m_width;
};

// Whether count cells from cells on are all empty (every quarter 0).
bool AreCellsEmpty(const CCell* cells, size_t count);

// The rectangle (right and bottom exclusive) holding every stitched cell,
// stitch record, line, specialty stitch and line object; it also becomes
// the design's extents record. FALSE, with (0, 0, 1, 1) for an empty
// design and all 0 without one, when nothing is there.
BOOL GetActiveDesignUsedArea(int* left, int* top, int* right, int* bottom);

// Empties the active design at the size (each side at least 1): the grid
// reallocated, the cell mask fitted to it, every line and object deleted,
// torchon pins rebuilt; the view starts at the first column and row, and
// both change marks are cleared; with redraw the active view zooms to fit
// the new size. The lace arguments belong to the bobbin
// lace set-up and are passed through.
void ResizeActiveDesign(int width, int height, BOOL redraw, int laceAngle, int laceB, int laceC);
// The design information starts again: notes, designer and copyright from
// the settings, every other text empty and the active flag 0.
void ResetActiveDesignInfo();
