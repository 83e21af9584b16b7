// What the shell asks of the design documents that the document
// subsystem does not offer yet: New Design and opening a file into a new
// design window. New Design's own routine takes its place when it is built.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// A new design of the type (-1: the default type) sized by the new-design
// defaults, shown in a new design window and made active. documentMade:
// the framework already made the document, its window and view (the
// active document is that one). Null when none could be made.
CTavelDoc* NewDesign(BOOL ask, int designType, BOOL documentMade);
// Opens the design file into a new active design window through the
// document template, so that a file the document cannot read is reported
// and leaves no window; flags as the open routine takes them. Null when
// the file cannot be read as a design.
CTavelDoc* OpenDesignWindow(const char* path, int flags);
// Whether the design must go through Save As.
BOOL DocumentNeedsSaveAs(CTavelDoc* document);
