#include "chart/chart_item_transform.h"

#include "chart/chart.h"
#include "chart/tally.h"
#include "lines/curve.h"
#include "lines/line_list.h"
#include "stitches/placed_stitch.h"
#include "tools/point_transform.h"

#include <algorithm>
#include <memory>

namespace {

// Quarter offsets from a cell's centre in half cells, in memory order.
struct Offset {
    int x, y;
};
constexpr Offset kQuarterOffset[4] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}; // TL, BL, TR, BR

int QuarterAtOffset(int x, int y)
{
    for (int q = 0; q < 4; q++)
        if (kQuarterOffset[q].x == x && kQuarterOffset[q].y == y)
            return q;
    return 0;
}

CCell OrientItemCell(const CCell& cell, int orientation)
{
    CCell out;
    for (int q = 0; q < 4; q++) {
        int x = 0, y = 0;
        OrientPoint(orientation, 0, 0, kQuarterOffset[q].x, kQuarterOffset[q].y, &x, &y);
        out.SetQuarter(QuarterAtOffset(x, y), cell.GetQuarter(q));
    }
    return out;
}

int NormalOrientation(int orientation)
{
    return orientation >= 1 && orientation <= 7 ? orientation : 0;
}

int ScaledSide(int side, int scale)
{
    if (scale >= 2)
        return side * scale;
    if (scale <= -2)
        return (side + (-scale) - 1) / (-scale);
    return side;
}

// Where the scaled source's top-left cell lands, for a scaled size w x h.
void StampPosition(int orientation, int w, int h, int* x, int* y)
{
    static const int kStamp[8][4] = {
        // multipliers of (w - 1) and (h - 1) for x, then for y
        {0, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 0, 1}, {0, 1, 0, 0},
        {1, 0, 0, 0}, {0, 1, 1, 0}, {0, 0, 0, 1}, {0, 0, 0, 0},
    };
    const int* m = kStamp[orientation];
    *x = m[0] * (w - 1) + m[1] * (h - 1);
    *y = m[2] * (w - 1) + m[3] * (h - 1);
}

} // namespace

void GetTransformedSize(int width, int height, int orientation, int scale, int* outWidth, int* outHeight)
{
    int w = ScaledSide(width, scale), h = ScaledSide(height, scale);
    if (NormalOrientation(orientation) & 1)
        std::swap(w, h);
    *outWidth = w;
    *outHeight = h;
}

