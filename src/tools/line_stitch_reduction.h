// Tidying a list of line stitches: consecutive collinear segments of one
// colour and width become one, and segments that repeat or lie inside
// another of their colour go (so do repeated knots and beads of one
// colour). The list is walked in order; each line first absorbs the later
// lines it continues, then drops or trims itself against later lines on
// it. The later lines a line can meet are found through indexes of end
// points and of the straight lines they lie on, so the work grows with the
// lines that meet rather than with every pair.
#pragma once

#include "lines/line_segment.h"

#include <cstdint>
#include <functional>
#include <vector>

struct LineReductionOptions {
    bool merge = true;
    bool removeDuplicates = true;
    // Layers (bit n for layer n mod 32) whose lines stay apart from the
    // lines of every other layer: they neither merge with, repeat nor trim
    // them. Lines of the other layers meet one another whatever layer.
    std::uint32_t separateLayers = 0;
    // Called every 20 lines with the position and the current count.
    std::function<void(int position, int count)> progress;
};

// The reduced list: the kept lines in their order, trimmed ones in place,
// pieces split off appended at the end.
std::vector<CLineSegment> ReduceLineStitches(const std::vector<CLineSegment>& lines,
                                             const LineReductionOptions& options);
