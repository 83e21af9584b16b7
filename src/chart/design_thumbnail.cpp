// Design thumbnails and previews without a view: the design painted into a
// 24-bit pixel buffer (browser and file database thumbnails) or drawn
// small into a rectangle of a device context (library and dialog
// previews), both in the default scheme's assigned colours.
#include "chart/design.h"
#include "chart/line_steps.h"

#include "chart/stitched_lines.h"
#include "lines/line_segment.h"
#include "palette/palette_colour.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Keeps far-away line ends of a damaged file in a range where the
// stepping below cannot overflow.
constexpr long long kCoordinateLimit = 1LL << 30;

long long ClampedTrunc(double v)
{
    if (!(v > -(double)kCoordinateLimit))
        return -kCoordinateLimit;
    if (v > (double)kCoordinateLimit)
        return kCoordinateLimit;
    return (long long)v;
}

// The pixel buffer with the colour table, painting only inside it.
struct ThumbnailCanvas {
    BYTE* buffer;
    int width;
    int height;
    BYTE table[256][3];

    void Put(long long x, long long y, int colour)
    {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        BYTE* p = buffer + 3 * ((size_t)y * (size_t)width + (size_t)x);
        std::memcpy(p, table[colour & 0xFF], 3);
    }

    void Square(long long x, long long y, int v, int colour)
    {
        for (long long dy = -v + 1; dy <= v - 1; dy++)
            for (long long dx = -v + 1; dx <= v - 1; dx++)
                Put(x + dx, y + dy, colour);
    }

    // The squares of half width v along the line in steps of one pixel
    // of its longer extent.
    void Line(long long x1, long long y1, long long x2, long long y2, int v, int colour)
    {
        const long long n = std::max(std::llabs(x2 - x1), std::llabs(y2 - y1));
        if (n == 0) {
            Square(x1, y1, v, colour);
            return;
        }
        // Only the steps whose square can reach the buffer.
        long long fromX, toX, fromY, toY;
        if (!LineStepRange(x1, x2 - x1, n, -v, width - 1 + v, fromX, toX) ||
            !LineStepRange(y1, y2 - y1, n, -v, height - 1 + v, fromY, toY))
            return;
        for (long long k = std::max(fromX, fromY), last = std::min(toX, toY); k <= last; k++)
            Square(x1 + (x2 - x1) * k / n, y1 + (y2 - y1) * k / n, v, colour);
    }
};

} // namespace

void CDesign::RenderThumbnail(BYTE* buffer, int width, int height, int fill, BOOL fabric)
{
    if (!buffer || width <= 0 || height <= 0)
        return;
    const int margin = fabric ? 6 : 2;
    const int w = std::max(GetWidth(), 1);
    const int h = std::max(GetHeight(), 1);
    const double s = std::max(0.0, std::min((double)(width - margin) / w, (double)(height - margin) / h));
    const int W = (int)(w * s);
    const int H = (int)(h * s);
    const int offsetX = (width - W) / 2;
    const int offsetY = (height - H) / 2;

    std::memset(buffer, fill & 0xFF, (size_t)width * (size_t)height * 3);

    ThumbnailCanvas canvas{buffer, width, height, {}};
    const CString defaultScheme;
    for (int i = 0; i < 256; i++) {
        const COLORREF rgb = GetColour(defaultScheme, i).GetDefaultRgb();
        canvas.table[i][0] = GetBValue(rgb);
        canvas.table[i][1] = GetGValue(rgb);
        canvas.table[i][2] = GetRValue(rgb);
    }
    if (fabric) {
        int r = 255, g = 255, b = 255;
        GetSpecialColourRGBRaw(-6, &r, &g, &b);
        canvas.table[0][0] = (BYTE)b;
        canvas.table[0][1] = (BYTE)g;
        canvas.table[0][2] = (BYTE)r;
    } else {
        std::memset(canvas.table[0], fill & 0xFF, 3);
    }

    // Quarters by the parity of the half-cell column and row.
    for (int px = 0; px < W; px++) {
        const int hx = std::min((int)(2 * px / s), 2 * w - 1);
        for (int py = 0; py < H; py++) {
            const int hy = std::min((int)(2 * py / s), 2 * h - 1);
            const CCell* stored = GetCellAt(hx / 2, hy / 2);
            CCell cell = stored ? *stored : CCell();
            if (const CStitchCell* record = GetStitchCellAt(hx / 2, hy / 2))
                cell = record->ToCell();
            const int quarter = (hy & 1) ? ((hx & 1) ? CCell::BOTTOM_RIGHT : CCell::BOTTOM_LEFT)
                                         : ((hx & 1) ? CCell::TOP_RIGHT : CCell::TOP_LEFT);
            canvas.Put(px + offsetX, H + offsetY - py - 1, cell.GetQuarter(quarter));
        }
    }

    // Lines and stitches of colour 0 show black.
    std::memset(canvas.table[0], 0, 3);
    CLineSegment line;
    for (int i = 0, count = StitchedLineCount(*this); i < count; i++) {
        if (!StitchedLine(*this, &line, i))
            continue;
        const int v = std::max(1, line.IsThick() ? (int)((s + 2) / 3) : (int)((s + 4) / 6));
        const CDoublePoint a = line.GetStart();
        const CDoublePoint b = line.GetEnd();
        canvas.Line(ClampedTrunc(a.x * s) + offsetX, H + offsetY - ClampedTrunc(a.y * s) - 1,
                    ClampedTrunc(b.x * s) + offsetX, H + offsetY - ClampedTrunc(b.y * s) - 1, v, line.GetColour());
    }

    for (int i = 0, count = GetSpecialtyStitchCount(); i < count; i++) {
        const CPlacedStitch* stitch = GetSpecialtyStitch(i);
        if (!stitch || !stitch->GetDefinition())
            continue;
        const CStitchDefinition* definition = stitch->GetDefinition();
        const double x0 = 2.0 * stitch->GetX();
        const double y0 = 2.0 * stitch->GetY();
        CLineSegment segment;
        for (int k = 0, n = definition->GetSegmentCount(); k < n; k++) {
            definition->GetSegment(&segment, k);
            const CShortPoint a = segment.GetStartHalf();
            const CShortPoint b = segment.GetEndHalf();
            canvas.Line(ClampedTrunc((a.x + x0) * s / 2) + offsetX, H + offsetY - ClampedTrunc((a.y + y0) * s / 2) - 1,
                        ClampedTrunc((b.x + x0) * s / 2) + offsetX, H + offsetY - ClampedTrunc((b.y + y0) * s / 2) - 1,
                        1, stitch->GetColour());
        }
    }
}

void CDesign::DrawPreview(CDC* dc, const RECT& rect, BOOL framed)
{
    COLORREF colours[256];
    const CString defaultScheme;
    for (int i = 0; i < 256; i++)
        colours[i] = GetColour(defaultScheme, i).GetDefaultRgb();
    DrawPreview(dc, rect.left, rect.top, rect.right, rect.bottom, colours, framed, TRUE, FALSE);
}
