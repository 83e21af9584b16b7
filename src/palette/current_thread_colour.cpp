/*
 * Keeps one program-wide palette index, starting at 0 and stored unchecked.
 */
#include "palette/current_thread_colour.h"

namespace {

int g_currentThreadColour = 0;

} // namespace

int GetCurrentThreadColour()
{
    return g_currentThreadColour;
}

void SetCurrentThreadColour(int colour)
{
    g_currentThreadColour = colour;
}
