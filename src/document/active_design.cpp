/*
 * Reads, writes, measures and resets the design of the active document. An edit enters at
 * SetActiveDesignCell, which applies the area selection and the symmetry copies, then passes
 * through WriteActiveDesignCell, which separates grid from outside items, to
 * WriteActiveDesignCellAt, which marks the document changed only for a real difference. Measuring
 * scans the grid through CUsedSquareTest and widens the result by lines, specialty stitches and
 * line objects.
 */
#include "document/active_design.h"

#include "chart/chart_item.h"
#include "chart/design.h"
#include "document/active_document.h"
#include "chart/design_info.h"
#include "document/auto_repeat_cells.h"
#include "document/design_types.h"
#include "document/document_parts.h"
#include "document/tavel_doc.h"
#include "foundation/message_boxes.h"
#include "foundation/program_settings.h"
#include "lines/line_colours.h"
#include "lines/line_editing.h"
#include "palette/palette_bar_requests.h"
#include "shell/new_design_defaults.h"
#include "stitches/placed_stitch.h"
#include "tools/area_selection.h"
#include "tools/auto_repeat_settings.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cstring>

namespace {

bool InGrid(const CDesign* design, int x, int y)
{
    return x >= 0 && y >= 0 && x < design->GetWidth() && y < design->GetHeight();
}

} // namespace

int GetActiveLastColourIndex()
{
    CDesign* design = GetActiveDesign();
    return design ? design->GetLastColourIndex() : 1;
}

int SetActiveLastColourIndex(int index)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return 0;
    design->SetLastColourIndex(index);
    SetPaletteBarColourCount(index);
    return index;
}

CCell* GetActiveDesignCell(CCell* out, int x, int y)
{
    CDesign* design = GetActiveDesign();
    // The caller's cell is overwritten in this case too, so it never keeps an earlier value.
    if (!design || !InGrid(design, x, y)) {
        *out = CCell();
        return out;
    }
    design->CopyCellAt(x, y, out);
    return out;
}

BOOL IsInActiveAreaSelection(int x, int y)
{
    return GetActiveAreaSelection().ContainsCell(x, y);
}

BOOL WriteActiveDesignCellAt(int index, const CCell* cell)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document || !cell)
        return FALSE;
    const int width = document->GetWidth();
    if (index < 0 || index >= width * document->GetHeight())
        return FALSE;
    // Cells are numbered row by row: in a grid 100 wide, index 205 is column 5 of row 2.
    const int x = index % width, y = index / width;
    if (document->GetDesignType() == DESIGN_KNITTING && !document->IsNormal(x, y))
        return FALSE;
    // A card template keeps only its lines and items, once per document
    // the user is told so.
    if (cell->IsNotAll(0) && document->IsTemplate() && !document->GetTemplateWarningShown()) {
        ShowError("This is a template design\nAny edits made using block stitches will be lost\n\n"
                  "If you wish to create a design based on a template please select New in the File menu.");
        document->SetTemplateWarningShown(1);
    }
    CCell current;
    document->CopyCellAt(x, y, &current);
    // Writing the same cell again must neither mark the document changed nor count as a change for
    // the callers.
    if (current == *cell)
        return FALSE;
    SetActiveDocumentChanged(TRUE);
    document->SetCell(index, *cell);
    return TRUE;
}

int WriteActiveDesignCell(int x, int y, const CCell* cell)
{
    CDesign* design = GetActiveDesign();
    if (!design || !cell)
        return 0;
    if (InGrid(design, x, y))
        return WriteActiveDesignCellAt(x + y * design->GetWidth(), cell);
    if (cell->IsAll(0)) {
        // An empty one-cell item would only pile up unseen; erasing goes
        // through the items that show something there instead.
        const CCell* shown = design->GetCellAt(x, y);
        if (!shown || shown->IsAll(0))
            return 0;
        SetActiveDocumentChanged(TRUE);
        design->SetCellAt(x, y, *cell);
        return 1;
    }
    // The design is handed this item and nothing here deletes it.
    COutsideChart* outside = new COutsideChart(1, 1);
    outside->SetCellAt(0, 0, *cell);
    SetActiveDocumentChanged(TRUE);
    design->AddObject(x, y, outside, 0, 1);
    return 1;
}

