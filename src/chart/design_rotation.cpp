// Turning a design by any angle: the whole design resampled into a new one
// (RotateScaled), or only its lines and tallies for tool feedback
// (RotateLines).
#include "chart/design.h"

#include "foundation/points.h"
#include "lines/line_segment.h"
#include "stitches/placed_stitch.h"
#include "stitches/stitch_definition.h"

#include <algorithm>
#include <cmath>

namespace {

// Truncation toward zero, widened so that the offsets added to it never
// overflow; a value beyond the int range lands far outside any grid.
long long Trunc(double v)
{
    return TruncToInt(v);
}

// Turning by the angle and scaling, in screen axes (y downward).
struct Turn {
    double cosA;
    double sinA;
    double scale;

    CDoublePoint Forward(double x, double y) const
    {
        return CDoublePoint(scale * (x * cosA - y * sinA), scale * (x * sinA + y * cosA));
    }
    CDoublePoint Back(double x, double y) const
    {
        return CDoublePoint((x * cosA + y * sinA) / scale, (-x * sinA + y * cosA) / scale);
    }
};

// The design to turn, copied whole: grid, lines, stitches, objects,
// tallies, curves, annotations and colours.
CDesign* CopyOfDesign(CDesign& source)
{
    CDesign* copy = new CDesign;
    source.CopyTo(copy);
    copy->CopyColoursFrom(source);
    return copy;
}

// The colour of the source quarter that holds half cell (hc, hr) counted
// from the bottom-left corner (hr grows upward); 0 outside the design.
int QuarterAt(CDesign& source, long long hc, long long hr)
{
    const int w = source.GetWidth();
    const int h = source.GetHeight();
    if (hc < 0 || hc >= 2LL * w || hr < 0 || hr >= 2LL * h)
        return 0;
    const CCell cell = *source.GetCellAt((int)(hc / 2), (int)(h - hr / 2 - 1));
    const bool right = (hc & 1) != 0;
    const bool top = (hr & 1) != 0;
    if (top)
        return right ? cell.GetTopRight() : cell.GetTopLeft();
    return right ? cell.GetBottomRight() : cell.GetBottomLeft();
}

// Rounds a half-cell coordinate to the nearest, a fraction of 0.499 or more
// rounding up. Floor rather than truncation, so that points left of or above
// the new grid round the same way as the rest.
short NearestHalf(double v)
{
    return (short)TruncToInt(std::floor(v + 0.501));
}

} // namespace

