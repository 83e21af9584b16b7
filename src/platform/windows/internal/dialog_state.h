// What the dialog manager keeps for a dialog window. Platform-internal.
#pragma once

#include "platform/windows/messages.h"

struct DialogState {
    bool modal = false;
    bool ended = false;
    INT_PTR result = 0;
    int templateId = 0;
    int defaultId = IDOK;
    HWND focusBeforeDeactivation = nullptr;
    // The base units of the dialog's font, in pixels.
    int baseUnitX = 6;
    int baseUnitY = 13;
    // The template's font, given to every control; deleted with the
    // dialog.
    HFONT font = nullptr;
    // The height the controls were moved down by to make room for the
    // menu bar, and the template's menu, destroyed with the dialog.
    int menuBarHeight = 0;
    HMENU templateMenu = nullptr;
};
