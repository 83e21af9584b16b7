// Writing a data file whole: the content goes into a new file beside the
// old one, which it replaces only once it is complete, so a save that
// fails (a full disk, a folder that may not be written) keeps the old file.
#pragma once

#include "platform/base/windows_types.h"

#include <functional>

struct CStream;

// write fills the stream; FALSE when it or any file step failed.
BOOL SaveWholeFile(const char* path, const std::function<BOOL(CStream*)>& write);