CDesign* CDesign::RotateScaled(double scale, double angle, int* originX, int* originY)
{
    *originX = 0;
    *originY = 0;
    if (!(scale > 0.0) || !std::isfinite(scale) || !std::isfinite(angle))
        return nullptr;
    const Turn turn{std::cos(angle), std::sin(angle), scale};
    const int w = GetWidth();
    const int h = GetHeight();

    // Bounds of the turned design; the bottom-left corner is the origin.
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    const CDoublePoint corners[3] = {turn.Forward(w, 0), turn.Forward(w, -h), turn.Forward(0, -h)};
    for (const CDoublePoint& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const long long x0 = Trunc(minX - 0.99);
    const long long y0 = Trunc(minY - 0.99);
    const long long newWidth = Trunc(maxX + 0.99) - x0 + 1;
    const long long newHeight = Trunc(maxY + 0.99) - y0 + 1;
    // A turned size a chart cannot hold would overrun the grid written below.
    if (newWidth > CHART_MAX_SIDE || newHeight > CHART_MAX_SIDE || !IsValidChartSize((int)newWidth, (int)newHeight))
        return nullptr;
    *originX = (int)x0;
    *originY = (int)y0;

    CDesign* result = CopyOfDesign(*this);
    if (!result->AllocateGrid((int)newWidth, (int)newHeight)) {
        delete result;
        return nullptr;
    }

    // The source cell whose area holds the point, or FALSE outside.
    auto sourceCell = [&](int i, int j, int* sc, int* sr) {
        const CDoublePoint uv = turn.Back(x0 + i + 0.5, y0 + j + 0.5);
        const long long column = Trunc(uv.x + 1.001) - 1;
        const long long rowUp = -(Trunc(uv.y - 1.001) + 1);
        if (column < 0 || column >= w || rowUp < 0 || rowUp >= h)
            return FALSE;
        *sc = (int)column;
        *sr = (int)(h - 1 - rowUp);
        return TRUE;
    };

    // Cells: a full source cell is copied whole; any other cell has each of
    // its quarters sampled on its own.
    static const int quarterCentres[4][2] = {{1, 1}, {3, 1}, {1, 3}, {3, 3}};
    for (int i = 0; i < newWidth; i++) {
        for (int j = 0; j < newHeight; j++) {
            int sc = 0, sr = 0;
            if (!sourceCell(i, j, &sc, &sr))
                continue;
            CCell cell = *GetCellAt(sc, sr);
            if (!cell.IsUniform()) {
                int colour[4] = {0, 0, 0, 0};
                for (int q = 0; q < 4; q++) {
                    const double l = quarterCentres[q][0] + 4.0 * (double)(x0 + i);
                    const double m = quarterCentres[q][1] + 4.0 * (double)(y0 + j);
                    const CDoublePoint pq = turn.Back(l, m) / 2.0;
                    colour[q] = QuarterAt(*this, Trunc(pq.x + 1.001) - 1, -(Trunc(pq.y - 1.001) + 1));
                }
                cell = CCell(colour[0], colour[1], colour[2], colour[3]);
            }
            if (cell.IsNotAll(0))
                result->SetCellAt(i, j, cell);
        }
    }

    // Stitch records follow the cell centres unchanged.
    for (int i = 0; i < newWidth; i++) {
        for (int j = 0; j < newHeight; j++) {
            int sc = 0, sr = 0;
            if (!sourceCell(i, j, &sc, &sr))
                continue;
            if (const CStitchCell* record = GetStitchCellAt(sc, sr))
                result->SetStitchCellAt(i, j, *record);
        }
    }

    // Lines land on half-cell positions.
    result->DeleteLines(FALSE);
    auto turnHalf = [&](const CShortPoint& p) {
        const CDoublePoint t = turn.Forward(p.x, p.y - 2.0 * h);
        return CShortPoint(NearestHalf(t.x - 2.0 * (double)x0), NearestHalf(t.y - 2.0 * (double)y0));
    };
    // The lines of hidden and fixed layers are turned and scaled alike, or
    // they would be stamped where they stood in the unturned copy.
    result->DeleteParkedLines();
    CLineSegment line;
    for (const bool parked : {false, true}) {
        const int count = parked ? GetParkedLineCount() : GetLineCount();
        for (int k = 0; k < count; k++) {
            if (parked)
                GetParkedLine(&line, k);
            else
                GetLine(&line, k);
            line.SetStartHalf(turnHalf(line.GetStartHalf()));
            line.SetEndHalf(turnHalf(line.GetEndHalf()));
            if (parked)
                result->AddParkedLine(line);
            else
                result->AddLine(line);
        }
    }

    // Specialty stitches keep their fractional geometry.
    const CDoublePoint shift((double)x0, (double)y0);
    auto turnCells = [&](const CDoublePoint& p) { return turn.Forward(p.x, p.y - h) - shift; };
    result->DeleteAllSpecialtyStitches();
    for (int k = 0; k < GetSpecialtyStitchCount(); k++) {
        const CPlacedStitch* source = GetSpecialtyStitch(k);
        if (!source)
            continue;
        CPlacedStitch stitch(*source);
        if (CStitchDefinition* definition = stitch.GetDefinition()) {
            definition->Translate(stitch.GetX(), stitch.GetY());
            stitch.SetX(0);
            stitch.SetY(0);
            CLineSegment segment;
            for (int s = 0; s < definition->GetSegmentCount(); s++) {
                definition->GetSegment(&segment, s);
                segment.SetStart(turnCells(segment.GetStart()));
                segment.SetEnd(turnCells(segment.GetEnd()));
                definition->SetSegment(s, segment);
            }
            stitch.Normalise();
        }
        result->AppendSpecialtyStitch(stitch, FALSE);
    }

    // Line objects move to the nearest cell.
    result->DeleteAllLineObjects();
    CLineObject object;
    for (int k = 0; k < GetLineObjectCount(); k++) {
        GetLineObject(&object, k);
        const CDoublePoint p = turnCells(CDoublePoint(object.GetX(), object.GetY()));
        object.SetX(RoundHalfUp(p.x));
        object.SetY(RoundHalfUp(p.y));
        result->AddLineObject(object);
    }
    return result;
}

CDesign* CDesign::CreateTurnedCopy(double scale, double angle, int* dx, int* dy)
{
    // The turn pivots on the bottom-left corner, which lies a design's
    // height below the top-left one.
    CDesign* turned = RotateScaled(scale, angle, dx, dy);
    if (turned)
        *dy += GetHeight();
    return turned;
}

CDesign* CDesign::RotateLines(double angle)
{
    CDesign* result = CopyOfDesign(*this);
    const double cosA = std::cos(angle);
    const double sinA = std::sin(angle);
    auto turnBack = [&](const CDoublePoint& p) {
        return CDoublePoint(p.x * cosA + p.y * sinA, -p.x * sinA + p.y * cosA);
    };
    CLineSegment line;
    for (int k = 0; k < result->GetLineCount(); k++) {
        result->GetLine(&line, k);
        line.SetStart(turnBack(line.GetStart()));
        line.SetEnd(turnBack(line.GetEnd()));
        result->SetLine(k, line);
    }
    for (CRotatedRectItem& tally : result->m_tallies)
        tally.Rotate(angle);
    return result;
}
