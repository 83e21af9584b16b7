// An expansion sink that only counts the bytes it is given, for the tests
// that ask how far an expansion ran.
#pragma once

#include "foundation/compression.h"

class CountingSink : public CExpandSink {
public:
    BOOL Take(const BYTE*, int count) override
    {
        taken += count;
        return TRUE;
    }
    long long taken = 0;
};
