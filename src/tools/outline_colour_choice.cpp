/*
 * Keeps one value in memory, shared by every caller, starting at 0.
 */
#include "tools/outline_colour_choice.h"

namespace {
int g_outlineColourChoice = 0;
}

int GetOutlineColourChoice()
{
    return g_outlineColourChoice;
}

void SetOutlineColourChoice(int choice)
{
    g_outlineColourChoice = choice;
}
