/*
 * Keeps the repeat grid of a pattern: resets it, compares it, takes it from clicks in a view and
 * carries it to and from a stream. Clicked pixels become cell coordinates through the active view.
 * Save writes a grid chunk and an orientation chunk, and Load reads the same fields in the same
 * order, then brings the grid's points and spacings into range before fills can use them.
 */
#include "motifs/repeat_settings.h"

#include "chart/chart.h"
#include "foundation/streams.h"
#include "view/tavel_view.h"

#include <algorithm>
#include <cmath>

namespace {

// The lattice points are cells clicked in a view, within a few screens of
// a chart; spacings and zig-zag offsets are a tile's side at most. A
// damaged file's values beyond these (or not numbers) would overflow the
// tile arithmetic of fills and samples, so they are brought within them.
constexpr double kMostRepeatCoordinate = 4.0 * CHART_MAX_SIDE;

// NaN and infinities become 0 instead of going through the clamp, because NaN fails both
// comparisons in std::clamp and would come out unchanged.
void KeepRepeatPointNear(CDoublePoint* point)
{
    for (double* v : {&point->x, &point->y})
        *v = std::isfinite(*v) ? std::clamp(*v, -kMostRepeatCoordinate, kMostRepeatCoordinate) : 0.0;
}

} // namespace

void CRepeatSettings::Reset()
{
    origin = acrossPoint = downPoint = CDoublePoint(0, 0);
    usePattern = acrossSpacing = downSpacing = zigZagDown = zigZagRight = style = 0;
    scale = 1.0;
    rotation = flip = 0;
}

// The doubles are compared exactly, so a scale that differs in its last bit makes two settings
// unequal.
bool CRepeatSettings::operator==(const CRepeatSettings& o) const
{
    return usePattern == o.usePattern && origin == o.origin && acrossPoint == o.acrossPoint &&
           downPoint == o.downPoint && acrossSpacing == o.acrossSpacing && downSpacing == o.downSpacing &&
           zigZagDown == o.zigZagDown && zigZagRight == o.zigZagRight && style == o.style && scale == o.scale &&
           rotation == o.rotation && flip == o.flip;
}

void CRepeatSettings::SetOriginFromPixel(int px, int py)
{
    if (CTavelView* view = GetActiveView())
        origin = CDoublePoint(view->PixelToCellX(px), view->PixelToCellY(py));
}

void CRepeatSettings::SetManualGridFromPixels(int x1, int y1, int x2, int y2, int x3, int y3)
{
    // Without an active view nothing is written, so the old points and the old style stay
    // together.
    CTavelView* view = GetActiveView();
    if (!view)
        return;
    origin = CDoublePoint(view->PixelToCellX(x1), view->PixelToCellY(y1));
    acrossPoint = CDoublePoint(view->PixelToCellX(x2), view->PixelToCellY(y2));
    downPoint = CDoublePoint(view->PixelToCellX(x3), view->PixelToCellY(y3));
    style = REPEAT_MANUAL_GRID;
}

BOOL CRepeatSettings::Save(CStream* stream) const
{
    {
        // The braces end this writer's life before the next chunk is started, so the two chunks
        // lie side by side and not one inside the other.
        CChunkWriter chunk(stream, REPEAT_TAG_GRID);
        WriteDoublePoint(stream, origin);
        WriteDoublePoint(stream, acrossPoint);
        WriteDoublePoint(stream, downPoint);
        // The order of this list is the file format; Load's list of pointers has to name the same
        // fields in the same order.
        for (int value : {usePattern, acrossSpacing, downSpacing, zigZagDown, zigZagRight, style})
            WriteInt(stream, value);
        WriteDouble(stream, scale);
    }
    {
        CChunkWriter chunk(stream, REPEAT_TAG_ORIENTATION);
        WriteInt(stream, rotation);
        WriteInt(stream, flip);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CRepeatSettings::Load(CStream* stream)
{
    // The older grid chunk carries no scale, so without this line an object loaded a second time
    // would keep its previous scale.
    scale = 1.0;
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == REPEAT_TAG_GRID || tag == REPEAT_TAG_OLD_GRID) {
            ReadDoublePoint(body, &origin);
            ReadDoublePoint(body, &acrossPoint);
            ReadDoublePoint(body, &downPoint);
            for (int* value : {&usePattern, &acrossSpacing, &downSpacing, &zigZagDown, &zigZagRight, &style})
                ReadInt(body, value);
            if (tag == REPEAT_TAG_GRID)
                ReadDouble(body, &scale);
            for (CDoublePoint* point : {&origin, &acrossPoint, &downPoint})
                KeepRepeatPointNear(point);
            // Negative spacings are legal and draw the tiles closer together than their size, so
            // the range is symmetrical about 0.
            for (int* value : {&acrossSpacing, &downSpacing, &zigZagDown, &zigZagRight})
                *value = std::clamp(*value, -CHART_MAX_SIDE, CHART_MAX_SIDE);
        } else if (tag == REPEAT_TAG_ORIENTATION) {
            ReadInt(body, &rotation);
            ReadInt(body, &flip);
        }
    });
    return TRUE;
}