int SetActiveDesignCell(int x, int y, const CCell* cell, BOOL redraw, BOOL symmetric)
{
    CTavelDoc* document = GetActiveDocument();
    // Only the cell asked for is tested here; if it lies outside the selection, no symmetry copies
    // are written either.
    if (!document || !cell || !IsInActiveAreaSelection(x, y))
        return 0;
    CCell source = *cell;
    // A crochet cell is rebuilt from its top left quarter alone, and the comparison and the write
    // below use that form.
    if (document->GetDesignType() == DESIGN_CROCHET)
        source = CCell(source.GetQuarter(CCell::TOP_LEFT));

    if (!redraw || !symmetric) {
        CCell current;
        GetActiveDesignCell(&current, x, y);
        if (current == source)
            return 0;
        // The lower function does not look at the area selection, which is why it was tested
        // above.
        int changed = WriteActiveDesignCell(x, y, &source);
        if (redraw)
            RedrawActiveDesignCell(x, y);
        return changed;
    }

    AutoRepeatCellCopy copies[MAX_SYMMETRY_STEPS];
    const int count = GetAutoRepeatCellCopies(document->GetAutoRepeatSettings(), x, y, copies);
    int changed = 0;
    for (int i = 0; i < count; i++) {
        const AutoRepeatCellCopy& copy = copies[i];
        // Each copy is tested by itself, as a mirrored cell can fall outside a selection that
        // holds the original.
        if (!IsInActiveAreaSelection(copy.x, copy.y))
            continue;
        // The quarters are transformed by the copy's step along with its position, so a part
        // stitch is turned or mirrored too.
        const CCell image = TransformCellQuarters(source, copy.step);
        if (WriteActiveDesignCell(copy.x, copy.y, &image))
            changed = 1;
        RedrawActiveDesignCell(copy.x, copy.y);
    }
    return changed;
}

void SetActiveDesignSize(int width, int height)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    SetActiveDocumentChanged(TRUE);
    design->AllocateGrid(width, height);
}

// Keeps a bare pointer to the grid cells and the width as they are now, so an instance serves one
// scan and must not be used after the grid is reallocated. With placed objects m_grid stays null
// and the design's accessors are asked instead.
CUsedSquareTest::CUsedSquareTest(CDesign* design)
    : m_design(design), m_grid(design->GetObjectCount() == 0 ? design->GetGridCells() : nullptr),
      m_records(design->MayHoldStitchCells() != FALSE), m_width(design->GetWidth())
{
}

bool CUsedSquareTest::operator()(int x, int y) const
{
    // No bounds are checked here, so the square must lie in the grid. The qualified call takes the
    // chart's own version, not an override further down.
    if (m_grid)
        return m_grid[x + (size_t)y * m_width].IsNotAll(0) ||
               (m_records && m_design->CChart::GetStitchCellAt(x, y) != nullptr);
    const CCell* cell = m_design->GetCellAt(x, y);
    return (cell && cell->IsNotAll(0)) || m_design->GetStitchCellAt(x, y) != nullptr;
}

bool AreCellsEmpty(const CCell* cells, size_t count)
{
    static_assert(sizeof(CCell) == 4, "a cell is its four quarters");
    // Returns early because count - 1 below would wrap round to a huge length.
    if (count == 0)
        return true;
    // Empty when the first cell is and every cell equals the one before.
    const CCell empty;
    // Comparing the array with itself one cell on checks neighbours in one pass: for three cells,
    // 0 and 1 are compared with 1 and 2, so all equal the first. With one cell the second length
    // is 0 and compares equal.
    return std::memcmp(cells, &empty, sizeof(CCell)) == 0 &&
           std::memcmp(cells, cells + 1, (count - 1) * sizeof(CCell)) == 0;
}

bool CUsedSquareTest::AnyInRow(int y, int from, int to) const
{
    // FindUsedCellBounds passes empty ranges once the used columns reach an edge of the grid.
    if (from >= to)
        return false;
    if (m_grid && !m_records)
        return !AreCellsEmpty(m_grid + (size_t)y * m_width + from, (size_t)(to - from));
    for (int x = from; x < to; x++)
        if ((*this)(x, y))
            return true;
    return false;
}

namespace {

// The inclusive bounds of the squares that hold stitches or stitch
// records. Rows are scanned from the top and the bottom, then the rows
// between them, each only beside the columns already known to be used, so
// that a plain grid's empty stretches are passed over as bytes.
BOOL FindUsedCellBounds(CDesign* design, int* left, int* top, int* right, int* bottom)
{
    const int w = design->GetWidth(), h = design->GetHeight();
    const CUsedSquareTest used(design);
    int t = 0;
    while (t < h && !used.AnyInRow(t, 0, w))
        t++;
    if (t == h)
        return FALSE;
    int b = h - 1;
    // Stops at row t without testing it, as that row is known to be used.
    while (b > t && !used.AnyInRow(b, 0, w))
        b--;
    // These values make the first row be searched in full. If it is used at columns 4 and 6 of 10,
    // l becomes 4 and r becomes 6, and the next row is searched only in columns 0 to 3 and 7 to 9.
    int l = w, r = -1;
    for (int y = t; y <= b; y++) {
        if (used.AnyInRow(y, 0, l)) {
            // The loop needs no end test, because AnyInRow has just found a used square in this
            // stretch; the same holds on the right side.
            int x = 0;
            while (!used(x, y))
                x++;
            l = x;
        }
        if (used.AnyInRow(y, r + 1, w)) {
            int x = w - 1;
            while (!used(x, y))
                x--;
            r = x;
        }
    }
    *left = l;
    *top = t;
    *right = r;
    *bottom = b;
    return TRUE;
}

} // namespace

