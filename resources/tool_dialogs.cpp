#include "resources/tool_dialogs.h"

#include "platform/windows/control_messages.h"
#include "resources/template_builders.h"

using namespace template_builders;

void RegisterToolDialogTemplates()
{
    DialogTemplate autoRepeat = Dialog(354, "Auto Repeat", kModalStyle, 200, 100);
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    autoRepeat.controls.push_back(Item(1844, WC_BUTTON, "Reflect Across", check, 7, 7, 80, 10));
    autoRepeat.controls.push_back(Item(1846, WC_BUTTON, "Reflect Down", check, 7, 21, 80, 10));
    autoRepeat.controls.push_back(Item(1847, WC_BUTTON, "Rotate", check, 7, 35, 80, 10));
    autoRepeat.controls.push_back(Item(1453, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 90, 7, 50, 50));
    autoRepeat.controls.push_back(Item(1848, WC_BUTTON, "Set Centre", button, 7, 60, 60, 14));
    autoRepeat.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 146, 7, 47, 14));
    autoRepeat.controls.push_back(Item(2, WC_BUTTON, "Cancel", button, 146, 24, 47, 14));
    autoRepeat.controls.push_back(Item(9, WC_BUTTON, "Help", button, 146, 41, 47, 14));
    RegisterDialogTemplate(autoRepeat);
}
