// The program's string table: texts looked up by their id, in Windows-1252.
#pragma once

#include "platform/base/windows_types.h"

// The text of a string id; null when the table has none.
const char* FindResourceString(UINT id);
