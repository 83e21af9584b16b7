/*
 * Turns line stitches into printed outlines in two stages. The constructor keeps a normalized copy
 * of the lines and marks the horizontal, vertical and diagonal ones, step by step, in the map of
 * their direction. Draw goes through the kept lines for their end caps, then through the maps for
 * the long edges, leaving out an edge where the neighbouring strip has the same colour. Lines of
 * other slopes are not marked and get a closed outline of their own in Draw. The maps are sized
 * once, at construction.
 */
#include "view/line_direction_grid.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "lines/line_segment.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"
#include "printsettings/print_options.h"
#include "view/pen_brush_cache.h"

#include <cmath>

CLineDirectionGrid::CLineDirectionGrid(const CLineList& lines)
{
    // A design 100 cells wide has 101 columns of grid points. Without a design both sizes stay 0
    // and Mark drops every point, but the lines are still kept, so Draw can cap them.
    if (CDesign* design = GetActiveDesign()) {
        m_width = design->GetWidth() + 1;
        m_height = design->GetHeight() + 1;
        if (m_width < 1 || m_height < 1)
            m_width = m_height = 0;
    }
    for (auto& map : m_maps)
        map.assign((size_t)m_width * m_height, 0);
    CLineSegment line;
    for (int i = 0, n = lines.GetCount(); i < n; i++) {
        lines.GetAt(line, i);
        line.Normalize();
        Add(line);
        const CShortPoint s = line.GetStartCell(), e = line.GetEndCell();
        const int colour = line.GetColour();
        switch (line.GetDirection()) {
        case LINE_DIR_HORIZONTAL:
            // An entry stands for the step from its grid point to the next, so the end point is
            // left out: a line from x 2 to 5 marks 2, 3 and 4.
            for (int x = s.x; x < e.x; x++)
                Mark(HORIZONTAL, x, s.y, colour);
            break;
        case LINE_DIR_VERTICAL:
            for (int y = s.y; y < e.y; y++)
                Mark(VERTICAL, s.x, y, colour);
            break;
        case LINE_DIR_DIAG_OPPOSITE:
        case LINE_DIR_DIAG_EQUAL: {
            const Map map = line.GetDirection() == LINE_DIR_DIAG_OPPOSITE ? RISING : FALLING;
            // The row is interpolated from the start: (2, 5) to (5, 2) marks (2, 5), (3, 4) and
            // (4, 3). The loop runs only while the start lies left of the end, which also keeps
            // the divisor above zero.
            for (int x = s.x; x < e.x; x++)
                Mark(map, x, s.y + (x - s.x) * (e.y - s.y) / (e.x - s.x), colour);
            break;
        }
        default: break;
        }
    }
}

// Points outside the maps are dropped, so a line may run past the design. A later line replaces an
// earlier one at the same point of the same map, while lines that cross in different directions
// keep separate marks.
void CLineDirectionGrid::Mark(Map map, int x, int y, int colour)
{
    if (x >= 0 && y >= 0 && x < m_width && y < m_height)
        m_maps[map][(size_t)y * m_width + x] = (BYTE)colour;
}

