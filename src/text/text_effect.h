// CTextEffect: what is done to a stitched or TrueType text while it is
// laid out, per line and to the whole text. No effect is chosen yet: the
// steps leave the text as it is.
#pragma once

#include "platform/base/cstring.h"

class CDesign;

class CTextEffect {
public:
    // After each line is laid out into its own design.
    void ApplyToLine(CDesign*) {}
    // After the whole text is laid out and trimmed.
    void ApplyToText(CDesign*) {}
    // The style as the Text dialog's label names it.
    CString GetDescription() const { return "None"; }
};
