// Framework objects (the items kept on printed pages) inside the
// program's streams: the object's own archive serialisation, carried
// through a memory file.
#pragma once

#include "platform/base/windows_types.h"

struct CStream;
class CObject;

// The object serialises itself into a storing archive over a memory file,
// whose bytes are then appended to the stream. FALSE without a stream or
// an object, or when the stream takes fewer bytes.
BOOL SaveObjectToStream(CStream* stream, CObject* object);
// The rest of the stream, from its position, is the object's archive; the
// object serialises itself from it. FALSE when the object asked for more
// than the stream held (a damaged or cut record): what it read is then
// not to be trusted.
BOOL LoadObjectFromStream(CStream* stream, CObject* object);
