/*
 * Keeps the symmetry options and two centres, and moves them to and from a chunk stream. Reading
 * starts from the present values, so a caller that wants defaults for absent data clears first.
 */
#include "tools/auto_repeat_settings.h"

#include "foundation/streams.h"

void CAutoRepeatSettings::Clear()
{
    m_rotate = 0;
    m_reflectAcross = 0;
    m_reflectDown = 0;
    m_centreX = 0;
    m_centreY = 0;
    m_beadCentreX = 0.0;
    m_beadCentreY = 0.0;
}

void CAutoRepeatSettings::ShiftCentre(int dx, int dy)
{
    // Cells count double in half cells: a dx of 3 adds 6, which keeps the centre's parity. The
    // unsigned sum wraps where a signed one would be undefined.
    m_centreX = (int)((unsigned)m_centreX + 2u * (unsigned)dx);
    m_centreY = (int)((unsigned)m_centreY + 2u * (unsigned)dy);
}

BOOL CAutoRepeatSettings::Write(CStream* stream) const
{
    {
        // Read takes the five values back by position, so this order must match its array.
        CChunkWriter chunk(stream, AUTO_REPEAT_TAG_FLAGS);
        WriteInt(stream, m_reflectAcross);
        WriteInt(stream, m_reflectDown);
        WriteInt(stream, m_rotate);
        WriteInt(stream, m_centreX);
        WriteInt(stream, m_centreY);
    }
    {
        CChunkWriter chunk(stream, AUTO_REPEAT_TAG_BEAD_CENTRE);
        WriteDouble(stream, m_beadCentreX);
        WriteDouble(stream, m_beadCentreY);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CAutoRepeatSettings::Read(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        if (tag == AUTO_REPEAT_TAG_FLAGS) {
            // A short body keeps the fields it does not reach.
            int values[5] = {m_reflectAcross, m_reflectDown, m_rotate, m_centreX, m_centreY};
            for (int& v : values)
                if (!ReadInt(chunk, &v))
                    break;
            m_reflectAcross = values[0];
            m_reflectDown = values[1];
            m_rotate = values[2];
            m_centreX = values[3];
            m_centreY = values[4];
        } else if (tag == AUTO_REPEAT_TAG_BEAD_CENTRE) {
            double x = m_beadCentreX, y = m_beadCentreY;
            // Both coordinates are taken or neither, so a short body cannot mix an old and a new
            // one.
            if (ReadDouble(chunk, &x) && ReadDouble(chunk, &y)) {
                m_beadCentreX = x;
                m_beadCentreY = y;
            }
        }
    });
    return TRUE;
}
