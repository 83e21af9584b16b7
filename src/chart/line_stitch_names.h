// The words for line stitches, which differ by design type: backstitch,
// gimp, embroidery, long stitch, line. Each takes a flag: non-zero for the
// capitalised form, 0 for lower case.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

CString GetLineStitchTerm(BOOL capitalised);
CString GetLineStitchTermShort(BOOL capitalised);
CString GetLineStitchTermPlural(BOOL capitalised);
CString GetLineStitchTermPluralShort(BOOL capitalised);
CString GetClothStitchTerm(BOOL capitalised);
