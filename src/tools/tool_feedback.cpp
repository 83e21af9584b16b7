#include "tools/tool_feedback.h"

namespace {
int g_lastX = -1;
int g_lastY = -1;
} // namespace

void DrawToolFeedback(BOOL, int x, int y)
{
    g_lastX = x;
    g_lastY = y;
}

void ToggleToolFeedback(BOOL show)
{
    DrawToolFeedback(show, g_lastX, g_lastY);
}

void UpdateToolPrompt(int, int, int)
{
}
