/*
 * Keeps three values whose limits are applied on reading, not on storing: a width set to 5000 is
 * held as such but reads as 2048.
 */
#include "shell/new_design_defaults.h"

#include <algorithm>

namespace {
int g_width = 100;
int g_height = 70;
int g_angle = 45;
}

int GetNewDesignWidth() { return std::clamp(g_width, 1, 2048); }
int GetNewDesignHeight() { return std::clamp(g_height, 1, 2048); }
int GetNewDesignAngle() { return std::clamp(g_angle, 5, 85); }
void SetNewDesignWidth(int cells) { g_width = cells; }
void SetNewDesignHeight(int cells) { g_height = cells; }
// Without this case 0 would read back as 5, the lower limit.
void SetNewDesignAngle(int degrees) { g_angle = degrees == 0 ? 45 : degrees; }
