// A specialty stitch drawn into a box of a device context: thin lines in
// lists, the block symbol on the stitch bar, and the end-point editor.
#include "stitches/stitch_definition.h"

#include "foundation/memory.h"
#include "lines/line_list.h"
#include "lines/line_segment.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// These mark the kind of stitch in block mode. The green is also what OutlineGreenAreas searches
// for, so changing it means changing IsContinuousGreen too.
constexpr COLORREF kContinuousColour = RGB(0, 128, 0);
constexpr COLORREF kScalableColour = RGB(128, 0, 0);
constexpr COLORREF kBlockColour = RGB(0, 0, 160);

// A filled six-cornered shape around the segment from a to b, w wide.
void DrawHexagon(HDC dc, POINT a, POINT b, double w)
{
    const double d = w / 2;
    const double t = (a.x == b.x && a.y == b.y) ? 0.0 : std::atan2((double)(b.y - a.y), (double)(b.x - a.x));
    auto corner = [d](POINT p, double angle) {
        return POINT{(int)(p.x + d * std::cos(angle)), (int)(p.y + d * std::sin(angle))};
    };
    // The tips are a and b themselves; the side corners lie d from them, turned 45 degrees off the
    // line towards the other end. With w 10, d is 5 and the long sides run about 3.5 from the
    // line. The order walks once round the outline.
    const POINT corners[6] = {a, corner(a, t + 0.785398163375), corner(b, t + 2.356194490125),
                              b, corner(b, t - 2.356194490125), corner(a, t - 0.785398163375)};
    Polygon(dc, corners, 6);
}

bool IsContinuousGreen(COLORREF c)
{
    // Adds up the channel distances from RGB(0, 128, 0), so near greens from a limited display
    // pass too. Black gives exactly 128 and just fails, so border pixels do not count as green.
    return GetRValue(c) + GetBValue(c) + std::abs((int)GetGValue(c) - 128) < 128;
}

} // namespace

// A one-pixel black border around what was drawn in the continuous colour.
void OutlineGreenAreas(HDC dc, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0)
        return;
    // Each pixel is read once into the mask, which spares the neighbour search repeated slow
    // GetPixel calls. If the memory cannot be had, the border is left out.
    BYTE* mask = (BYTE*)MemAlloc((size_t)width * height);
    if (!mask)
        return;
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++)
            mask[j * width + i] = IsContinuousGreen(GetPixel(dc, x + i, y + j)) ? 1 : 0;
    for (int j = 0; j < height; j++) {
        for (int i = 0; i < width; i++) {
            // Green pixels are kept, so the border lies just outside the shape.
            if (mask[j * width + i])
                continue;
            bool border = false;
            for (int dj = -1; dj <= 1 && !border; dj++)
                for (int di = -1; di <= 1 && !border; di++) {
                    const int ni = i + di, nj = j + dj;
                    // Positions outside the box count as not green, and the bounds are tested
                    // before the mask is indexed.
                    border = ni >= 0 && nj >= 0 && ni < width && nj < height && mask[nj * width + ni];
                }
            if (border)
                SetPixel(dc, x + i, y + j, RGB(0, 0, 0));
        }
    }
    MemFree(mask);
}

