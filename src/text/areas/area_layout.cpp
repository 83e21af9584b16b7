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

// Stacks the paragraphs from the cell's top and returns the height in the layout units of the dc.
// A paragraph's top is the sum of the heights before it, so each must be laid out before the next
// can be placed.
int CTextCell::Layout(CDC* dc, int width, int)
{
    // New lines make the places recorded by the last drawing stale, even if the cell is later
    // drawn at the same spot.
    m_drawnValid = FALSE;
    int top = 0;
    for (auto& p : m_paragraphs) {
        const int h = p->Layout(dc, width);
        p->SetTop(top);
        top += h;
    }
    // The row rule has the last word over the text. With 400 units of text and a row height of
    // 300, ROW_AT_LEAST gives 400 and ROW_EXACTLY gives 300; the paragraphs keep their tops either
    // way.
    const int rowUnits = FromPoints(GetPrintLogPixelsY(dc), rowPoints);
    if (rowRule == ROW_AT_LEAST)
        top = std::max(top, rowUnits);
    else if (rowRule == ROW_EXACTLY)
        top = rowUnits;
    this->width = width;
    height = top;
    // Kept apart from height, which CTextArea overwrites with the height of the whole row.
    // LayoutCell needs the cell's own figure to work the row out again.
    contentHeight = top;
    return top;
}

// Returns the bottom of the last paragraph, which differs from the cell's bottom when the row is
// taller than its text. An empty cell returns its top unchanged.
int CTextCell::Draw(COutputDevice* device, const CTextTransform& transform, int left, int top, int right, int,
                    double scale, BOOL editing)
{
    if (m_paragraphs.empty())
        return top;
    for (auto& p : m_paragraphs) {
        // Each top is scaled from its layout value instead of being added to the previous drawn
        // bottom, so rounding doesn't build up down the cell.
        const int py = Truncate(p->GetTop() * scale + top);
        p->Draw(device, transform, left, py, right, Truncate(p->GetHeight() * scale + py), scale, editing);
    }
    const CTextParagraph& last = *m_paragraphs.back();
    return Truncate(((double)last.GetTop() + last.GetHeight()) * scale + top);
}

// Gives the vertical extent that drawing may touch, in layout units from the cell's top. It starts
// as 0 to contentHeight and can only widen, so above is never positive.
void CTextCell::GetInkBand(int* above, int* below) const
{
    // A glyph may reach past its line (a line spacing smaller than the
    // font, a raised character); twice the ascent bounds any face's height.
    int top = 0, bottom = contentHeight;
    // A negative raise lifts a character and a positive one lowers it. With the paragraph at 0, y
    // 10 and raise -20, the band starts at -10.
    for (const auto& p : m_paragraphs) {
        for (int i = 0; i < p->GetCharCount(); i++) {
            const CTextChar* c = p->GetChar(i);
            const int y = p->GetTop() + c->y + std::min(c->raise, 0);
            top = std::min(top, y);
            bottom = std::max(bottom, p->GetTop() + c->y + std::max(c->raise, 0) + std::max(c->height, 2 * c->ascent));
        }
    }
    *above = top;
    *below = bottom;
}

void CTextCell::PlaceUndrawn(int left, int top, double scale)
{
    // Characters not drawn keep where their layout puts them, so that the
    // editor can still scroll to them.
    for (auto& p : m_paragraphs) {
        for (int i = 0; i < p->GetCharCount(); i++) {
            CTextChar& c = *p->GetChar(i);
            c.drawnLeft = Truncate(c.x * scale + left);
            c.drawnTop = Truncate(((double)p->GetTop() + c.y + c.raise) * scale + top);
            c.drawnWidth = Truncate(c.width * scale);
            c.drawnHeight = Truncate(c.height * scale);
        }
    }
}

// Shares what the fixed columns leave equally among the auto-fit ones. The first row alone decides
// which columns are fixed: with a width of 6, one fixed column of 2 and two fitted ones, each
// fitted cell gets 2.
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
    // Fixed columns may use up more than the whole width, leaving a zero or negative share. The
    // negated test also catches a NaN, which a plain "less than" would let through.
    if (!(each >= 0.01))
        each = 0.01;
    for (int i = 0; i < m_rows * m_columns; i++) {
        if (CTextCell* cell = GetCell(i); cell && cell->autoFit)
            cell->columnWidth = each;
    }
}

