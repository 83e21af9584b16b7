// The key layout template a document's print settings fall back on when
// they store none: built afresh from the active design each time, so an
// unedited key follows the design's type and what it holds.
#pragma once

#include "platform/base/cstring.h"

CString BuildDefaultKeyLayout();
