// Small drawings of a fill style that leave the design alone: nine tiles
// of the style's repeat scaled into a rectangle (CFillStyle::DrawSample,
// fill_style.h), and the owner-drawn button that shows the fixed diagram
// of one repeat style beside its radio button.
#pragma once

#include "platform/base/windows_types.h"
#include "platform/windows/button.h"

#include <functional>

class CDC;
class CDesign;

// What DrawSample draws into: the rectangle in device units, the colour
// that fills it (white also draws the frame and grid in black), the cell
// grid, and cells larger than fit.
struct CFillStyleSample {
    CDC* dc = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    COLORREF background = 0xFFFFFF;
    BOOL grid = FALSE;
    BOOL enlarge = FALSE;
};

// The origin (in cells) of repeat i, j of a 3 x 3 block.
using TileOriginOf = std::function<void(int i, int j, int& x, int& y)>;
// The smallest and largest origins of the block's nine repeats.
struct CTileBlock {
    int minX = 100000, minY = 100000;
    int maxX = 0, maxY = 0;
};
CTileBlock MeasureTileBlock(const TileOriginOf& originOf);
// The block's nine repeats of tile, s pixels a cell, the block's smallest
// origin at (offsetX, offsetY), in the colours given.
void DrawTileBlock(CDC* dc, CDesign* tile, const TileOriginOf& originOf, const CTileBlock& block, int s,
                   int offsetX, int offsetY, const COLORREF colours[256]);

class CRepeatStyleButton : public CButton {
public:
    // 1..6: the repeat style + 1; other values draw nothing.
    void SetStyle(int style) { m_style = style; }
    int GetStyle() const { return m_style; }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    // The diagram into a device context whose button is width pixels wide.
    static void DrawDiagram(HDC dc, int style, int width);

private:
    int m_style = 0;
};
