// Copying and deleting single design files on disk. The file database that
// would keep a record for each design does not exist yet, so only the
// files themselves are copied and deleted.
#pragma once

#include "platform/base/windows_types.h"

// Copies source to destination. An existing destination is overwritten
// only when ask is TRUE and the user agrees ("Overwrite"); with ask a
// failed copy is reported. TRUE when the file was copied.
BOOL CopyDesignFile(const char* source, const char* destination, BOOL ask);
// Deletes the file; with report a failure shows "Failed to delete file %s".
BOOL DeleteDesignFile(const char* path, BOOL report);
