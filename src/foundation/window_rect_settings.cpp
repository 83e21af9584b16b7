/*
 * Writes the four edges of a window to the settings and later moves the window back to them; since
 * edges are stored, restoring works out the width and height again.
 */
#include "foundation/window_rect_settings.h"

#include "foundation/settings_file.h"
#include "platform/windows/window.h"

void SaveWindowRect(const char* section, HWND window)
{
    RECT rect{};
    if (!GetWindowRect(window, &rect))
        return;
    if (HWND parent = GetParent(window)) {
        POINT topLeft{rect.left, rect.top};
        POINT bottomRight{rect.right, rect.bottom};
        ScreenToClient(parent, &topLeft);
        ScreenToClient(parent, &bottomRight);
        rect = RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
    }
    WriteSettingInt(section, "Top", rect.top);
    WriteSettingInt(section, "Left", rect.left);
    WriteSettingInt(section, "Right", rect.right);
    WriteSettingInt(section, "Bottom", rect.bottom);
}

void RestoreWindowRect(const char* section, HWND window)
{
    int top = GetSettingInt(section, "Top", -1);
    int left = GetSettingInt(section, "Left", -1);
    int right = GetSettingInt(section, "Right", -1);
    int bottom = GetSettingInt(section, "Bottom", -1);
    // The default of -1 makes a missing key fail this test like a negative edge, so a section
    // never saved leaves the window where it opened.
    if (top < 0 || left < 0 || right < 0 || bottom < 0)
        return;
    MoveWindow(window, left, top, right - left, bottom - top, TRUE);
}
