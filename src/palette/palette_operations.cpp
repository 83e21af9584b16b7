/*
 * Renumbers the palette colours of the active design and keeps stitches, lines, symbol annotations
 * and the entries of its colour schemes in step. Changing the colour count, removing unused
 * colours, deleting one and moving one each build a 256-entry table from old to new index.
 * RemapDesignColours then applies that table to the chart first and to the palettes second, and
 * finally sets the new last index and redraws. Usage is read after Recompute, because the tables
 * depend on which colours are in use. A file-wide flag decides whether the long loops report
 * progress.
 */
#include "palette/palette_operations.h"

#include "foundation/progress_windows.h"

#include "chart/layer_state.h"
#include "chart/cell.h"
#include "chart/design.h"
#include "document/active_design.h"
#include "foundation/message_boxes.h"
#include "foundation/progress_windows.h"
#include "lines/annotation_set.h"
#include "lines/line_colours.h"
#include "lines/symbol_annotation.h"
#include "palette/design_palette.h"
#include "palette/palette_access.h"
#include "palette/palette_bar_colours.h"
#include "palette/palette_colour.h"
#include "tools/area_selection.h"
#include "tools/replace_design_colour.h"
#include "view/screen_palette.h"

#include <vector>

namespace {

// Shared by the loops below. Whoever turns it on needs a progress box open, and puts the old value
// back afterwards.
BOOL g_remapProgress = FALSE;

// An index outside 0..255 becomes 0, so a faulty table entry cannot address a palette entry that
// does not exist.
int Bounded(int index)
{
    return index < 0 || index > 255 ? 0 : index;
}

// Each cell is copied, recoloured and stored back. A separate stitch record at the same place
// carries colours of its own and gets the same table; places without one return null and are
// skipped. Progress runs from height to 2 * height - 1, the second half of the range.
void RemapInsideSelection(CDesign* design, const int remap[256], const CAreaSelection& selection)
{
    int width = design->GetWidth();
    int height = design->GetHeight();
    for (int y = 0; y < height; ++y) {
        if (g_remapProgress)
            StepProgress(y + height);
        for (int x = 0; x < width; ++x) {
            if (!selection.ContainsCell(x, y))
                continue;
            CCell cell;
            design->CopyCellAt(x, y, &cell);
            cell.RemapColours(remap);
            design->SetCellAt(x, y, cell);
            if (const CStitchCell* old = design->GetStitchCellAt(x, y)) {
                CStitchCell record(*old);
                record.RemapColours(remap);
                design->SetStitchCellAt(x, y, record);
            }
        }
    }
}

} // namespace

BOOL SetRemapProgress(BOOL on)
{
    BOOL old = g_remapProgress;
    g_remapProgress = on;
    return old;
}