void TransformChartInto(CChart* source, CChart* target, int orientation, int scale)
{
    orientation = NormalOrientation(orientation);
    if (scale == 0 || scale == -1)
        scale = 1;
    if (orientation == 0 && scale == 1) {
        source->CopyTo(target);
        return;
    }
    const int sw = source->GetWidth(), sh = source->GetHeight();
    const int w = ScaledSide(sw, scale), h = ScaledSide(sh, scale);
    int tw = 0, th = 0;
    GetTransformedSize(sw, sh, orientation, scale, &tw, &th);
    if (!target->AllocateGrid(tw, th))
        return;
    target->DeleteAllLines();
    target->DeleteAllSpecialtyStitches();
    target->DeleteAllLineObjects();
    int stampX = 0, stampY = 0;
    StampPosition(orientation, w, h, &stampX, &stampY);

    // An enlargement resamples the cells first, so that three-quarter
    // stitches keep their shape; a reduction takes every n-th cell.
    std::unique_ptr<CChart> enlarged;
    CChart* from = source;
    if (scale >= 2) {
        enlarged = std::make_unique<CChart>();
        source->CopyTo(enlarged.get());
        enlarged->Scale(w, h, FALSE);
        from = enlarged.get();
    }
    const int n = scale <= -2 ? -scale : 1;
    for (int j = 0; j < h; j++) {
        for (int i = 0; i < w; i++) {
            int tx = 0, ty = 0;
            OrientPoint(orientation, stampX, stampY, i, j, &tx, &ty);
            const CCell cell = *from->GetCellAt(i * n, j * n);
            if (cell.IsNotAll(0))
                target->SetCellAt(tx, ty, OrientItemCell(cell, orientation));
            int rx = scale >= 2 ? i / scale : i * n, ry = scale >= 2 ? j / scale : j * n;
            if (const CStitchCell* record = source->GetStitchCellAt(rx, ry)) {
                CStitchCell turned(*record);
                turned.Transform(orientation & 3, (orientation & 4) ? TRUE : FALSE, FALSE);
                target->SetStitchCellAt(tx, ty, turned);
            }
        }
    }

    // Lines in fixed point: scaled, oriented about the origin, then moved
    // back into the grid.
    const int fw = w * 256, fh = h * 256;
    int minX = 0, minY = 0;
    {
        int xs[4], ys[4];
        const int cx[4] = {0, fw, 0, fw}, cy[4] = {0, 0, fh, fh};
        for (int k = 0; k < 4; k++)
            OrientPoint(orientation, 0, 0, cx[k], cy[k], &xs[k], &ys[k]);
        minX = *std::min_element(xs, xs + 4);
        minY = *std::min_element(ys, ys + 4);
    }
    auto mapPoint = [&](CIntPoint p) {
        long long x = p.x, y = p.y;
        if (scale >= 2) {
            x *= scale;
            y *= scale;
        } else if (n > 1) {
            x /= n;
            y /= n;
        }
        int ox = 0, oy = 0;
        OrientPoint(orientation, 0, 0, (int)x, (int)y, &ox, &oy);
        return CIntPoint(ox - minX, oy - minY);
    };
    // A line that a reduction shrinks to nothing is dropped; knots and
    // beads stay.
    auto mapLine = [&](CLineSegment& line) {
        const BOOL wasPoint = line.IsZeroLength();
        line.SetStartFixed(mapPoint(line.GetStartFixed()));
        line.SetEndFixed(mapPoint(line.GetEndFixed()));
        return wasPoint || !line.IsZeroLength();
    };
    CLineSegment line;
    for (int i = 0; i < source->GetLineCount(); i++)
        if (mapLine(*source->GetLine(&line, i)))
            target->AddLine(line);
    // The source's parked lines (hidden and fixed layers) are turned and
    // scaled into the target's parked list: skipped, they were lost with
    // the target's old lines.
    for (int i = 0; i < source->GetParkedLineCount(); i++)
        if (mapLine(*source->GetParkedLine(&line, i)))
            target->AddParkedLine(line);
    // A stitch covers its cells as an area, so it is turned about the
    // grid's corner like the lines; a line object is placed by its cell,
    // which moves like the cells. Turning a stitch already moves a negated
    // coordinate one cell over (onto the cell its cell turns to), which the
    // corner's offset must not add again.
    const int stitchShiftX = (orientation >= 2 && orientation <= 5) ? 1 : 0;
    const int stitchShiftY = (orientation == 1 || orientation == 2 || orientation == 5 || orientation == 6) ? 1 : 0;
    for (int i = 0; i < source->GetSpecialtyStitchCount(); i++) {
        const CPlacedStitch* stitch = source->GetSpecialtyStitch(i);
        if (!stitch)
            continue;
        CPlacedStitch turned(*stitch);
        turned.Reorient(orientation, scale);
        turned.Offset(-minX / 256 - stitchShiftX, -minY / 256 - stitchShiftY);
        target->AppendSpecialtyStitch(turned, FALSE);
    }
    source->TransformLineObjectsTo(target, orientation, scale, stampX, stampY);

    // Curves turn and scale with the stitches, point by point as the
    // whole design's turn places them; left as they were, they would stay
    // behind the item's other content.
    target->DeleteAllCurves();
    CCurve curve;
    for (int i = 0; i < source->GetCurveCount(); i++) {
        source->GetCurve(&curve, i);
        target->AddCurve(OrientScaledCurve(curve, orientation, scale, stampX, stampY));
    }
    target->DeleteAllTallies();
    for (int i = 0; i < source->GetTallyCount(); i++)
        target->AddTally(source->GetTally(i), FALSE);
    source->GetAnnotations().CopyTo(target->GetAnnotations());
}

CCurve OrientScaledCurve(const CCurve& curve, int orientation, int scale, double x, double y)
{
    CCurve placed;
    placed.SetColour(curve.GetColour());
    CCurvePoint point;
    for (int k = 0; k < curve.GetPointCount(); k++) {
        curve.GetPoint(point, k);
        point.point = OrientScaledPoint(point.point, orientation, scale, x, y);
        placed.AddPoint(point);
    }
    return placed;
}
