// The quarters of a cell as the region and fill searches walk them (0
// top-left, 1 bottom-left, 2 top-right, 3 bottom-right): each quarter's
// half-cell column and row within its cell, and the two quarters of
// neighbouring cells that touch it along its outer sides (dx, dy, quarter).
#pragma once

constexpr int kQuarterColumn[4] = {0, 0, 1, 1};
constexpr int kQuarterRow[4] = {0, 1, 0, 1};
constexpr int kOuterNeighbours[4][2][3] = {
    {{-1, 0, 2}, {0, -1, 1}},
    {{-1, 0, 3}, {0, 1, 0}},
    {{0, -1, 3}, {1, 0, 0}},
    {{1, 0, 1}, {0, 1, 2}},
};
