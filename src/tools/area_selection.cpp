#include "tools/area_selection.h"

#include <cstddef>

using std::size_t;

BOOL CAreaSelection::ContainsCell(int column, int row) const
{
    if (!m_active)
        return TRUE;
    if (column < 0 || row < 0 || column >= m_width || row >= m_height)
        return FALSE;
    return m_cells[(size_t)row * (size_t)m_width + (size_t)column] ? TRUE : FALSE;
}

void CAreaSelection::SelectRect(int width, int height, int left, int top, int right, int bottom)
{
    if (width <= 0 || height <= 0) {
        Clear();
        return;
    }
    m_width = width;
    m_height = height;
    m_cells.assign((size_t)width * (size_t)height, false);
    for (int y = top < 0 ? 0 : top; y < bottom && y < height; ++y)
        for (int x = left < 0 ? 0 : left; x < right && x < width; ++x)
            m_cells[(size_t)y * (size_t)width + (size_t)x] = true;
    m_active = TRUE;
}

void CAreaSelection::Clear()
{
    m_active = FALSE;
    m_width = 0;
    m_height = 0;
    m_cells.clear();
}