void CStitchDefinition::DrawInBox(CDC* cdc, int mode, int x, int y, int width, int height, COLORREF colour,
                                  CCellGridMapping* mapping) const
{
    if (!cdc || m_gridWidth <= 0 || m_gridHeight <= 0)
        return;
    HDC dc = cdc->GetSafeHdc();
    // The 2 extra cells leave a margin of one cell on each side in the tighter direction: a 4 by 4
    // grid in a 60 by 60 box gets scale 10 and offsets of 10.
    double scale = std::min((double)width / (m_gridWidth + 2), (double)height / (m_gridHeight + 2));
    if (mode == STITCH_BOX_BLOCK)
        scale = std::min(scale, 15.0);
    const int xoff = (int)(width - m_gridWidth * scale) / 2;
    const int yoff = (int)(height - m_gridHeight * scale) / 2;
    // The offsets are relative to the box and leave out x and y; they are filled in for every
    // mode.
    if (mapping)
        *mapping = CCellGridMapping{xoff, yoff, scale};
    auto pixel = [&](const CDoublePoint& g) {
        return POINT{x + xoff + (int)(g.x * scale), y + yoff + (int)(g.y * scale)};
    };
    // The old objects are selected again before the new ones are deleted, because a GDI object
    // must not be deleted while a device context uses it.
    const HGDIOBJ oldPen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ oldBrush = GetCurrentObject(dc, OBJ_BRUSH);
    // Each of the stitch's lines in turn: dot(segment, at) for a point,
    // stroke(segment, from, to) for a line between two.
    auto eachLine = [&](auto dot, auto stroke) {
        CLineSegment segment;
        for (int i = 0, n = m_lines->GetCount(); i < n; i++) {
            m_lines->GetAt(segment, i);
            const POINT a = pixel(segment.GetStart());
            if (segment.IsPointObject())
                dot(segment, a);
            else
                stroke(segment, a, pixel(segment.GetEnd()));
        }
    };
    auto lineTo = [dc](const CLineSegment&, POINT a, POINT b) {
        MoveToEx(dc, a.x, a.y, nullptr);
        LineTo(dc, b.x, b.y);
    };
    if (mode == STITCH_BOX_LINES) {
        HPEN pen = CreatePen(PS_SOLID, 1, colour);
        SelectObject(dc, pen);
        // Points need SetPixel, since LineTo leaves out its end pixel and would draw nothing for a
        // line of no length.
        eachLine([&](const CLineSegment&, POINT a) { SetPixel(dc, a.x, a.y, colour); }, lineTo);
        SelectObject(dc, oldPen);
        DeleteObject(pen);
        return;
    }
    if (mode == STITCH_BOX_BLOCK) {
        // Continuous is tested first, so a stitch that is also scalable is still shown green.
        const COLORREF symbol = IsContinuous() ? kContinuousColour : IsScalable() ? kScalableColour : kBlockColour;
        HPEN pen = CreatePen(PS_SOLID, 1, symbol);
        HBRUSH brush = CreateSolidBrush(symbol);
        SelectObject(dc, pen);
        SelectObject(dc, brush);
        // Two pixels less than a cell keeps neighbouring lines apart: scale 10 gives 8 for thick
        // lines and 4 for thin ones.
        const double w = std::max(scale - 2, 1.0);
        eachLine(
            [&](const CLineSegment&, POINT a) {
                const int r = (int)(w / 2);
                // Ellipse leaves out the right and bottom edges of its box, so the + 1 keeps the
                // dot centred on the point.
                Ellipse(dc, a.x - r, a.y - r, a.x + r + 1, a.y + r + 1);
            },
            [&](const CLineSegment& segment, POINT a, POINT b) {
                DrawHexagon(dc, a, b, segment.IsThick() ? w : w / 2);
            });
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(pen);
        DeleteObject(brush);
        // The red and blue symbol colours fail the green test, so they gain no border.
        OutlineGreenAreas(dc, x, y, width, height);
        return;
    }
    // In the remaining mode the lines grow with the grid: scale 30 gives pens of 20 and 10 pixels.
    // A width that rounds down to 0 still draws one pixel wide.
    HPEN thick = CreatePen(PS_SOLID, (int)(scale * 2 / 3), kContinuousColour);
    HPEN thin = CreatePen(PS_SOLID, (int)(scale * 2 / 6), kContinuousColour);
    auto penFor = [&](const CLineSegment& segment) { SelectObject(dc, segment.IsThick() ? thick : thin); };
    eachLine(
        [&](const CLineSegment& segment, POINT a) {
            penFor(segment);
            const int r = (int)(scale / 2);
            // This mode selects only pens, so the dot is filled with whatever brush the device
            // context already had.
            Ellipse(dc, a.x - r, a.y - r, a.x + r + 1, a.y + r + 1);
        },
        [&](const CLineSegment& segment, POINT a, POINT b) {
            penFor(segment);
            lineTo(segment, a, b);
        });
    SelectObject(dc, oldPen);
    DeleteObject(thick);
    DeleteObject(thin);
}
