// A design with the look of real ones for the benchmarks: runs of 40
// colours with empty stretches between them, and a short line per 50
// cells.
#pragma once

#include "chart/cell.h"
#include "chart/design.h"
#include "lines/line_segment.h"

#include <random>

inline void FillSampleDesign(CDesign& design, int width, int height, unsigned seed)
{
    design.AllocateGrid(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; y++) {
        int colour = 0;
        for (int x = 0; x < width; x++) {
            if (random() % 12 == 0)
                colour = (int)(random() % 40);
            if (colour)
                design.SetCellAt(x, y, CCell(colour));
        }
    }
    int lines = width * height / 50;
    for (int i = 0; i < lines; i++) {
        short x = (short)(random() % (unsigned)(2 * width - 4));
        short y = (short)(random() % (unsigned)(2 * height - 4));
        design.AddLine(CLineSegment(CShortPoint(x, y), CShortPoint((short)(x + 2), (short)(y + 2)),
                                    (int)(random() % 40) + 1, FALSE));
    }
}
