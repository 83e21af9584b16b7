/*
 * Closing does nothing, so callers may ask whenever they like.
 */
#include "shell/startup_window.h"

void CloseStartupWindow()
{
}
