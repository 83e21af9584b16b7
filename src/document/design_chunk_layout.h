// The layout of a design file's top-level chunk whose reader walks chunk
// lists inside it: the opening of a design reports the file damaged when
// one is not laid out as its reader walks it, and the folder scan, which
// builds nothing, asks the same of the bytes, so that it catalogues no
// design the opening reports damaged (it once read only the lists of the
// top level and of the design chunk, and catalogued a design whose thread
// organiser or print settings held a length running past its list).
#pragma once

#include "platform/base/windows_types.h"

#include <cstddef>

// Whether the layout of a chunk of this tag is checked here.
bool DesignChunkLayoutChecked(int tag);
// Whether a body of that tag is laid out as its reader walks it (TRUE for
// the tags not checked). It reads only the bytes given.
bool DesignChunkLayoutSound(int tag, const BYTE* body, size_t length);
