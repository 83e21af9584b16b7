/*
 * Places a text in a band along one edge of the frame and stores it in chunks. The four getters
 * compute the rectangle: across the edge from row and band height, along it from the stored
 * rectangle. Save writes one chunk form, while Load accepts three.
 */
#include "lines/outside_text_annotation.h"

#include "foundation/streams.h"
#include "lines/annotation_set.h"

namespace {
constexpr int kChunkOldText = 1265;
constexpr int kChunkOldTextRow = 1266;
constexpr int kChunkText = 1267;
constexpr int kOutsideTextChunkBase = 1268;
} // namespace

// Band arithmetic in doubles: rows and band heights come from files and
// must not overflow an int.
double COutsideTextAnnotation::GetLeft() const
{
    // With band height 2 and row 1, a left text spans frame left - 2 to frame left, and each
    // further row moves it out by 2. Row 0 lies just inside the edge.
    double band = (double)m_row * m_bandHeight;
    switch (GetPosition()) {
    case OUTSIDE_TEXT_LEFT: return CAnnotationSet::GetFrameLeft() - band;
    case OUTSIDE_TEXT_RIGHT: return CAnnotationSet::GetFrameRight() + band - m_bandHeight;
    default: return m_x1;
    }
}

double COutsideTextAnnotation::GetRight() const
{
    double band = (double)m_row * m_bandHeight;
    switch (GetPosition()) {
    case OUTSIDE_TEXT_LEFT: return CAnnotationSet::GetFrameLeft() + m_bandHeight - band;
    case OUTSIDE_TEXT_RIGHT: return CAnnotationSet::GetFrameRight() + band;
    default: return m_x2;
    }
}

double COutsideTextAnnotation::GetTop() const
{
    double band = (double)m_row * m_bandHeight;
    switch (GetPosition()) {
    case OUTSIDE_TEXT_LEFT:
    case OUTSIDE_TEXT_RIGHT: return m_y1;
    case OUTSIDE_TEXT_BELOW: return CAnnotationSet::GetFrameBottom() + band - m_bandHeight;
    // Above is the default here and in GetBottom, so an unknown position from a file is laid out
    // as above, matching the defaults of GetLeft and GetRight.
    default: return CAnnotationSet::GetFrameTop() - band;
    }
}

double COutsideTextAnnotation::GetBottom() const
{
    double band = (double)m_row * m_bandHeight;
    switch (GetPosition()) {
    case OUTSIDE_TEXT_LEFT:
    case OUTSIDE_TEXT_RIGHT: return m_y2;
    case OUTSIDE_TEXT_BELOW: return CAnnotationSet::GetFrameBottom() + band;
    default: return CAnnotationSet::GetFrameTop() + m_bandHeight - band;
    }
}

BOOL COutsideTextAnnotation::Save(CStream* stream) const
{
    // The order of the fields must match the reads in Load.
    return SaveKind(stream, kOutsideTextChunkBase, [&] {
        CChunkWriter chunk(stream, kChunkText);
        WriteString(stream, m_text);
        WriteRect(stream);
        WriteInt(stream, m_position);
        WriteInt(stream, m_row);
        WriteInt(stream, m_bandHeight);
    });
}

BOOL COutsideTextAnnotation::Load(CStream* stream)
{
    // The oldest chunk holds no position, so a value left from before must not survive the load.
    m_position = OUTSIDE_TEXT_NOT_SET;
    return LoadKind(stream, kOutsideTextChunkBase, [&](int tag, CStream* chunk) {
        if (tag != kChunkOldText && tag != kChunkOldTextRow && tag != kChunkText)
            return;
        if (!ReadString(chunk, m_text))
            return;
        ReadRect(chunk);
        // Old text chunks end after the rectangle, row chunks add position and row, and only the
        // current form adds the band height. The chain stops at the first failed read.
        if (tag != kChunkOldText && ReadIntField(chunk, m_position) && ReadIntField(chunk, m_row) && tag == kChunkText)
            ReadIntField(chunk, m_bandHeight);
    });
}
