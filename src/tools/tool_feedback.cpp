#include "tools/tool_feedback.h"

#include "shell/info_bar.h"

namespace {
int g_lastX = -1;
int g_lastY = -1;
int g_promptX = -1;
int g_promptY = -1;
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

void UpdateToolPrompt(int state, int x, int y)
{
    if (x != -1 || y != -1) {
        g_promptX = x;
        g_promptY = y;
    }
    UpdateCursorInfo(state ? TRUE : FALSE, g_promptX, g_promptY);
}
