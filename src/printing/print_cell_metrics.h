// CPrintCellMetrics: what a printed page hands the chart items it draws:
// the cell size and the symbol box in device units, and the line factor (a
// line's width word x factor / 512 is its width in device units).
#pragma once

struct CPrintCellMetrics {
    int cellWidth = 0;
    int cellHeight = 0;
    int symbolWidth = 0;
    int symbolHeight = 0;
    int lineFactor = 1;
};
