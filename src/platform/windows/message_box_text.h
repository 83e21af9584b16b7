// The text of a message box as the box shows it.
#pragma once

#include "platform/base/windows_types.h"

#include <string>

// The text in UTF-8. A drive's colon stays joined to the path after it
// ("C:\Designs\rose.wxs"): line breaking would otherwise end a line right
// after "C:" when the path is long.
std::string MessageBoxShownText(LPCSTR text);
