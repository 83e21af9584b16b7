/*
 * Builds and registers the general dialogs: a progress meter, two status windows, the folder
 * chooser and a message box. The meter and status windows have no buttons, and their texts start
 * empty, to be filled through the control ids. Controls are appended straight to the template's
 * list, and a template is complete before it is registered.
 */
#include "resources/foundation_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
// The meter and the status window are modeless and show themselves.
constexpr DWORD kModelessStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_VISIBLE;

using template_builders::kButton;
constexpr DWORD kDefaultButton = BS_DEFPUSHBUTTON | WS_TABSTOP;

} // namespace

void RegisterFoundationDialogTemplates()
{
    DialogTemplate meter = Dialog(149, "Meter", kModelessStyle, 142, 30);
    meter.controls.push_back(Item(100, WC_STATIC, "", SS_CENTER, 1, 12, 141, 8));
    RegisterDialogTemplate(meter);

    DialogTemplate status = Dialog(191, "Dialog", kModelessStyle, 237, 74);
    status.controls.push_back(Item(1249, WC_STATIC, "", SS_CENTER, 7, 18, 223, 8));
    status.controls.push_back(Item(1250, WC_STATIC, "", SS_CENTER, 7, 33, 223, 8));
    status.controls.push_back(Item(1251, WC_STATIC, "", SS_CENTER, 7, 48, 223, 8));
    RegisterDialogTemplate(status);
    // The status window of work the user may stop: its close box stops it.
    DialogTemplate stoppable = status;
    // Works on a copy, so status keeps its number and style. The text ids 1249 to 1251 stay the
    // same, and the same code can fill either window.
    stoppable.id = 193;
    // WS_SYSMENU is what gives the caption a close box. By default Windows passes a click on it to
    // the dialog as IDCANCEL, even with no Cancel button.
    stoppable.style |= WS_SYSMENU;
    RegisterDialogTemplate(stoppable);

    DialogTemplate folder = Dialog(278, "Select Folder", kModalStyle, 186, 165);
    // TVS_SHOWSELALWAYS keeps the chosen folder marked while a button has the focus.
    // TVS_LINESATROOT is needed for top-level folders to get an expand button.
    folder.controls.push_back(Item(1601, WC_TREEVIEW, "",
                                   TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS |
                                       WS_BORDER | WS_TABSTOP,
                                   7, 7, 172, 116));
    folder.controls.push_back(Item(1602, WC_STATIC, "", SS_LEFT, 7, 131, 172, 8));
    // 1, 2 and 9 are the values of IDOK, IDCANCEL and IDHELP.
    folder.controls.push_back(Item(1, WC_BUTTON, "OK", kDefaultButton, 7, 144, 50, 14));
    folder.controls.push_back(Item(2, WC_BUTTON, "Cancel", kButton, 70, 144, 50, 14));
    folder.controls.push_back(Item(9, WC_BUTTON, "Help", kButton, 129, 144, 50, 14));
    RegisterDialogTemplate(folder);

    // The caption is replaced by the product name when the box opens.
    DialogTemplate message = Dialog(531, "", kModalStyle, 273, 71);
    // Room for three lines of text; more is cut off.
    message.controls.push_back(Item(1754, WC_STATIC, "", SS_LEFT, 7, 7, 259, 25));
    message.controls.push_back(
        Item(2808, WC_BUTTON, "Don't show this message again", BS_AUTOCHECKBOX | WS_TABSTOP, 80, 36, 113, 10));
    message.controls.push_back(Item(1, WC_BUTTON, "OK", kDefaultButton, 112, 51, 50, 14));
    RegisterDialogTemplate(message);
}
