/*
 * Keeps the layers' visible, faint, fixed and own-colour flags as 32-bit masks beside a colour
 * table, and carries them to and from a stream of tagged chunks. Single-layer mode is laid over
 * the masks on reading: the visibility, faintness and display queries then answer from the current
 * layer alone, while the setters go on changing the masks, so leaving the mode brings the stored
 * state back. The fixed and own-colour flags ignore that mode.
 */
#include "chart/layer_state.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

CLayerState::CLayerState()
    : m_visibleMask(0xffffffffu), m_faintMask(0), m_fixedMask(0), m_ownColoursMask(0xffffffffu),
      m_layerColour{}, m_currentLayer(0), m_singleLayer(0)
{
}

void CLayerState::CopyFrom(const CLayerState& other)
{
    *this = other;
}

BOOL CLayerState::IsLayerVisible(int layer) const
{
    // The mode overrides the mask: with layer 3 current, layer 3 reads as visible even when its
    // bit is clear.
    if (m_singleLayer)
        return layer == m_currentLayer ? TRUE : FALSE;
    return (m_visibleMask & Bit(layer)) ? TRUE : FALSE;
}

void CLayerState::SetLayerVisible(int layer, BOOL on) { SetBit(m_visibleMask, layer, on); }

BOOL CLayerState::IsLayerFaint(int layer) const
{
    if (m_singleLayer)
        return FALSE;
    return (m_faintMask & Bit(layer)) ? TRUE : FALSE;
}

void CLayerState::SetLayerFaint(int layer, BOOL on) { SetBit(m_faintMask, layer, on); }
BOOL CLayerState::IsLayerFixed(int layer) const { return (m_fixedMask & Bit(layer)) ? TRUE : FALSE; }
void CLayerState::SetLayerFixed(int layer, BOOL on) { SetBit(m_fixedMask, layer, on); }
BOOL CLayerState::IsLayerMarked(int layer) const { return (m_ownColoursMask & Bit(layer)) ? TRUE : FALSE; }
void CLayerState::SetLayerMarked(int layer, BOOL on) { SetBit(m_ownColoursMask, layer, on); }

// Callers pass 0..15; an index outside the table reads 0 and writes
// nothing rather than touching other members.
int CLayerState::GetLayerColour(int index) const
{
    return (index >= 0 && index < 32) ? m_layerColour[index] : 0;
}

void CLayerState::SetLayerColour(int index, int colour)
{
    if (index >= 0 && index < 32)
        m_layerColour[index] = colour;
}

int CLayerState::GetLayerDisplay(int layer) const
{
    if (m_singleLayer)
        return layer == m_currentLayer ? DISPLAY_NORMAL : DISPLAY_HIDDEN;
    // Hidden wins over faint: a layer whose visible bit is clear reads as hidden even if its faint
    // bit is set.
    if (!(m_visibleMask & Bit(layer)))
        return DISPLAY_HIDDEN;
    return (m_faintMask & Bit(layer)) ? DISPLAY_FAINT : DISPLAY_NORMAL;
}

void CLayerState::SetLayerDisplay(int layer, int state)
{
    switch (state) {
    case DISPLAY_NORMAL:
        SetLayerFaint(layer, FALSE);
        SetLayerVisible(layer, TRUE);
        break;
    case DISPLAY_FAINT:
        SetLayerFaint(layer, TRUE);
        SetLayerVisible(layer, TRUE);
        break;
    // Hiding clears the faint flag too, so a later ShowLayer brings the layer back normal, not
    // faint.
    case DISPLAY_HIDDEN:
        SetLayerFaint(layer, FALSE);
        SetLayerVisible(layer, FALSE);
        break;
    default:
        break;
    }
}

void CLayerState::ShowLayer(int layer, BOOL refresh)
{
    // In single-layer mode every layer but the current one reads as hidden, so a move to another
    // layer takes this branch whatever its visible bit holds.
    if (!IsLayerVisible(layer)) {
        SetLayerVisible(layer, TRUE);
        if (refresh) {
            if (CTavelDoc* document = GetActiveDocument())
                document->ApplyLayerState();
        }
    }
    m_currentLayer = layer;
}

BOOL CLayerState::Save(CStream* stream) const
{
    {
        CChunkWriter chunk(stream, LAYER_STATE_MAIN_TAG);
        WriteDWord(stream, m_visibleMask);
        WriteInt(stream, m_currentLayer);
        WriteInt(stream, m_singleLayer);
    }
    {
        CChunkWriter chunk(stream, LAYER_STATE_FAINT_TAG);
        WriteDWord(stream, m_faintMask);
    }
    {
        // Load reads these values in the same order and stops at the first one missing, so the
        // order here must not change.
        CChunkWriter chunk(stream, LAYER_STATE_FIXED_TAG);
        WriteDWord(stream, m_fixedMask);
        WriteDWord(stream, m_ownColoursMask);
        for (int colour : m_layerColour)
            WriteInt(stream, colour);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CLayerState::Load(CStream* stream)
{
    // Only the faint mask is reset beforehand: without a faint chunk no layer is faint, while
    // values of other absent chunks stay as they were.
    m_faintMask = 0;
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        // Each value is taken only when it arrived whole; a short chunk
        // leaves the rest as it was.
        DWORD mask;
        int value;
        switch (tag) {
        case LAYER_STATE_MAIN_TAG:
            if (ReadDWord(chunk, &mask)) {
                m_visibleMask = mask;
                if (ReadInt(chunk, &value)) {
                    m_currentLayer = value;
                    if (ReadInt(chunk, &value))
                        m_singleLayer = value;
                }
            }
            break;
        case LAYER_STATE_FAINT_TAG:
            if (ReadDWord(chunk, &mask))
                m_faintMask = mask;
            break;
        case LAYER_STATE_FIXED_TAG:
            if (ReadDWord(chunk, &mask)) {
                m_fixedMask = mask;
                if (ReadDWord(chunk, &mask)) {
                    m_ownColoursMask = mask;
                    // A chunk that ends after 16 colours fills entries 0..15 and leaves 16..31
                    // untouched.
                    for (int& colour : m_layerColour) {
                        if (!ReadInt(chunk, &value))
                            break;
                        colour = value;
                    }
                }
            }
            break;
        default:
            break;
        }
    });
    return TRUE;
}
