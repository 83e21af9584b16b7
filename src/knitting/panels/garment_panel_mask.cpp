/*
 * Keeps one byte per grid point, 1 for inside, and takes rectangles out until the piece's shape
 * remains. Points are only ever cleared, so the order of the rectangles does not matter. Counting
 * reads the points as cells.
 */
#include "knitting/panels/garment_panel_mask.h"

#include "tools/grid_colour_ops.h"

#include <algorithm>

namespace {

// Far beyond any garment: a piece chart larger than this is not made.
constexpr long long kMostCells = 4000000;

bool Fits(int width, int height)
{
    // Widened before multiplying: 50000 by 50000 would overflow an int.
    return width > 0 && height > 0 && (long long)width * height <= kMostCells;
}

} // namespace

CGarmentPanelMask::CGarmentPanelMask(int width, int height)
    : m_width(Fits(width, height) ? width : 0), m_height(Fits(width, height) ? height : 0),
      m_points((size_t)(m_width + 1) * (size_t)(m_height + 1), 1)
{
}

void CGarmentPanelMask::ClearRect(int x1, int y1, int x2, int y2)
{
    // The outlines pass their limits in either order: x from 5 to -1 becomes -1 to 5, then 0 to 5
    // once clipped.
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    x2 = std::min(x2, m_width);
    y2 = std::min(y2, m_height);
    if (x1 > x2 || y1 > y2)
        return;
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x)
            m_points[(size_t)y * (size_t)(m_width + 1) + (size_t)x] = 0;
    if (m_activeDesign)
        ClearCellRect(x1, y1, x2, y2);
}

bool CGarmentPanelMask::IsNormal(int x, int y) const
{
    if (x < 0 || y < 0 || x > m_width || y > m_height)
        return false;
    return m_points[(size_t)y * (size_t)(m_width + 1) + (size_t)x] != 0;
}

int CGarmentPanelMask::CountCells() const
{
    // Row by row over the stored points, each row's closing point left out.
    const size_t stride = (size_t)m_width + 1;
    int count = 0;
    for (int y = 0; y < m_height; ++y) {
        // With a width of 3 a row stores 4 points, of which the first 3 are counted.
        const auto row = m_points.begin() + (std::ptrdiff_t)((size_t)y * stride);
        count += m_width - (int)std::count(row, row + m_width, (unsigned char)0);
    }
    return count;
}
