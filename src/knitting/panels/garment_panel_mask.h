// The cells of a piece chart that lie inside the piece: a grid of points,
// one per cell corner, each in or out, as the chart's cell mask holds
// them. The pieces mask their outline into it; the chart takes it over,
// and the stitch count reads it without making a chart.
#pragma once

#include <vector>

class CGarmentPanelMask {
public:
    // A size beyond any garment (or not above 0) gives an empty grid.
    CGarmentPanelMask(int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool IsEmpty() const { return m_width == 0 || m_height == 0; }
    // Takes every grid point of the inclusive rectangle out; points beyond
    // the grid are ignored.
    void ClearRect(int x1, int y1, int x2, int y2);
    // From now on every rectangle taken out is also taken out of the
    // active design's cell mask: the piece chart being built, of this size.
    void MaskActiveDesignToo() { m_activeDesign = true; }
    bool IsNormal(int x, int y) const;
    // Cells (x < width, y < height) inside the piece.
    int CountCells() const;

private:
    int m_width;
    int m_height;
    std::vector<unsigned char> m_points;
    bool m_activeDesign = false;
};
