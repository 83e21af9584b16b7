// The embroidery stitches the program has working diagrams for: a library
// stitch whose name is one of these gets "How To Do..." in the Stitch
// Library dialog. Names are compared without regard to case.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"
#include "stitches/built_in_stitch_table.h"

BOOL IsBuiltInStitchName(const CString& name);
// The bitmap id of the first row of that name; -1 when none.
int GetBuiltInStitchBitmapId(const CString& name);
// The diagram of the first row of that name from the program's resources;
// null when no row matches or the resource is missing. The caller deletes
// it.
HBITMAP LoadBuiltInStitchBitmap(const CString& name);
