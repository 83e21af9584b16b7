/*
 * Steps one cell at a time along the longer axis and scales the shorter difference to the step, so
 * neighbouring cells always touch.
 */
#include "view/stroke_cells.h"

#include <cstdlib>

std::vector<CIntPoint> CellsAlongStroke(int fromColumn, int fromRow, int toColumn, int toRow)
{
    int dc = toColumn - fromColumn, dr = toRow - fromRow;
    bool alongColumns = std::abs(dc) > std::abs(dr);
    int steps = alongColumns ? std::abs(dc) : std::abs(dr);
    int startColumn = fromColumn, startRow = fromRow, other = alongColumns ? dr : dc;
    if ((alongColumns ? dc : dr) < 0) {
        startColumn = toColumn;
        startRow = toRow;
        other = -other;
    }
    std::vector<CIntPoint> cells;
    cells.reserve((size_t)steps + 1);
    for (int step = 0; step <= steps; ++step) {
        // From (0, 0) to (4, 2) the offsets are 0, 0, 1, 1, 2; equal ends give zero steps and one
        // cell.
        int offset = steps ? step * other / steps : 0;
        cells.emplace_back(alongColumns ? startColumn + step : startColumn + offset,
                           alongColumns ? startRow + offset : startRow + step);
    }
    return cells;
}