int CLineDirectionGrid::GetEntry(Map map, int x, int y) const
{
    if (map < 0 || map >= MAP_COUNT || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    return m_maps[map][(size_t)y * m_width + x];
}

void CLineDirectionGrid::Draw(COutputDevice* device, int originX, int originY, int cellWidth, int cellHeight) const
{
    if (!device)
        return;
    CTavelDoc* document = GetActiveDocument();
    const COLORREF colour = document ? document->GetPrintOptions().GetPrintColour() : 0;
    const int w = cellWidth, h = cellHeight;
    CPen* old = device->SelectPen(GetCachedPen(PS_SOLID, w / 4, colour));
    CLineSegment line;
    for (int i = 0, n = GetCount(); i < n; i++) {
        GetAt(line, i);
        const CDoublePoint a = line.GetStart(), b = line.GetEnd();
        // Rounding is done before the origin is taken off, so a line keeps its pixel position
        // relative to the grid whatever the origin: 2.5 cells at 15 pixels give 38, less 15 for
        // origin 1, so 23.
        const int sx = (int)(a.x * w + 0.5) - originX * w, sy = (int)(a.y * h + 0.5) - originY * h;
        const int ex = (int)(b.x * w + 0.5) - originX * w, ey = (int)(b.y * h + 0.5) - originY * h;
        if (sx == ex && sy == ey)
            continue;
        // (ox, oy) is the offset from the line's middle to one side of its strip, at right angles
        // to the line.
        int ox = 0, oy = 0;
        switch (line.GetDirection()) {
        case LINE_DIR_VERTICAL: ox = w / 2; break;
        case LINE_DIR_HORIZONTAL: oy = w / 2; break;
        case LINE_DIR_DIAG_OPPOSITE: ox = oy = (w + 2) / 4; break;
        case LINE_DIR_DIAG_EQUAL:
            ox = (w + 2) / 4;
            oy = (-w - 2) / 4;
            break;
        default: {
            const double length = std::hypot(b.x - a.x, b.y - a.y);
            if (length > 0) {
                ox = (int)(w * (b.y - a.y) / (2 * length));
                oy = (int)(w * (a.x - b.x) / (2 * length));
            }
            device->MoveTo(sx - ox, sy - oy);
            device->LineTo(ex - ox, ey - oy);
            device->LineTo(ex + ox, ey + oy);
            device->LineTo(sx + ox, sy + oy);
            device->LineTo(sx - ox, sy - oy);
            continue;
        }
        }
        device->MoveTo(ex - ox, ey - oy);
        device->LineTo(ex + ox, ey + oy);
        device->MoveTo(sx + ox, sy + oy);
        device->LineTo(sx - ox, sy - oy);
    }
    // The pen replaced here is the cap pen, so the result is not kept; the caller's pen is still
    // in old.
    device->SelectPen(GetCachedPen(PS_SOLID, w / 6, colour));
    for (int map = 0; map < MAP_COUNT; map++)
        DrawMapEdges(device, (Map)map, originX, originY, w, h);
    device->SelectPen(old);
}

// Draws the long sides of the marked steps of one map. Strips of colour 5 in rows 3 and 4 get the
// upper edge of row 3 and the lower edge of row 4, and nothing between them; where two colours
// meet, both sides draw the edge.
void CLineDirectionGrid::DrawMapEdges(COutputDevice* device, Map map, int originX, int originY, int w, int h) const
{
    auto line = [device](int x1, int y1, int x2, int y2) {
        device->MoveTo(x1, y1);
        device->LineTo(x2, y2);
    };
    const int lastColumn = m_width - 1, lastRow = m_height - 1;
    for (int i = 0; i < m_width; i++) {
        for (int j = 0; j < m_height; j++) {
            const int v = GetEntry(map, i, j);
            if (!v)
                continue;
            const int e = (i - originX) * w, f = (j - originY) * h;
            const BOOL leftDiffers = i == 0 || GetEntry(map, i - 1, j) != v;
            const BOOL rightDiffers = i == lastColumn || GetEntry(map, i + 1, j) != v;
            const BOOL aboveDiffers = j == 0 || GetEntry(map, i, j - 1) != v;
            const BOOL belowDiffers = j == lastRow || GetEntry(map, i, j + 1) != v;
            switch (map) {
            case HORIZONTAL:
                if (aboveDiffers)
                    line(e, f - h / 2, e + w, f - h / 2);
                if (belowDiffers)
                    line(e, f + h / 2, e + w, f + h / 2);
                break;
            case VERTICAL:
                if (leftDiffers)
                    line(e - w / 2, f, e - w / 2, f + h);
                if (rightDiffers)
                    line(e + w / 2, f, e + w / 2, f + h);
                break;
            // A diagonal side borders two neighbours, so it is drawn in halves: the upper side
            // meets the left neighbour in its first half and the one above in its second, the
            // lower side the ones below and to the right.
            case RISING:
                if (leftDiffers)
                    line(e - w / 4, f - h / 4, e + w / 4, f - 3 * h / 4);
                if (aboveDiffers)
                    line(e + w / 4, f - 3 * h / 4, e + 3 * w / 4, f - 5 * h / 4);
                if (belowDiffers)
                    line(e + w / 4, f + h / 4, e + 3 * w / 4, f - h / 4);
                if (rightDiffers)
                    line(e + 3 * w / 4, f - h / 4, e + 5 * w / 4, f - 3 * h / 4);
                break;
            case FALLING:
                if (leftDiffers)
                    line(e - w / 4, f + h / 4, e + w / 4, f + 3 * h / 4);
                if (belowDiffers)
                    line(e + w / 4, f + 3 * h / 4, e + 3 * w / 4, f + 5 * h / 4);
                if (rightDiffers)
                    line(e + 3 * w / 4, f + h / 4, e + 5 * w / 4, f + 3 * h / 4);
                if (aboveDiffers)
                    line(e + w / 4, f - h / 4, e + 3 * w / 4, f + h / 4);
                break;
            default: break;
            }
        }
    }
}
