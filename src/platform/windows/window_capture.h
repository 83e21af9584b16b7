// A window's client area as the screen would show it, for tests that
// check what windows draw without a screen.
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>
#include <vector>

struct WindowImage {
    int width = 0;
    int height = 0;
    // Row by row, top first.
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const { return pixels[(std::size_t)y * (std::size_t)width + (std::size_t)x]; }
};

// Renders the window and its children; an empty image for no window.
WindowImage CaptureWindow(HWND hwnd);
