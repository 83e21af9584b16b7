// The named basic colours the colour choices offer, in their order.
#pragma once

#include "platform/base/windows_types.h"

struct NamedColour {
    const char* name;
    BYTE red, green, blue;
};

// Ended by an entry without a name.
extern const NamedColour NamedColourTable[];
