// Reading a design file image by its version word: version 10 is the
// chunked form the document reads itself (CTavelDoc::ReadDesign); 1 to 9
// are the older forms that came before it.
#pragma once

#include "platform/base/windows_types.h"

class CTavelDoc;
struct CStream;

// Reads the image at the stream's position into the document. FALSE when it
// is damaged or of a version this program does not read. loadOption holds
// the open flags: bit 1 keeps an older file from redrawing and from
// changing the screen's greys, bit 2 says the user opened the file.
BOOL ReadDesignFileImage(CTavelDoc* document, CStream* stream, int loadOption);
