// Texts of blended threads: chart names, thread numbers and colour names
// that list their components joined by " + ", a run of equal components
// written once with a count, as in "310(2) + 321".
#pragma once

#include "platform/base/collections.h"
#include "platform/base/cstring.h"

// The text before the first " + " or "(", whichever comes first, trimmed of
// blanks; the whole text trimmed when it has neither.
CString* GetBaseChartName(CString* out, const CString& name);

// Appends the components of the text to out, counted runs written out.
void SplitBlendName(CString text, CStringArray& out);

// The components joined again with " + ", every counted run written out.
CString* ExpandBlendName(CString* out, const CString& text);
// Runs of equal consecutive parts written once with "(n)".
CString* CompactBlendName(CString* out, const CStringArray& parts);
// The compact form of a text.
CString* NormaliseBlendName(CString* out, const CString& text);
