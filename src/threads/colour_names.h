// Fixed thread knowledge that is not in any chart file: the names and DMC
// and Anchor numbers of the first 65 colours of a fresh palette, the test
// that tells a variegated thread from its chart and number, and the value
// a thread number sorts by.
#pragma once

#include "platform/base/cstring.h"

struct DefaultPaletteRow {
    const char* name;
    const char* dmcNumber;
    const char* anchorNumber;
};

constexpr int kDefaultPaletteRows = 65;

// Rows 0-64, indexed like the palette colours they name; row 0 is empty.
extern const DefaultPaletteRow DefaultPaletteTable[kDefaultPaletteRows];

// Non-zero when the thread of that number in that chart changes colour
// along its length. The chart name is compared exactly.
int IsVariegatedThread(const CString& chart, const CString& number);

// The first run of digits of a thread number after any leading non-digits
// ("B5200" is 5200), held at the largest int; -1 without a digit.
int ThreadNumberValue(const char* number);

// Clears every colour of the active design's current scheme and names
// colours 0-64 from DefaultPaletteTable: own name, DMC and Anchor numbers.
void AssignDefaultColourNames();
