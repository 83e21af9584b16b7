/*
 * Two integers hold the current colours, stored as given without a range check; the drawing colour
 * is not stored but chosen between them from the current stitch code on each call.
 */
#include "palette/palette_bar_colours.h"

#include "stitches/stitch_codes.h"

namespace {

// The stitch code of the bead tool.
constexpr int kBeadStitchCode = 0xFFF7;

int g_thread = 1;
int g_bead = -1;

} // namespace

int GetCurrentThreadColour()
{
    return g_thread;
}

void SetCurrentThreadColour(int index)
{
    g_thread = index;
}

int GetCurrentBeadColour()
{
    return g_bead;
}

void SetCurrentBeadColour(int index)
{
    g_bead = index;
}

int GetCurrentDrawingColour()
{
    return GetCurrentStitchCode() == kBeadStitchCode ? g_bead : g_thread;
}

void ResetCurrentColours()
{
    g_thread = 1;
    g_bead = -1;
}
