// The layout of the chunks of a design's own list whose readers walk a
// list of fields (the cell mask, CCellMask::Load; the colour usage,
// CColourUsageFlags::Load; the extents, CDesignExtents::Load; the bead
// settings, CBeadSettings::Load) and of the colour schemes
// (CDesign::ReadSchemes): the design reader and the folder scan,
// which builds nothing, judge them by the same check of their bytes (the
// scan once catalogued a design whose cell mask, extents or bead settings
// held a length running past its list, which the opening reports damaged).
#pragma once

#include "chart/design.h"
#include "foundation/chunk_layout.h"

#include <cstddef>

// Whether the layout of a chunk of this tag is checked here.
inline bool DesignInnerChunkLayoutChecked(int tag)
{
    return tag == DESIGN_TAG_CELL_MASK || tag == DESIGN_TAG_USAGE || tag == DESIGN_TAG_EXTENTS ||
           tag == DESIGN_TAG_BEADS || tag == DESIGN_TAG_SCHEMES;
}

// Whether the colour schemes' body (tag 740) is laid out as the design
// reader walks it (the folder scan catalogued a design whose schemes held a
// length running past an entry's list, which the opening reports damaged):
// the last colour and the count of schemes read whole, each scheme's list
// read to its end marker, every list inside it as its reader walks it, and
// no bytes left after the schemes the count reads. It reads only the bytes
// given.
bool DesignSchemesLayoutSound(const BYTE* body, size_t length);

// Whether a body of that tag is laid out as its reader walks it: a list to
// its end marker or to the end of the body, nothing after the marker
// (TRUE for the tags not checked). It reads only the bytes given.
inline bool DesignInnerChunkLayoutSound(int tag, const BYTE* body, size_t length)
{
    if (tag == DESIGN_TAG_SCHEMES)
        return DesignSchemesLayoutSound(body, length);
    return !DesignInnerChunkLayoutChecked(tag) || BodyChunkListSound(body, length, FlatChunkListSound);
}
