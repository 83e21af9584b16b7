/*
 * Builds a 256-entry colour map, entry 0 for the piece's background and entries 1 to 255 for the
 * current thread, and has RemapColours apply it to the caller's own pattern.
 */
#include "motifs/knitting_pattern_colours.h"

#include "chart/design.h"
#include "document/active_document.h"
#include "document/design_types.h"
#include "document/tavel_doc.h"
#include "palette/palette_bar_colours.h"

BOOL KnitSingleColourPattern(CDesign* pattern)
{
    CTavelDoc* document = GetActiveDocument();
    if (!pattern || !document || document->GetDesignType() != DESIGN_KNITTING || !pattern->IsSingleColour())
        return FALSE;
    int table[256];
    table[0] = document->GetPieceBackgroundColour();
    for (int c = 1; c < 256; c++)
        table[c] = GetCurrentThreadColour();
    pattern->RemapColours(table);
    return TRUE;
}
