// CLineOverlayCache: the design's line stitches as the view paints them,
// taken once and sorted into tiles of cells, so that a paint reads only the
// lines near the visible cells. It is taken again when any line list of the
// design (shown or parked), an item's position or which layers are fixed
// or shown changed since.
#pragma once

#include "lines/line_segment.h"
#include "view/cell_box_index.h"

#include <cstdint>
#include <vector>

class CLineList;
class CTavelDoc;
class CTavelView;

class CLineOverlayCache {
public:
    // Takes the document's lines again when they changed since the last
    // call; TRUE when it did. The lines of fixed, shown layers, which the
    // document keeps parked, are read where they lie.
    bool Refresh(CTavelDoc* document);
    // Appends, in the design's order, the lines whose cells meet the
    // rectangle of cells (inclusive).
    void Collect(int left, int top, int right, int bottom, CLineList& out) const;
    int GetLineCount() const { return (int)m_lines.size(); }
    void Clear();

private:
    // What the lines were taken from: each line list's change count (shown
    // and parked), which layers are fixed and shown, and each item's
    // position.
    std::vector<std::uint64_t> BuildKey(CTavelDoc* document) const;
    void Build(CTavelDoc* document);

    std::vector<std::uint64_t> m_key;
    bool m_valid = false;
    std::vector<CLineSegment> m_lines;
    CCellBoxIndex m_index;
    mutable std::vector<int> m_found;
};

// The cache of a view's paints, made on first use; dropped with the view.
CLineOverlayCache& GetViewLineOverlay(const CTavelView* view);
void ForgetViewLineOverlay(const CTavelView* view);
