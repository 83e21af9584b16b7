// CLineOverlayCache: the design's line stitches as the view paints them,
// taken once and sorted into tiles of cells, so that a paint reads only the
// lines near the visible cells. It is taken again when any line list of the
// design (shown or parked), an item's position or which layers are fixed
// or shown changed since.
#pragma once

#include "lines/line_segment.h"

#include <cstdint>
#include <vector>

class CLineList;
class CTavelDoc;
class CTavelView;

class CLineOverlayCache {
public:
    // Takes the document's lines again when they changed since the last
    // call; TRUE when it did. The lines of fixed, shown layers, which the
    // document keeps parked, are brought back for the walk and parked
    // again.
    bool Refresh(CTavelDoc* document);
    // Appends, in the design's order, the lines whose cells meet the
    // rectangle of cells (inclusive).
    void Collect(int left, int top, int right, int bottom, CLineList& out) const;
    int GetLineCount() const { return (int)m_lines.size(); }
    void Clear();

private:
    struct Bounds {
        int left, top, right, bottom;
    };
    // What the lines were taken from: each line list's change count (shown
    // and parked), which layers are fixed and shown, and each item's
    // position.
    std::vector<std::uint64_t> BuildKey(CTavelDoc* document) const;
    void Build(CTavelDoc* document);
    int TileIndex(int column, int row) const { return row * m_tileColumns + column; }
    int TileOf(int cell, int origin) const { return (cell - origin) / m_tileCells; }

    std::vector<std::uint64_t> m_key;
    bool m_valid = false;
    std::vector<CLineSegment> m_lines;
    std::vector<Bounds> m_bounds;
    int m_originColumn = 0;
    int m_originRow = 0;
    int m_tileCells = 16;
    int m_tileColumns = 0;
    int m_tileRows = 0;
    // Line numbers by tile: those of tile t are m_tileLines[m_tileStart[t]
    // .. m_tileStart[t + 1]).
    std::vector<int> m_tileStart;
    std::vector<int> m_tileLines;
    // Lines that cover many tiles, tested at every paint.
    std::vector<int> m_wideLines;
    // One bit a line, set while a paint collects them; all clear between.
    mutable std::vector<std::uint64_t> m_found;
};

// The cache of a view's paints, made on first use; dropped with the view.
CLineOverlayCache& GetViewLineOverlay(const CTavelView* view);
void ForgetViewLineOverlay(const CTavelView* view);
