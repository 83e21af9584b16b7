// CCellBoxIndex: rectangles of cells (one per element of a list) sorted
// into square tiles of cells, so that a paint finds the elements near the
// visible cells without testing every one. Answers come in the list's
// order, which is the order the elements are drawn in.
#pragma once

#include <cstdint>
#include <vector>

class CCellBoxIndex {
public:
    // Inclusive cell rectangle.
    struct Box {
        int left, top, right, bottom;
    };
    // Coordinates are held within this distance of the grid; an element
    // further out (a damaged file) is kept at the edge, where no view
    // looks.
    static constexpr int kFarthestCell = 1 << 20;

    // Sorts the boxes, element i being boxes[i].
    void Build(std::vector<Box> boxes);
    void Clear();
    int GetCount() const { return (int)m_boxes.size(); }
    // Appends to out, in ascending order, the elements whose boxes meet
    // the inclusive rectangle.
    void Collect(int left, int top, int right, int bottom, std::vector<int>& out) const;

private:
    int TileIndex(int column, int row) const { return row * m_tileColumns + column; }
    int TileOf(int cell, int origin) const { return (cell - origin) / m_tileCells; }

    std::vector<Box> m_boxes;
    int m_originColumn = 0;
    int m_originRow = 0;
    int m_tileCells = 16;
    int m_tileColumns = 0;
    int m_tileRows = 0;
    // Elements by tile: those of tile t are m_tileElements[m_tileStart[t]
    // .. m_tileStart[t + 1]).
    std::vector<int> m_tileStart;
    std::vector<int> m_tileElements;
    // Elements that cover many tiles, tested at every query.
    std::vector<int> m_wideElements;
    // One bit an element, set while a query collects them; all clear
    // between queries.
    mutable std::vector<std::uint64_t> m_found;
};