BOOL GetActiveDesignUsedArea(int* left, int* top, int* right, int* bottom)
{
    *left = *top = *right = *bottom = 0;
    CDesign* design = GetActiveDesign();
    if (!design)
        return FALSE;
    BOOL found = FALSE;
    auto extend = [&](int l, int t, int r, int b) {
        // The first rectangle replaces the zeros set at the start. Taking the minimum with them
        // would stretch an area of columns 5 to 8 into 0 to 8.
        if (!found) {
            *left = l;
            *top = t;
            *right = r;
            *bottom = b;
            found = TRUE;
            return;
        }
        *left = std::min(*left, l);
        *top = std::min(*top, t);
        *right = std::max(*right, r);
        *bottom = std::max(*bottom, b);
    };
    int cellsLeft = 0, cellsTop = 0, cellsRight = 0, cellsBottom = 0;
    if (FindUsedCellBounds(design, &cellsLeft, &cellsTop, &cellsRight, &cellsBottom))
        extend(cellsLeft, cellsTop, cellsRight, cellsBottom);
    int l = 0, t = 0, r = 0, b = 0;
    if (GetLinesExtent(&l, &t, &r, &b))
        extend(l, t, r, b);
    for (int i = 0, n = design->GetSpecialtyStitchCount(); i < n; i++) {
        const CPlacedStitch* stitch = design->GetSpecialtyStitch(i);
        // Bounds are inclusive up to this point: a stitch at column 3 with a width of 4 reaches
        // column 6.
        if (stitch)
            extend(stitch->GetX(), stitch->GetY(), stitch->GetX() + stitch->GetWidth() - 1,
                   stitch->GetY() + stitch->GetHeight() - 1);
    }
    CLineObject object;
    for (int i = 0, n = design->GetLineObjectCount(); i < n; i++) {
        design->GetLineObject(&object, i);
        const CIntPoint a = object.GetCell(), c = object.GetSecondCell();
        extend(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
    }
    // Turns the inclusive bounds into exclusive ones. This also runs when nothing was found, which
    // gives the (0, 0, 1, 1) of an empty design.
    ++*right;
    ++*bottom;
    if (found)
        design->CDesignExtents::Set(*left, *top, *right, *bottom);
    else
        design->CDesignExtents::Set(-1, -1, -2, -2);
    return found;
}

void ResizeActiveDesign(int width, int height, BOOL redraw, int laceAngle, int laceB, int laceC)
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    // The grid comes first, as the steps after it work on the new size.
    document->AllocateGrid(std::max(width, 1), std::max(height, 1));
    document->FitToDesign(TRUE);
    ClearActiveDesignLines();
    document->Refresh();
    // An angle of 0 means none was given, and the new-design setting is used.
    if (document->GetDesignType() == DESIGN_LACE)
        document->BuildOutline(laceAngle ? laceAngle : GetNewDesignAngle(), laceB, laceC);
    if (CTavelView* view = GetActiveView()) {
        // Only a window of this design is fitted to it: a garment's piece
        // chart is built while the garment's own window is the active one.
        if (redraw && view->GetDocument() == document)
            view->ZoomToFit();
        view->SetFirstColumn(0);
        view->SetFirstRow(0);
    }
    // Cleared last, so that no mark set by the steps above survives.
    document->SetChanged(FALSE);
    document->SetChangedSinceUndoStep(FALSE);
}

void ResetActiveDesignInfo()
{
    CTavelDoc* document = GetActiveDocument();
    if (!document)
        return;
    CDesignInfo* info = GetDocumentInfo(document);
    info->SetNotes(GetDefaultNotes());
    info->SetDesigner(GetDefaultDesigner());
    info->SetCopyright(GetDefaultCopyright());
    info->SetTitle(CString());
    info->SetDescription(CString());
    info->SetUserField1(CString());
    info->SetUserField2(CString());
    info->SetUserField3(CString());
    info->SetUserField4(CString());
    int inactive = 0;
    info->SetActive(&inactive);
}
