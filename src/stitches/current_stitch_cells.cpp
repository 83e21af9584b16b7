/*
 * Builds cells from the current stitch code by painting the quarters it selects, starting from a
 * blank cell or from a copy of an existing one, so the caller's cell stays as it was. Knitting
 * cells use the code only to recognise the purl stitch.
 */
#include "stitches/current_stitch_cells.h"

#include "palette/palette_bar_colours.h"
#include "stitches/stitch_codes.h"

namespace {

constexpr int kPurlStitch = 0xFFE0;

// (nibble mask, memory quarter) pairs.
struct NibbleQuarter {
    int mask;
    int quarter;
};
constexpr NibbleQuarter kNibbles[] = {
    {0x000F, CCell::TOP_LEFT},
    {0x00F0, CCell::TOP_RIGHT},
    {0x0F00, CCell::BOTTOM_RIGHT},
    {0xF000, CCell::BOTTOM_LEFT},
};

CCell OverwriteSelected(CCell cell, int colour)
{
    const int code = GetCurrentStitchCode();
    // One set bit is enough to select a quarter: 0x0F01 paints bottom-right and top-left.
    for (const NibbleQuarter& n : kNibbles)
        if (code & n.mask)
            cell.SetQuarter(n.quarter, colour);
    return cell;
}

} // namespace

CCell MakeCellForCurrentStitch(int colour)
{
    return OverwriteSelected(CCell(), colour);
}

CCell ApplyCurrentStitchToCell(const CCell& cell)
{
    return OverwriteSelected(cell, GetCurrentThreadColour());
}

CCell MakeKnitCellForCurrentStitch()
{
    CCell cell;
    cell.SetTopLeft(GetCurrentThreadColour());
    if (GetCurrentStitchCode() == kPurlStitch)
        cell.SetKnitMark(2);
    return cell;
}
