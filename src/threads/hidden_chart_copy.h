// The print settings chunk of a design file holds a second copy of the
// charts hidden in the key (its chunk 7238), besides the design's own list
// (chunk 238). While the print settings are kept as read, these keep the
// copy in step with the list, so that both chunks say the same.
#pragma once

#include "platform/base/windows_types.h"

#include <vector>

class CNameList;

// Reads the hidden-chart copy of a print settings body into list. FALSE,
// with list unchanged, when the body holds no sound copy.
BOOL ReadHiddenChartCopy(const std::vector<BYTE>& printSettings, CNameList* list);
// Rewrites the hidden-chart copy of a print settings body with the list.
// A body without the copy, or one whose chunk list is damaged before it,
// is left as it is (FALSE).
BOOL ReplaceHiddenChartCopy(std::vector<BYTE>& printSettings, const CNameList& list);
