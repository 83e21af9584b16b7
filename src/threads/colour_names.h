// Fixed thread knowledge that is not in any chart file: the names and DMC
// and Anchor numbers of the first 65 colours of a fresh palette, and the
// test that tells a variegated thread from its chart and number.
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

// Clears every colour of the active design's current scheme and names
// colours 0-64 from DefaultPaletteTable: own name, DMC and Anchor numbers.
void AssignDefaultColourNames();
