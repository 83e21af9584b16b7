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

    // The boxes to sort, element i being boxes[i]: filled by the caller,
    // then sorted by Build. The arrays keep their memory from one build to
    // the next, so that taking a long list again allocates nothing.
    std::vector<Box>& StartBuild();
    void Build();
    void Clear();
    int GetCount() const { return (int)m_boxes.size(); }
    // Appends to out, in ascending order, the elements whose boxes meet
    // the inclusive rectangle.
    void Collect(int left, int top, int right, int bottom, std::vector<int>& out) const;

private:
    int TileIndex(int column, int row) const { return row * m_tileColumns + column; }
    int TileOf(int cell, int origin) const { return (cell - origin) >> m_tileShift; }

    std::vector<Box> m_boxes;
    // Each box's tiles while a build sorts them.
    std::vector<Box> m_tileRanges;
    int m_originColumn = 0;
    int m_originRow = 0;
    // Tiles are 1 << m_tileShift cells a side.
    int m_tileShift = 4;
    int m_tileColumns = 0;
    int m_tileRows = 0;
    // Elements by tile: those of tile t are m_tileElements[m_tileStart[t]
    // .. m_tileStart[t + 1]).
    std::vector<int> m_tileStart;
    std::vector<int> m_tileElements;
    // Where each tile's next element goes while a build fills them.
    std::vector<int> m_fill;
    // Elements that cover many tiles, tested at every query.
    std::vector<int> m_wideElements;
    // One bit an element, set while a query collects them; all clear
    // between queries.
    mutable std::vector<std::uint64_t> m_found;
};
