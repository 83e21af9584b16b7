// What the shell asks of the design documents that the document
// subsystem does not offer yet: New Design and opening a file into a new
// design window. The document subsystem's own routines (NewDesign and
// OpenDesignFile of New Design and of opening any file) take these places.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// A new design of the type (-1: the default type) sized by the new-design
// defaults, shown in a new design window and made active. documentMade:
// the framework already made the document, its window and view (the
// active document is that one). Null when none could be made.
CTavelDoc* NewDesign(BOOL ask, int designType, BOOL documentMade);
// Opens the design file into a new active design window; flags as the
// open routine takes them. Null when the file cannot be read as a design
// (the document has said so).
CTavelDoc* OpenDesignFile(const char* path, int flags);
// Whether the design must go through Save As.
BOOL DocumentNeedsSaveAs(CTavelDoc* document);
