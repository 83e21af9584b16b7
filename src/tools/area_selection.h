// The area selection of the active document: the cells the user has
// selected. With no selection every cell counts as inside.
#pragma once

#include "platform/windows_types.h"

#include <vector>

class CAreaSelection {
public:
    BOOL IsActive() const { return m_active; }
    BOOL ContainsCell(int column, int row) const;
    // Selects the cells of the rectangle (right and bottom excluded) of a
    // width x height design.
    void SelectRect(int width, int height, int left, int top, int right, int bottom);
    void Clear();

private:
    BOOL m_active = FALSE;
    int m_width = 0;
    int m_height = 0;
    std::vector<bool> m_cells;
};
