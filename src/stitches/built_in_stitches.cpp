/*
 * Looks a stitch name up in a table closed by a row whose bitmap id is -1, which is why -1 can
 * also answer that no name matched.
 */
#include "stitches/built_in_stitches.h"

#include "platform/gdi/gdi.h"

#include <strings.h>

int GetBuiltInStitchBitmapId(const CString& name)
{
    for (const BuiltInStitchRow* row = BuiltInStitchTable; row->bitmapId != -1; row++)
        if (strcasecmp(row->name, name.GetString()) == 0)
            return row->bitmapId;
    return -1;
}

BOOL IsBuiltInStitchName(const CString& name)
{
    return GetBuiltInStitchBitmapId(name) != -1 ? TRUE : FALSE;
}

HBITMAP LoadBuiltInStitchBitmap(const CString& name)
{
    const int id = GetBuiltInStitchBitmapId(name);
    return id == -1 ? nullptr : ::LoadBitmap(nullptr, MAKEINTRESOURCE(id));
}
