// What the shell asks of the design documents: new and opened design
// windows through the document template, and whether Save must ask.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

// A new design window of the type (-1: the document keeps its default
// type), made active; New Design then gives it its design. Null when none
// could be made.
CTavelDoc* OpenNewDesignWindow(int designType);
// Opens the file through the open-any-file routine into a new active
// design window; a file that cannot be read is reported and leaves no
// window. Flags as the open routine takes them. Null when nothing was
// opened, also when the user declined a second copy of an open file.
CTavelDoc* OpenDesignWindow(const char* path, int flags);
// Whether the design must go through Save As.
BOOL DocumentNeedsSaveAs(CTavelDoc* document);
