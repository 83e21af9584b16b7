// A pattern of one colour stamped into a knitting design knits in the
// current yarn, its empty cells in the garment's background.
#pragma once

#include "platform/base/windows_types.h"

class CDesign;

// When the active design is a knitting design and the pattern uses at most
// one colour: every colour of the pattern becomes the current thread
// colour and its empty cells the garment piece's background colour (0
// outside a garment); TRUE. Otherwise the pattern is left alone; FALSE.
BOOL KnitSingleColourPattern(CDesign* pattern);
