// The text of a message box as the box shows it.
#pragma once

#include "platform/base/windows_types.h"

#include <string>

// The text in UTF-8, its paths in the native form ("/home/ann/rose.wxs"
// for "C:\home\ann\rose.wxs"). A colon of another drive's letter stays
// joined to the path after it: line breaking would otherwise end a line
// right after "D:" when the path is long.
std::string MessageBoxShownText(LPCSTR text);
