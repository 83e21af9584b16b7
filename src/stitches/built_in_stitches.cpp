#include "stitches/built_in_stitches.h"

#include "platform/gdi/gdi.h"

#include <strings.h>

const BuiltInStitchRow BuiltInStitchTable[] = {
    {4601, "Stem Stitch"},
    {4602, "Running Stitch"},
    {4603, "Laced Running Stitch"},
    {4607, "Cable Stitch"},
    {4608, "Overcast Stitch"},
    {4608, "Trailing"},
    {4611, "Split Stitch"},
    {4612, "Straight Stitch"},
    {4612, "Single Satin Stitch"},
    {4614, "Satin Stitch"},
    {4615, "Long and Short Stitch"},
    {4616, "Flat Stitch"},
    {4617, "Fishbone Stitch"},
    {4618, "Open Fishbone Stitch"},
    {4620, "Roumanian Stitch"},
    {4621, "Fern Stitch"},
    {4622, "Herringbone Stitch"},
    {4624, "Chevron Stitch"},
    {4634, "Feather Stitch"},
    {4635, "Closed Feather Stitch"},
    {4636, "Chained Feather Stitch"},
    {4637, "Loop Stitch"},
    {4640, "Cretan Stitch"},
    {4641, "Open Cretan Stitch"},
    {4642, "Fly Stitch"},
    {4643, "Chain Stitch"},
    {4644, "Daisy Stitch"},
    {4644, "Detached Chain Stitch"},
    {4645, "Twisted Chain Stitch"},
    {4646, "Open Chain Stitch"},
    {4647, "Heavy Chain Stitch"},
    {4649, "Cable Chain Stitch"},
    {4650, "Zig-Zag Cable Chain Stitch"},
    {4652, "Wheatear Stitch"},
    {4654, "Bullion Stitch"},
    {4655, "Coral Stitch"},
    {4660, "Couching"},
    {4661, "Roumanian Couching"},
    {4662, "Bokhara Couching"},
    {4364, "Sheaf Stitch"},
    {4666, "Spider's Web Filling"},
    {4694, "Split Trammed Stitch"},
    {4695, "Trammed Gros Point Stitch"},
    {4696, "Petit Point Stitch"},
    {4697, "Half Cross Stitch"},
    {4698, "Holbein Stitch"},
    {4699, "Double Cross Stitch"},
    {4700, "Long-legged Cross Stitch"},
    {4701, "Rice Stitch"},
    {4702, "Rhodes Stitch"},
    {4703, "Diagonal Raised Band"},
    {4706, "Florentine Stitch"},
    {4707, "Gobelin Filling Stitch"},
    {4707, "Brick Stitch"},
    {4628, "Blanket Stitch"},
    {4628, "Buttonhole Stitch"},
    {4685, "Four-sided Stitch"},
    {4690, "Overcast Bars"},
    {4691, "Woven Bars"},
    {4692, "Star Stitch"},
    {4693, "Eyelet Hole"},
    {-1, nullptr},
};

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
