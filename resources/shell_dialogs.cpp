#include "resources/shell_dialogs.h"

#include "platform/windows/control_messages.h"

#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

void RegisterShellDialogTemplates()
{
    using template_builders::Dialog;
    // The bars that draw their own panes are made from this empty template.
    RegisterDialogTemplate(Dialog(132, "", WS_CHILD, 300, 20));

    // Toolbar Buttons: a tab per toolbar, each with a check list of its
    // buttons in the same place; only the selected tab's list shows.
    using template_builders::Item;
    DialogTemplate buttons = Dialog(285, "Toolbar Buttons", template_builders::kModalStyle, 236, 214);
    buttons.controls.push_back(Item(1643, WC_TABCONTROL, "", WS_TABSTOP, 7, 7, 222, 176));
    for (int i = 0; i < 17; ++i) {
        buttons.controls.push_back(Item(1644 + i, WC_LISTBOX, "",
                                        LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER |
                                            WS_TABSTOP,
                                        14, 26, 208, 150));
        // The dialog shows the list of the chosen tab.
        buttons.controls.back().hidden = i > 0;
    }
    buttons.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 65, 192, 50, 14));
    buttons.controls.push_back(Item(2, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 122, 192, 50, 14));
    buttons.controls.push_back(Item(9, WC_BUTTON, "Help", BS_PUSHBUTTON | WS_TABSTOP, 179, 192, 50, 14));
    RegisterDialogTemplate(buttons);
}
