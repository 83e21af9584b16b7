// The framework's own strings: the status bar prompt and tool tip
// ("prompt\ntip") of its standard commands, for programs whose string
// table does not give them.
#pragma once

#include "platform/base/windows_types.h"

// The framework's string of a standard command id, or null.
const char* FindFrameworkString(UINT id);
// The program's string of the id (resources/string_table.h), else the
// framework's, else null.
const char* FindCommandString(UINT id);
