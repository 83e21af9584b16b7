// CViewOverlayIndex: where the design's specialty stitches, line objects
// and curves lie, sorted into tiles of cells (CCellBoxIndex), so that a
// paint reads only those near the visible cells. Each list is taken again
// when it changed since (its change count, the base's and each item's) or
// an item moved; a paint between edits reuses what it found.
#pragma once

#include "view/cell_box_index.h"

#include <cstdint>
#include <vector>

class CTavelDoc;
class CTavelView;

class CViewOverlayIndex {
public:
    // A list element: the chart holding it (-1 the base, else the item)
    // and its index there.
    struct Entry {
        int item;
        int index;
    };

    // Each takes its list again when it changed; TRUE when it did.
    bool RefreshStitches(CTavelDoc* document);
    // What a paint does with the stitches: TRUE when the index holds them
    // as they are, taking them again only when they stand as the last
    // paint found them; FALSE when they changed since, and the paint is
    // to walk them all. While the user edits, a paint then costs what the
    // walk costs, not the walk and the taking; paints between edits (a
    // scroll, a zoom) read the index.
    bool PrepareStitches(CTavelDoc* document);
    bool RefreshLineObjects(CTavelDoc* document);
    bool RefreshCurves(CTavelDoc* document);
    // Appends, in drawing order, the elements whose cells meet the
    // inclusive rectangle of cells.
    void CollectStitches(int left, int top, int right, int bottom, std::vector<Entry>& out) const;
    void CollectLineObjects(int left, int top, int right, int bottom, std::vector<Entry>& out) const;
    void CollectCurves(int left, int top, int right, int bottom, std::vector<Entry>& out) const;

private:
    struct Part {
        std::vector<std::uint64_t> key;
        bool valid = false;
        std::vector<Entry> entries;
        CCellBoxIndex index;
    };
    void Collect(const Part& part, int left, int top, int right, int bottom, std::vector<Entry>& out) const;
    void BuildStitches(CTavelDoc* document, std::vector<std::uint64_t> key);

    Part m_stitches;
    // The stitches' key as the last paint that walked them found it.
    std::vector<std::uint64_t> m_walkedStitchKey;
    Part m_lineObjects;
    Part m_curves;
    mutable std::vector<int> m_found;
};

// The index of a view's paints, made on first use; dropped with the view.
CViewOverlayIndex& GetViewOverlayIndex(const CTavelView* view);
void ForgetViewOverlayIndex(const CTavelView* view);

// The painters that read it (overlay_painters.cpp), on the view's drawing
// layer, for the view's document. The placed specialty stitches whose
// rectangles meet the cells from (left, top) to before (right, bottom),
// each where the design shows it (an item's shifted by its position).
void DrawIndexedSpecialtyStitches(CTavelView& view, CTavelDoc* document, int left, int top, int right, int bottom);
// The line objects and curves that may reach the visible cells.
void DrawIndexedLineObjectsAndCurves(CTavelView& view, CTavelDoc* document);
