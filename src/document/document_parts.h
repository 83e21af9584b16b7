// What the undo steps, the backup recovery and the older-file reader need
// of the document class: its whole design image and its design
// information. The document class owns both; these calls are the one place
// that reaches them, so that callers do not depend on how it holds them.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CTavelDoc;
class CDesignInfo;

// The design image of the document (version word 10 and its chunks).
BOOL WriteDocumentImage(CTavelDoc* document, CStream* stream);
// Reads a design image at the stream's position into the document; the
// load option goes to the design's own reader. FALSE for a damaged image.
BOOL ReadDocumentImage(CTavelDoc* document, CStream* stream, int loadOption);
// The document's design information record.
CDesignInfo* GetDocumentInfo(CTavelDoc* document);
// The document's path name, which also becomes its title.
void SetDocumentPath(CTavelDoc* document, const char* path);
// Save asks for a name while the flag is set.
void SetDocumentNeedsSaveAs(CTavelDoc* document, BOOL needs);
// A new design of the type with its window, made the active document (the
// program's File New); null when no design can be made.
CTavelDoc* NewDesignDocument(int designType);
