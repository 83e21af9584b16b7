// A design with the look of real ones for the benchmarks: runs of 40
// colours with empty stretches between them, and a short line per 50
// cells.
#pragma once

#include "chart/cell.h"
#include "chart/chart_item.h"
#include "chart/design.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"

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

// The sample design with 40 named colours, a second scheme and a mask.
inline void FillRealisticDesign(CDesign& design, int width, int height)
{
    FillSampleDesign(design, width, height, 17);
    design.SetLastColourIndex(40);
    for (int i = 1; i <= 40; i++) {
        CPaletteColour colour;
        colour.SetChartRgb(CString(), RGB(i * 6, 255 - i * 6, i));
        CString number;
        number.Format("%d", 100 + i);
        colour.SetThreadNumber("DMC", number);
        design.SetColour(CString(), i, colour);
    }
    design.DuplicatePalette(0);
    design.SetPaletteChartName(1, "Evening");
    for (int x = 0; x <= width; x += 3)
        design.CCellMask::Set(x, 0, FALSE);
    // Placed items, one turned: a few motifs of 20 x 20 cells.
    CChart motif;
    motif.AllocateGrid(20, 20);
    for (int i = 0; i < 20; i++)
        motif.SetCellAt(i, i, CCell(7));
    for (int i = 0; i < 4; i++)
        design.AddObject(i * width / 5, i * height / 5, new CObjectChart(motif), i % 2, 1);
}
