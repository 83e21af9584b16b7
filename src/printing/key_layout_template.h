// The key builder's built-in key layout template: the printed key of a
// design whose print settings hold no template of their own.
#pragma once

#include "platform/base/cstring.h"

CString BuildDefaultKeyLayout();