// Chart contents change before the palette entries, both from the same table, so a stitch keeps
// its look although its number changes. The table is read as it stands, so the caller must fill
// all 256 places.
void RemapDesignColours(const int remap[256], const int* keep, int newLast, const CAreaSelection* selection)
{
    CDesign* design = GetActiveDesign();
    CParkedLinesJoined parked(design);
    if (design) {
        if (selection && selection->IsActive()) {
            // Placed objects join the grid first, so that the selection
            // renumbers their stitches too instead of a copy drawn over
            // them.
            design->FixAllObjects();
            RemapInsideSelection(design, remap, *selection);
            // Lines crossing the border change only in their parts inside.
            RemapLineColours(remap, selection);
            RemapSpecialtyStitchColours(remap, selection);
            RemapLineObjectColours(remap, selection);
        } else {
            // The whole chart is renumbered in one sweep; the progress box
            // reaches the end of the rows at once.
            design->RemapColours(remap);
            if (g_remapProgress)
                StepProgress(2 * design->GetHeight() - 1);
        }
        CAnnotationSet& annotations = design->GetAnnotations();
        for (int i = 0; i < annotations.GetSymbolCount(); ++i) {
            CSymbolAnnotation symbol(*annotations.GetSymbol(i));
            // The mask keeps the lookup inside the 256 entries of the table.
            symbol.SetIndex(remap[symbol.GetIndex() & 0xFF]);
            annotations.ReplaceSymbol(i, symbol);
        }
    }
    // The hold covers the whole loop over the schemes, so the single colour changes inside it fall
    // between the two calls.
    HoldScreenPaletteUpdates(TRUE);
    if (design) {
        // The copies and the keep and remap lookups below are all indexed up to last, and the two
        // tables end at 255.
        int last = design->GetLastColourIndex();
        if (last > 255)
            last = 255;
        const CString& current = design->GetChartName();
        for (int s = 0; s < design->GetPaletteCount(); ++s) {
            CDesignPalette* palette = design->GetPalette(s);
            // Copies first, so that an entry moved onto another's place does
            // not overwrite one still to be moved.
            std::vector<CPaletteColour> copies((size_t)last + 1);
            for (int j = 1; j <= last; ++j)
                copies[(size_t)j] = palette->GetEntry(j);
            // Every scheme has its entries moved, but only the one named as the design's current
            // chart also sets the screen colours.
            bool isCurrent = palette->GetTitle() == current;
            for (int j = 1; j <= last; ++j) {
                // Dropped colours share their new index with a lower neighbour. With remap[2] = 2
                // and remap[3] = 2, moving entry 3 as well would overwrite the entry 2 just
                // stored.
                if (keep && !keep[j])
                    continue;
                int target = Bounded(remap[j]);
                palette->SetEntry(target, copies[(size_t)j]);
                if (isCurrent) {
                    COLORREF rgb = copies[(size_t)j].GetChartRgb(design->GetSecondChartName());
                    SetPaletteColourRgb(target, GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
                }
            }
        }
    }
    HoldScreenPaletteUpdates(FALSE);
    SetActiveLastColourIndex(newLast);
    SetActiveDocumentChanged(TRUE);
    RedrawAll();
}

// Growing only raises the last index. Shrinking keeps all used colours, fills the remaining places
// with the lowest unused ones and closes the gaps. A count outside 0..255 is clamped first, and an
// unchanged count returns TRUE without a redraw.
BOOL SetPaletteColourCount(int count, BOOL warn)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return FALSE;
    // Lines of hidden or fixed layers use their colours too, and are
    // renumbered with the rest.
    CParkedLinesJoined parked(design);
    if (count < 0)
        count = 0;
    if (count > 255)
        count = 255;
    int last = design->GetLastColourIndex();
    if (count == last)
        return TRUE;
    if (count > last) {
        SetActiveLastColourIndex(count);
        RedrawAll();
        SetActiveDocumentChanged(TRUE);
        return TRUE;
    }
    design->Recompute();
    int keep[256];
    int height = design->GetHeight();
    for (int i = 0; i < 256; ++i) {
        // This scan takes the first half of the progress range: with 200 rows, colour 128 reports
        // step 100. The remapping supplies the second half.
        if (g_remapProgress)
            StepProgress(i * height / 256);
        keep[i] = design->IsUsed(i) ? 1 : 0;
    }
    // Index 0 is not a palette colour and must not take one of the places counted below.
    keep[0] = 0;
    int used = design->GetUsedCount();
    if (used > count) {
        if (warn) {
            CString text;
            text.Format("Too few colours selected, there are %d used in the design", used);
            ShowError(text);
        }
        return FALSE;
    }
    // With colours 1, 3 and 4 used and a count of 4, colour 2 is kept too, although no stitch uses
    // it.
    for (int i = 1; i < 256 && used < count; ++i) {
        if (!keep[i]) {
            keep[i] = 1;
            ++used;
        }
    }
    int remap[256];
    remap[0] = 0;
    // The running total of kept colours is the new index. Keeping 1, 3 and 4 gives 1, 1, 2, 3 for
    // colours 1 to 4, and everything above stays at 3.
    for (int i = 1; i < 256; ++i)
        remap[i] = remap[i - 1] + keep[i];
    RemapDesignColours(remap, keep, count, nullptr);
    // Stitches of placed objects still beyond the new palette would have
    // no colour entry: they are deleted.
    if (design->GetObjectCount() > 0) {
        int found[256] = {};
        design->CountColourUse(found);
        for (int i = count + 1; i < 256; ++i)
            if (found[i])
                ReplaceDesignColour(i, 0, TRUE);
    }
    return TRUE;
}

