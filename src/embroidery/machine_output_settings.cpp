/*
 * Carries the machine output settings between the program settings, which supply the defaults, and
 * the chunks stored with a document. Values in a chunk have no names, so Write and Read must list
 * them in the same order.
 */
#include "embroidery/machine_output_settings.h"

#include "foundation/import_settings.h"
#include "foundation/program_settings.h"
#include "foundation/streams.h"

// The settings' accessors share their names with the getters here.
CMachineOutputSettings::CMachineOutputSettings()
    : m_backstitchSize(::GetBackstitchSize()), m_crossTimes(PositiveMod3(::GetCrossTimes())),
      m_singleTimes(PositiveMod3(::GetSingleBackstitchTimes())),
      m_doubleTimes(PositiveMod3(::GetDoubleBackstitchTimes())), m_knotSize(::GetFrenchKnotSize())
{
}

// The section counts and the join marking are left out: they stay with the document, and new
// objects start at 1, 1 and on. The file name is stored here, although the constructor does not
// load it.
void CMachineOutputSettings::SaveToSettings() const
{
    SetMachineOutputFileName(m_fileName.GetString());
    ::SetBackstitchSize(m_backstitchSize);
    ::SetCrossTimes(m_crossTimes);
    ::SetSingleBackstitchTimes(m_singleTimes);
    ::SetDoubleBackstitchTimes(m_doubleTimes);
    ::SetFrenchKnotSize(m_knotSize);
}

void CMachineOutputSettings::Write(CStream* stream) const
{
    {
        // Each chunk has a block of its own, so that its writer is destroyed before the next chunk
        // begins.
        CChunkWriter chunk(stream, MACHINE_TAG_SETTINGS);
        WriteString(stream, m_fileName);
        WriteInt(stream, m_backstitchSize);
        WriteInt(stream, m_crossTimes);
        WriteInt(stream, m_singleTimes);
        WriteInt(stream, m_doubleTimes);
    }
    {
        CChunkWriter chunk(stream, MACHINE_TAG_SECTIONS);
        WriteInt(stream, m_across);
        WriteInt(stream, m_down);
        WriteInt(stream, m_markJoins);
    }
    {
        CChunkWriter chunk(stream, MACHINE_TAG_KNOT_SIZE);
        WriteInt(stream, m_knotSize);
    }
    WriteEndOfChunks(stream);
}

void CMachineOutputSettings::Read(CStream* stream)
{
    // A field whose chunk is absent keeps the value it had before the call.
    ForEachChunk(stream, [&](int tag, CStream* chunk) {
        switch (tag) {
        case MACHINE_TAG_SETTINGS:
            ReadString(chunk, m_fileName);
            ReadInt(chunk, &m_backstitchSize);
            ReadInt(chunk, &m_crossTimes);
            ReadInt(chunk, &m_singleTimes);
            ReadInt(chunk, &m_doubleTimes);
            break;
        case MACHINE_TAG_SECTIONS:
            ReadInt(chunk, &m_across);
            ReadInt(chunk, &m_down);
            ReadInt(chunk, &m_markJoins);
            break;
        case MACHINE_TAG_KNOT_SIZE: ReadInt(chunk, &m_knotSize); break;
        // A tag not listed above changes no field.
        default: break;
        }
    });
}
