// The desktop's trash: deleted files that the user can still take back
// (the freedesktop trash of the user's data folder or of the file's
// volume).
#pragma once

#include "platform/base/windows_types.h"

// Moves the file (a Windows path) into the trash; FALSE when it is missing
// or cannot be moved there.
BOOL MoveFileToTrash(const char* path);
