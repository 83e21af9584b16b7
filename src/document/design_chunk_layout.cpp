#include "document/design_chunk_layout.h"

#include "document/tavel_doc.h"
#include "foundation/chunk_layout.h"
#include "printsettings/print_options.h"
#include "printsettings/print_settings.h"
#include "threadusage/thread_organiser_settings.h"

namespace {

// The list each checked tag's reader walks over its whole body.
ChunkListCheck DesignChunkList(int tag)
{
    switch (tag) {
    case DOC_TAG_ORGANISER: return OrganiserListSound;
    case DOC_TAG_PRINT_SETTINGS: return PrintSettingsListSound;
    case DOC_TAG_PRINT_OPTIONS: return PrintOptionsListSound;
    // The hidden charts' names, the chart order, the layer state and the
    // print font's definition: lists of fields.
    case DOC_TAG_CHART_NAMES:
    case DOC_TAG_CHART_ORDER:
    case DOC_TAG_LAYER_STATE:
    case DOC_TAG_PRINT_FONT: return FlatChunkListSound;
    default: return nullptr;
    }
}

} // namespace

bool DesignChunkLayoutChecked(int tag)
{
    return DesignChunkList(tag) != nullptr;
}

bool DesignChunkLayoutSound(int tag, const BYTE* body, size_t length)
{
    const ChunkListCheck list = DesignChunkList(tag);
    return !list || WholeChunkListSound(body, length, list);
}
