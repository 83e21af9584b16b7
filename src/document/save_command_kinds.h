// Each save command saves one kind of document: File > Save designs,
// Template > Save card templates, Text > Save stitch fonts. Given another
// kind, it says which menu saves that one and saves nothing.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;

enum class SaveCommandKind {
    Design,
    Template,
    Font,
};

// TRUE, after the "Incorrect Design Type" message, when the document is not
// of the kind the command saves.
BOOL RefuseOtherDocumentKind(const CTavelDoc* document, SaveCommandKind command);
