// CPrintSettings: a design's print settings, so far the least of them: the
// charts hidden in the printed key and in colour descriptions (its name
// list; the empty name stands for the colour-name column). The document
// keeps it and writes the list in design chunk 238.
#pragma once

#include "threads/name_list.h"

class CPrintSettings : public CNameList {
public:
    CPrintSettings() = default;
    CPrintSettings(const CPrintSettings& other) : CNameList(other) {}
    CPrintSettings& operator=(const CPrintSettings& other)
    {
        Copy(other);
        return *this;
    }

    // The print settings answer for no document.
    CTavelDoc* GetOwnerDocument() const override { return nullptr; }
};
