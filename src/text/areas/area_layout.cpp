// Laying out and drawing cells and text areas: automatic column widths,
// rows as tall as their tallest cell, row height rules and table lines.
#include "text/areas/text_area.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printing/printer_dc.h"
#include "text/areas/text_paragraph.h"
#include "text/areas/text_transform.h"
#include "text/areas/text_units.h"

#include <cmath>

using text_units::FromPoints;
using text_units::Truncate;

int CTextCell::Layout(CDC* dc, int width, int)
{
    int top = 0;
    for (auto& p : m_paragraphs) {
        const int h = p->Layout(dc, width);
        p->SetTop(top);
        top += h;
    }
    const int rowUnits = FromPoints(GetPrintLogPixelsY(dc), rowPoints);
    if (rowRule == ROW_AT_LEAST)
        top = std::max(top, rowUnits);
    else if (rowRule == ROW_EXACTLY)
        top = rowUnits;
    this->width = width;
    height = top;
    contentHeight = top;
    return top;
}

int CTextCell::Draw(COutputDevice* device, const CTextTransform& transform, int left, int top, int right, int,
                    double scale, BOOL editing)
{
    if (m_paragraphs.empty())
        return top;
    for (auto& p : m_paragraphs) {
        const int py = Truncate(p->GetTop() * scale + top);
        p->Draw(device, transform, left, py, right, Truncate(p->GetHeight() * scale + py), scale, editing);
    }
    const CTextParagraph& last = *m_paragraphs.back();
    return Truncate(((double)last.GetTop() + last.GetHeight()) * scale + top);
}

void CTextArea::AutoFitColumns(double width)
{
    int fitted = 0;
    for (int c = 0; c < m_columns; c++) {
        const CTextCell* cell = GetCell(c);
        if (!cell)
            continue;
        if (cell->autoFit)
            fitted++;
        else
            width -= cell->columnWidth;
    }
    if (fitted == 0)
        return;
    double each = width / fitted;
    if (!(each >= 0.01))
        each = 0.01;
    for (int i = 0; i < m_rows * m_columns; i++) {
        if (CTextCell* cell = GetCell(i); cell && cell->autoFit)
            cell->columnWidth = each;
    }
}

int CTextArea::Layout(CDC* dc, int width, int height)
{
    const int dpiX = GetPrintLogPixelsX(dc);
    AutoFitColumns((double)width / dpiX);
    int y = 0;
    for (int r = 0; r < m_rows; r++) {
        int x = 0, rowHeight = 0;
        for (int c = 0; c < m_columns; c++) {
            CTextCell* cell = GetCell(r, c);
            if (!cell)
                continue;
            const int w = Truncate(dpiX * std::clamp(cell->columnWidth, -1000.0, 1000.0));
            const int h = cell->Layout(dc, w, height);
            cell->x = x;
            cell->y = y;
            rowHeight = std::max(rowHeight, h);
            x += w;
        }
        for (int c = 0; c < m_columns; c++) {
            if (CTextCell* cell = GetCell(r, c))
                cell->height = rowHeight;
        }
        y += rowHeight;
    }
    return y;
}

int CTextArea::LayoutCell(CDC* dc, int index)
{
    CTextCell* changed = GetCell(index);
    if (!changed)
        return 0;
    changed->ClearLayout();
    changed->Layout(dc, changed->width, 0);
    // Only the rows move: every other cell keeps its lines.
    int y = 0;
    for (int r = 0; r < m_rows; r++) {
        int rowHeight = 0;
        for (int c = 0; c < m_columns; c++) {
            if (const CTextCell* cell = GetCell(r, c))
                rowHeight = std::max(rowHeight, cell->contentHeight);
        }
        for (int c = 0; c < m_columns; c++) {
            if (CTextCell* cell = GetCell(r, c)) {
                cell->y = y;
                cell->height = rowHeight;
            }
        }
        y += rowHeight;
    }
    return y;
}

int CTextArea::Draw(COutputDevice* device, const CTextTransform& transform, int x0, int y0, int, int,
                    double scale, BOOL editing)
{
    if (m_cells.empty())
        return y0;
    const bool lines = GetCellCount() > 1;
    for (int i = 0; i < GetCellCount(); i++) {
        CTextCell& cell = *m_cells[i];
        const int l = Truncate(cell.x * scale + x0), t = Truncate(cell.y * scale + y0);
        const int r = Truncate(((double)cell.x + cell.width) * scale + x0);
        const int b = Truncate(((double)cell.y + cell.height) * scale + y0);
        cell.Draw(device, transform, l, t, r, b, scale, editing);
        if (!lines)
            continue;
        const int row = i / m_columns, column = i % m_columns;
        DrawBorderLine(device, transform, l, t, l, b, column == 0);
        DrawBorderLine(device, transform, r, t, r, b, column == m_columns - 1);
        DrawBorderLine(device, transform, l, t, r, t, row == 0);
        DrawBorderLine(device, transform, l, b, r, b, row == m_rows - 1);
    }
    const CTextCell& last = *m_cells.back();
    return Truncate(((double)last.y + last.height) * scale + y0);
}

void CTextArea::DrawBorderLine(COutputDevice* device, const CTextTransform& transform, int x1, int y1, int x2,
                               int y2, BOOL outer)
{
    const int style = outer ? borderStyle : innerStyle;
    int penStyle = PS_SOLID;
    switch (style) {
    case TABLE_LINE_DOT: penStyle = PS_DOT; break;
    case TABLE_LINE_DASH: penStyle = PS_DASH; break;
    case TABLE_LINE_SOLID: penStyle = PS_SOLID; break;
    default: return;
    }
    CPen pen(penStyle, 1, RGB(0, 0, 0));
    const CPoint a = transform.MapPoint(x1, y1), b = transform.MapPoint(x2, y2);
    CPen* previous = device->SelectPen(&pen);
    device->MoveTo(a.x, a.y);
    device->LineTo(b.x, b.y);
    device->SelectPen(previous);
}

int CTextArea::HitCell(int x, int y) const
{
    if (y < 0)
        return 0;
    for (int i = 0; i < GetCellCount(); i++) {
        const CTextCell& cell = *m_cells[i];
        if (y < cell.y + cell.height && x < cell.x + cell.width)
            return i;
    }
    return std::max(GetCellCount() - 1, 0);
}
