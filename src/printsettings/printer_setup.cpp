/*
 * Stores the paper setup as one tagged chunk of five integers, and swaps the print layers into the
 * active document for the lifetime of a scope object.
 */
#include "printsettings/printer_setup.h"

#include "document/active_document.h"
#include "document/tavel_doc.h"
#include "foundation/streams.h"

#include <initializer_list>

namespace {

constexpr int kPrinterSetupTag = 384;

} // namespace

BOOL CPrinterSetup::Save(CStream* stream) const
{
    {
        // The inner block ends the chunk writer before the end marker is written. The values carry
        // no names, so Load must read them in this same order.
        CChunkWriter chunk(stream, kPrinterSetupTag);
        for (int value : {orientation, paperSize, paperLength, paperWidth, scale})
            WriteInt(stream, value);
    }
    WriteEndOfChunks(stream);
    return TRUE;
}

BOOL CPrinterSetup::Load(CStream* stream)
{
    ForEachChunk(stream, [&](int tag, CStream* body) {
        if (tag == kPrinterSetupTag)
            for (int* value : {&orientation, &paperSize, &paperLength, &paperWidth, &scale}) {
                int read = 0;
                // A value that cannot be read keeps what it had.
                if (ReadInt(body, &read))
                    *value = read;
            }
    });
    return TRUE;
}

CPrintLayerScope::CPrintLayerScope()
{
    CTavelDoc* document = GetActiveDocument();
    // Leaves m_document null, which tells the destructor to restore nothing.
    if (!document || document->IsLace())
        return;
    m_document = document;
    CLayerState::CopyFrom(document->GetLayerState());
    document->GetLayerState().CopyFrom(*document->GetPrintOptions().GetPrintLayerState());
    document->ApplyLayerState();
}

CPrintLayerScope::~CPrintLayerScope()
{
    if (!m_document)
        return;
    // Must come first, as the next line overwrites the print layers with the kept state.
    m_document->GetPrintOptions().GetPrintLayerState()->CopyFrom(m_document->GetLayerState());
    m_document->GetLayerState().CopyFrom(*this);
    m_document->ApplyLayerState();
}