// Lays out every cell and returns the total height. Column widths are in inches, so the width is
// divided by the horizontal resolution for fitting and each column multiplied by it again.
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
            // The clamp keeps an extreme stored width from overflowing the conversion to int.
            const int w = Truncate(dpiX * std::clamp(cell->columnWidth, -1000.0, 1000.0));
            const int h = cell->Layout(dc, w, height);
            cell->x = x;
            cell->y = y;
            rowHeight = std::max(rowHeight, h);
            x += w;
        }
        // The row's height is known only after its last cell is laid out, so it takes a second
        // pass to give it to all of them.
        for (int c = 0; c < m_columns; c++) {
            if (CTextCell* cell = GetCell(r, c))
                cell->height = rowHeight;
        }
        y += rowHeight;
    }
    return y;
}

// Lays out one changed cell again and returns the new total height, or 0 for an index without a
// cell. It needs an earlier full Layout, since it reuses the cell's width and the other cells'
// contentHeight.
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
            // Reading height here would stop a row from shrinking, because it still holds the old
            // row height. If a cell goes from 50 to 20 beside one of 30, the row must become 30.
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
    // A single cell is a plain text area and gets no table lines.
    const bool lines = GetCellCount() > 1;
    // Cells wholly outside the clip box are not drawn: a long table on a
    // small window or a scrolled editor paints only what shows.
    CRect clip;
    CDC* dc = device->GetDC();
    const int clipKind = dc ? dc->GetClipBox(&clip) : ERROR;
    // Without a DC or a usable clip box nothing is skipped and every cell is drawn.
    const bool culling = (clipKind == SIMPLEREGION || clipKind == COMPLEXREGION) && !clip.IsRectEmpty();
    // In these two rotations the text's downward direction runs along the device's x axis, so the
    // band is compared with the clip box's left and right.
    const bool across = transform.GetRotation() == 1 || transform.GetRotation() == 3;
    for (int i = 0; i < GetCellCount(); i++) {
        CTextCell& cell = *m_cells[i];
        // Edges are scaled from layout positions, not from a scaled width, so a cell's right or
        // bottom edge lands exactly on its neighbour's left or top.
        const int l = Truncate(cell.x * scale + x0), t = Truncate(cell.y * scale + y0);
        const int r = Truncate(((double)cell.x + cell.width) * scale + x0);
        const int b = Truncate(((double)cell.y + cell.height) * scale + y0);
        if (culling) {
            int above = 0, below = 0;
            cell.GetInkBand(&above, &below);
            const int slack = 2 + Truncate(2 * scale);
            // The band covers both the ink and the cell's box, with some slack. A rotation may
            // swap the two ends, hence the min and max below.
            const CPoint a = transform.MapPoint(l, std::min(t, Truncate(above * scale + t)) - slack);
            const CPoint z = transform.MapPoint(l, std::max(b, Truncate(below * scale + t)) + slack);
            const int low = across ? std::min(a.x, z.x) : std::min(a.y, z.y);
            const int high = across ? std::max(a.x, z.x) : std::max(a.y, z.y);
            const bool outside = across ? high < clip.left || low >= clip.right : high < clip.top || low >= clip.bottom;
            if (outside) {
                // A cell drawn at this very place since its layout keeps
                // the places that drawing gave, as when only part of the
                // editor is painted again.
                if (editing && !cell.IsDrawnAt(l, t, scale))
                    cell.PlaceUndrawn(l, t, scale);
                continue;
            }
        }
        cell.Draw(device, transform, l, t, r, b, scale, editing);
        if (editing)
            cell.SetDrawnAt(l, t, scale);
        if (!lines)
            continue;
        const int row = i / m_columns, column = i % m_columns;
        // An edge between two cells is drawn by both, at the same place, so it still shows when
        // one of them was skipped.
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
    // GDI draws dotted and dashed pens only at a width of 1 or less.
    CPen pen(penStyle, 1, RGB(0, 0, 0));
    const CPoint a = transform.MapPoint(x1, y1), b = transform.MapPoint(x2, y2);
    CPen* previous = device->SelectPen(&pen);
    device->MoveTo(a.x, a.y);
    device->LineTo(b.x, b.y);
    // The old pen goes back before the local one is destroyed, since a GDI object must not be
    // deleted while selected.
    device->SelectPen(previous);
}

// Finds the cell for a point in layout units by taking the first one, row by row, whose right and
// bottom edges lie beyond it. A point left of the table thus falls into the first column. If no
// cell matches, the last index is returned; an empty area gives 0, which names no cell.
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
