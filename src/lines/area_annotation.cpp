/*
 * Keeps a background colour as three separate components, paints it over the annotation's cell
 * rectangle and stores it in a stream. Draw packs the components through GetColour on each call,
 * while Save and Load leave the common part of the format to SaveKind and LoadKind and add one
 * colour chunk of their own.
 */
#include "lines/area_annotation.h"

#include "foundation/streams.h"
#include "printing/output_device.h"

namespace {
constexpr int kChunkColour = 1539;
constexpr int kAreaChunkBase = 1540;
} // namespace

COLORREF CAreaAnnotation::GetColour() const
{
    // Each component is cut to its low byte before shifting, so an oversized one cannot spill into
    // its neighbour: a red of 300 from SetRGB, which stores values as given, packs as 44.
    return (COLORREF)(((unsigned)m_red & 0xFF) | (((unsigned)m_green & 0xFF) << 8) | (((unsigned)m_blue & 0xFF) << 16));
}

void CAreaAnnotation::SetColour(COLORREF colour)
{
    m_red = (int)(colour & 0xFF);
    m_green = (int)((colour >> 8) & 0xFF);
    m_blue = (int)((colour >> 16) & 0xFF);
}

void CAreaAnnotation::SetRGB(int red, int green, int blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
}

// The fill leaves the cell line at the left and top edge free.
void CAreaAnnotation::Draw(COutputDevice* device, int cellWidth, int cellHeight, int originColumn, int originRow) const
{
    RECT rect;
    rect.left = AnnotationPixel(m_x1, originColumn, cellWidth) + 1;
    rect.top = AnnotationPixel(m_y1, originRow, cellHeight) + 1;
    rect.right = AnnotationPixel(m_x2, originColumn, cellWidth);
    rect.bottom = AnnotationPixel(m_y2, originRow, cellHeight);
    device->FillSolidRect(&rect, GetColour());
}

BOOL CAreaAnnotation::Save(CStream* stream) const
{
    return SaveKind(stream, kAreaChunkBase, [&] {
        CChunkWriter chunk(stream, kChunkColour);
        WriteInt(stream, m_red);
        WriteInt(stream, m_green);
        WriteInt(stream, m_blue);
    });
}

BOOL CAreaAnnotation::Load(CStream* stream)
{
    return LoadKind(stream, kAreaChunkBase, [&](int tag, CStream* chunk) {
        if (tag == kChunkColour)
            ReadIntField(chunk, m_red) && ReadIntField(chunk, m_green) && ReadIntField(chunk, m_blue);
    });
}
