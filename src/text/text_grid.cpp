/*
 * Stores texts in columns of equal length, then measures them all to find the column widths and
 * the common line height before placing or writing anything.
 */
#include "text/text_grid.h"

#include "platform/gdi/cdc.h"
#include "printing/output_device.h"
#include "printing/printer_dc.h"

#include <algorithm>

void CTextGrid::SetCell(int row, int column, const CString& text)
{
    if (row < 0 || column < 0)
        return;
    // Columns are kept equally long, because GetRowCount looks at the first one only and Draw
    // indexes all of them by the same row. Setting cell (4, 2) in an empty grid makes three
    // columns of five rows.
    const size_t rows = std::max((size_t)row + 1, m_columns.empty() ? 0 : m_columns.front().size());
    if (m_columns.size() < (size_t)column + 1)
        m_columns.resize((size_t)column + 1);
    for (auto& cells : m_columns)
        if (cells.size() < rows)
            cells.resize(rows);
    m_columns[(size_t)column][(size_t)row] = text;
}

CRect CTextGrid::Draw(COutputDevice* device, const CRect& area, BOOL anchorTop, BOOL draw) const
{
    CDC* dc = device ? device->GetDC() : nullptr;
    if (!dc || m_columns.empty())
        return area;
    const int rows = GetRowCount();
    int lineHeight = 0;
    std::vector<int> widths(m_columns.size(), 0);
    for (size_t c = 0; c < m_columns.size(); ++c)
        for (const CString& text : m_columns[c]) {
            const CSize size = device->GetTextExtent(text);
            widths[c] = std::max(widths[c], (int)size.cx);
            lineHeight = std::max(lineHeight, (int)size.cy);
        }
    int total = 0;
    for (int width : widths)
        total += width;
    int gap = 0;
    if (m_columns.size() >= 2 && total < area.Width()) {
        // Three columns totalling 200 in a width of 320 leave 120, so each of the two gaps gets
        // 60, cut to 48 on a device of 96 pixels per inch.
        gap = (area.Width() - total) / (int)(m_columns.size() - 1);
        gap = std::min(gap, GetLogPixelsX(dc, FALSE) / 2);
    }
    // When drawing rows that fill or exceed the area, the rectangle stays as given and writing
    // starts at its top, whatever the anchor.
    CRect used = area;
    // The grid owns one line more than its rows.
    if (!draw || rows * lineHeight < area.Height()) {
        if (anchorTop)
            used.bottom = used.top + (rows + 1) * lineHeight;
        else
            used.top = used.bottom - (rows + 1) * lineHeight;
    }
    if (draw)
        for (int r = 0; r < rows; ++r) {
            int x = used.left;
            for (size_t c = 0; c < m_columns.size(); ++c) {
                device->TextOut(x, used.top + r * lineHeight, m_columns[c][(size_t)r]);
                x += widths[c] + gap;
            }
        }
    return used;
}
