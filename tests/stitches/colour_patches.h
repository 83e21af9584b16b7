// Counting what a picture shows: the separate patches of one colour, for
// the tests that read the stitch diagrams by their key (holes black,
// numbers navy) rather than by the code that draws them.
#pragma once

#include "platform/base/windows_types.h"

#include <utility>
#include <vector>

// The 8-connected patches of the colour among the pixels (x, y), left <= x
// < right and top <= y < bottom, whose colour colourAt(x, y) gives.
template <class ColourAt>
int ColourPatches(int left, int top, int right, int bottom, COLORREF colour, ColourAt colourAt)
{
    const int width = right - left;
    std::vector<bool> seen((size_t)(width > 0 ? width : 0) * (size_t)(bottom > top ? bottom - top : 0), false);
    auto wanted = [&](int x, int y) {
        if (x < left || y < top || x >= right || y >= bottom)
            return false;
        const size_t at = (size_t)(y - top) * (size_t)width + (size_t)(x - left);
        if (seen[at] || (colourAt(x, y) & 0xFFFFFF) != colour)
            return false;
        seen[at] = true;
        return true;
    };
    int patches = 0;
    for (int y = top; y < bottom; y++)
        for (int x = left; x < right; x++) {
            if (!wanted(x, y))
                continue;
            ++patches;
            std::vector<std::pair<int, int>> open{{x, y}};
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                for (int dy = -1; dy <= 1; dy++)
                    for (int dx = -1; dx <= 1; dx++)
                        if (wanted(px + dx, py + dy))
                            open.emplace_back(px + dx, py + dy);
            }
        }
    return patches;
}