// Shrinks the palette to exactly the number of used colours, so SetPaletteColourCount finds no
// unused one to keep. A design that uses none still keeps one colour.
void RemoveUnusedColours(BOOL showProgress)
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    // Lines of hidden or fixed layers use their colours too, and are
    // renumbered with the rest.
    CParkedLinesJoined parked(design);
    design->Recompute();
    design->EnsureOneThreadColourUsed();
    BOOL old = g_remapProgress;
    if (showProgress) {
        // Two steps per row: one half for the usage scan, the other for the remapping.
        BeginProgress("Removing unused colours", 2 * design->GetHeight());
        SetRemapProgress(TRUE);
    }
    int used = design->GetUsedCount();
    SetPaletteColourCount(used == 0 ? 1 : used, TRUE);
    if (showProgress) {
        // The old flag goes back before the box closes, so no later remapping reports steps to it.
        SetRemapProgress(old);
        EndProgress();
    }
    design->Recompute();
}

// The stitches are cleared first, by replacing the colour with 0, and only then are the higher
// colours moved down by one.
void DeleteCurrentColour()
{
    CDesign* design = GetActiveDesign();
    if (!design)
        return;
    // Lines of hidden or fixed layers use their colours too, and are
    // renumbered with the rest.
    CParkedLinesJoined parked(design);
    design->Recompute();
    int pos = GetCurrentDrawingColour();
    int last = design->GetLastColourIndex();
    // Without a current colour of the palette (no bead colour chosen, or
    // one beyond the palette) the renumbering below would shift every
    // colour of the design.
    if (pos < 1 || pos > last || last > 255)
        return;
    if (design->IsUsed(pos) &&
        !AskYesNo("Colour Used", "The current colour is used in the design ! If it is removed all stitches of that "
                                 "colour will be deleted.\nDo you wish to continue ?"))
        return;
    ReplaceDesignColour(pos, 0, TRUE);
    // The replacement may leave stitches of this colour outside the selection. Usage is therefore
    // worked out again, and the palette stays as it is while any remain.
    if (GetActiveAreaSelection().IsActive()) {
        design->Recompute();
        if (design->IsUsed(pos))
            return;
    }
    int keep[256] = {};
    int remap[256];
    // Deleting 3 of 5 colours maps 1 to 5 onto 1, 2, 2, 3, 4. Entry 3 is not kept, so it cannot
    // replace entry 2.
    for (int i = 0; i < 256; ++i) {
        keep[i] = i >= 1 && i <= last && i != pos ? 1 : 0;
        remap[i] = i < pos ? i : i == pos ? pos - 1 : i - 1;
    }
    remap[0] = 0;
    RemapDesignColours(remap, keep, last - 1, nullptr);
    SetActiveLastColourIndex(last - 1);
    design->Recompute();
}

// Takes one colour out of the order and puts it in at another place; the colours between shift by
// one to close the gap. Both positions must lie in 1..last.
void MoveColour(int from, int to)
{
    CDesign* design = GetActiveDesign();
    if (!design || from == to)
        return;
    design->Recompute();
    int last = design->GetLastColourIndex();
    if (from < 1 || to < 1 || from > last || to > last || last > 255)
        return;
    int keep[256] = {};
    for (int i = 0; i <= last; ++i)
        keep[i] = 1;
    int remap[256];
    // Moving 2 to 4 sends 2, 3, 4 to 4, 2, 3; moving 4 to 2 sends 2, 3, 4 to 3, 4, 2. Colours
    // outside that span keep their numbers.
    for (int i = 0; i <= last; ++i) {
        if (from < to)
            remap[i] = i < from ? i : i == from ? to : i <= to ? i - 1 : i;
        else
            remap[i] = i < to ? i : i < from ? i + 1 : i == from ? to : i;
    }
    for (int i = last + 1; i < 256; ++i)
        remap[i] = remap[last];
    remap[0] = 0;
    RemapDesignColours(remap, keep, last, nullptr);
    design->Recompute();
}

// The comparison spares a redraw when the index is already the current one.
void SetLastColourIndexIfChanged(int index)
{
    if (index != GetActiveLastColourIndex()) {
        SetActiveLastColourIndex(index);
        RedrawAll();
    }
}
