#include "text/text_grid.h"

#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "printing/printer_dc.h"

#include <algorithm>

void CTextGrid::SetCell(int row, int column, const CString& text)
{
    if (row < 0 || column < 0)
        return;
    const size_t rows = std::max((size_t)row + 1, m_columns.empty() ? 0 : m_columns.front().size());
    if (m_columns.size() < (size_t)column + 1)
        m_columns.resize((size_t)column + 1);
    for (auto& cells : m_columns)
        if (cells.size() < rows)
            cells.resize(rows);
    m_columns[(size_t)column][(size_t)row] = text;
}

CRect CTextGrid::Draw(COutputDevice* device, const CRect& area, BOOL draw) const
{
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc || m_columns.empty() || GetRowCount() == 0)
        return CRect(area.left, area.top, area.left, area.top);
    int rowHeight = 0;
    std::vector<int> widths(m_columns.size(), 0);
    for (size_t c = 0; c < m_columns.size(); ++c)
        for (const CString& text : m_columns[c]) {
            if (text.IsEmpty())
                continue;
            const CSize size = dc->GetTextExtent(text);
            widths[c] = std::max(widths[c], (int)size.cx);
            rowHeight = std::max(rowHeight, (int)size.cy);
        }
    int total = 0;
    for (int width : widths)
        total += width;
    int gap = 0;
    if (m_columns.size() >= 2 && area.Width() > total) {
        gap = (area.Width() - total) / (int)(m_columns.size() - 1);
        gap = std::min(gap, GetLogPixelsX(dc, FALSE) / 2);
    }
    int x = area.left;
    for (size_t c = 0; c < m_columns.size(); ++c) {
        if (draw)
            for (size_t r = 0; r < m_columns[c].size(); ++r)
                if (!m_columns[c][r].IsEmpty())
                    dc->TextOut(x, area.top + (int)r * rowHeight, m_columns[c][r]);
        x += widths[c] + (c + 1 < m_columns.size() ? gap : 0);
    }
    return CRect(area.left, area.top, x, area.top + GetRowCount() * rowHeight);
}
