/*
 * Draws an arrow as a shaft with up to two open heads and stores its end points and head flags.
 * Draw works in pixels on the given device and scales pen and heads with the cell width; Save and
 * Load keep the ends and flags together in a single chunk within the format of SaveKind and
 * LoadKind.
 */
#include "lines/arrow_annotation.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/points.h"
#include "foundation/streams.h"
#include "platform/gdi/gdi_objects.h"
#include "printing/output_device.h"

#include <cmath>
#include <initializer_list>

namespace {
// Arrows are drawn in the printout font's colour of the active document,
// black without one.
COLORREF FontColour()
{
    CTavelDoc* document = GetActiveDocument();
    return document ? document->GetPrintFontColour() : 0;
}

// Radians from the arrow's direction: about 45 degrees at the start and 135 at the end, so both
// heads open towards the middle of the shaft.
constexpr double kStartHeadAngle = 0.785398163375;
constexpr double kEndHeadAngle = 2.356194490125;

constexpr int kChunkArrow = 1273;
constexpr int kArrowChunkBase = 1274;
} // namespace

void CArrowAnnotation::Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const
{
    const int sx = AnnotationPixel(m_x1, originColumn, cellWidth);
    const int sy = AnnotationPixel(m_y1, originRow, cellHeight);
    const int ex = AnnotationPixel(m_x2, originColumn, cellWidth);
    const int ey = AnnotationPixel(m_y2, originRow, cellHeight);
    CPen pen(PS_SOLID, (cellWidth + 18) / 10, FontColour());
    CPen* previous = device->SelectPen(&pen);
    device->MoveTo(sx, sy);
    device->LineTo(ex, ey);
    // With both ends on one pixel there is no direction to turn the heads by, so only the shaft is
    // drawn.
    if (sx != ex || sy != ey) {
        const double theta = std::atan2((double)ey - sy, (double)ex - sx);
        // Heads of 1.5 cells, or an eighth of a shorter arrow.
        double length = 1.5 * cellWidth;
        // With 16-pixel cells a head is 24 pixels long; an 80-pixel arrow cuts that to 10.
        const double eighth = std::hypot((double)ex - sx, (double)ey - sy) / 8;
        if (eighth < length)
            length = eighth;
        auto head = [&](int x, int y, double angle) {
            for (double a : {angle, -angle}) {
                device->MoveTo(x, y);
                device->LineTo(x + TruncToInt(std::cos(theta + a) * length), y + TruncToInt(std::sin(theta + a) * length));
            }
        };
        if (HasStartHead())
            head(sx, sy, kStartHeadAngle);
        if (HasEndHead())
            head(ex, ey, kEndHeadAngle);
    }
    // The local pen must leave the device before it is destroyed at the end of this method.
    device->SelectPen(previous);
}

BOOL CArrowAnnotation::Save(CStream* stream) const
{
    return SaveKind(stream, kArrowChunkBase, [&] {
        CChunkWriter chunk(stream, kChunkArrow);
        WriteRect(stream);
        WriteInt(stream, m_heads);
    });
}

BOOL CArrowAnnotation::Load(CStream* stream)
{
    return LoadKind(stream, kArrowChunkBase, [&](int tag, CStream* chunk) {
        if (tag == kChunkArrow) {
            ReadRect(chunk);
            ReadIntField(chunk, m_heads);
        }
    });
}
