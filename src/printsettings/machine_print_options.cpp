/*
 * Turns the worksheet options into three tagged chunks closed by an end mark, and reads them back
 * by walking the chunks a stream holds. The values carry no names: their order inside a chunk is
 * the format, so the lists in Save and Load must stay in step. Load goes by the tag alone, so a
 * chunk that is absent, unknown or in another place does not affect the others.
 */
#include "printsettings/machine_print_options.h"

#include "foundation/streams.h"

#include <initializer_list>

namespace {

constexpr int kMachineSectionsTag = 1829;
constexpr int kMachineFactsTag = 1830;
constexpr int kMachineTrueColoursTag = 1831;

} // namespace

BOOL CMachinePrintOptions::Save(CStream* stream) const
{
    {
        // The block ends this writer's life before the next chunk is started, and the last one's
        // before the end mark is written.
        CChunkWriter chunk(stream, kMachineSectionsTag);
        WriteInt(stream, m_changesOnSeparatePage);
        WriteInt(stream, m_printColourChanges);
        WriteInt(stream, m_printDesign);
        WriteDouble(stream, m_spare);
    }
    {
        CChunkWriter chunk(stream, kMachineFactsTag);
        for (int value : {m_designSize, m_infoOnSeparatePage, m_printInformation, m_showDate, m_showMachineFileName,
                          m_showJumps, m_showColourList, m_showColourChangeCount, m_showColourCount, m_showJumpCount,
                          m_showLayerStitchCounts, m_showThreadUsage, m_showTotalStitchCount, m_stitchStyle})
            WriteInt(stream, value);
    }
    {
        CChunkWriter chunk(stream, kMachineTrueColoursTag);
        WriteInt(stream, m_showTrueColours);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CMachinePrintOptions::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        // A short chunk sets the fields it holds and leaves the rest.
        auto field = [body](int* value) {
            int read = 0;
            if (ReadInt(body, &read))
                *value = read;
        };
        switch (tag) {
        case kMachineSectionsTag: {
            field(&m_changesOnSeparatePage);
            field(&m_printColourChanges);
            field(&m_printDesign);
            double spare = 0;
            if (ReadDouble(body, &spare))
                m_spare = spare;
            break;
        }
        case kMachineFactsTag:
            // With 13 integers in this chunk the first 13 fields are set and m_stitchStyle, the
            // 14th, keeps its value.
            for (int* value : {&m_designSize, &m_infoOnSeparatePage, &m_printInformation, &m_showDate,
                               &m_showMachineFileName, &m_showJumps, &m_showColourList, &m_showColourChangeCount,
                               &m_showColourCount, &m_showJumpCount, &m_showLayerStitchCounts, &m_showThreadUsage,
                               &m_showTotalStitchCount, &m_stitchStyle})
                field(value);
            break;
        case kMachineTrueColoursTag: field(&m_showTrueColours); break;
        default: break;
        }
    });
    // TRUE also when no known chunk was found; the options are then as before the call.
    return TRUE;
}
