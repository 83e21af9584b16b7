// What the shell asks of the design documents: a new design, opening a
// file, saving a design and the save question before a design closes.
// The document subsystem's own routines (New Design, opening any file,
// the design file writer, the active document's save question) take
// these places; until they are linked in, the least of each lives here:
// a design file holds the version word 10 and the design's chunks.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// A new design of the type (-1: the default type) sized by the new-design
// defaults, shown in a new design window and made active. documentMade:
// the framework already made the document, its window and view (the
// active document is that one). Null when none could be made.
CTavelDoc* NewDesign(BOOL ask, int designType, BOOL documentMade);
// Opens the design file into a new active document; flags as the open
// routine takes them. Null when the file cannot be read as a design.
CTavelDoc* OpenDesignFile(const char* path, int flags);
// Writes the design to the path: TRUE only when the file was written.
BOOL WriteDesignFile(CTavelDoc* document, const char* path);
// Asks whether to save the active design's changes: FALSE when the user
// cancelled (or the save failed), TRUE when it may close.
BOOL QuerySaveActiveDocument();
// Whether the design must go through Save As (a recovered or imported
// design that has no file of its own).
BOOL DocumentNeedsSaveAs(CTavelDoc* document);
