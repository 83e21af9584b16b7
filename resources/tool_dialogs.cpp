/*
 * Builds five dialog layouts in code and hands each one to RegisterDialogTemplate under its
 * numeric id. Each layout is filled completely before it is registered, and its controls are
 * pushed in the order Windows uses for tabbing. The style constants are shared between the
 * dialogs, so changing one alters several of them.
 */
#include "resources/tool_dialogs.h"

#include "platform/windows/control_messages.h"
#include "resources/template_builders.h"

void RegisterToolDialogTemplates()
{
    using namespace template_builders;
    DialogTemplate autoRepeat = Dialog(354, "Auto Repeat", kModalStyle, 200, 100);
    const DWORD check = BS_AUTOCHECKBOX | WS_TABSTOP;
    const DWORD button = BS_PUSHBUTTON | WS_TABSTOP;
    autoRepeat.controls.push_back(Item(1844, WC_BUTTON, "Reflect Across", check, 7, 7, 80, 10));
    autoRepeat.controls.push_back(Item(1846, WC_BUTTON, "Reflect Down", check, 7, 21, 80, 10));
    autoRepeat.controls.push_back(Item(1847, WC_BUTTON, "Rotate", check, 7, 35, 80, 10));
    // Owner-drawn, so the dialog's own code has to paint this 50 by 50 area on WM_DRAWITEM; being
    // disabled, it takes no clicks or focus.
    autoRepeat.controls.push_back(Item(1453, WC_BUTTON, "", BS_OWNERDRAW | WS_DISABLED, 90, 7, 50, 50));
    autoRepeat.controls.push_back(Item(1848, WC_BUTTON, "Set Centre", button, 7, 60, 60, 14));
    // Ids 1, 2 and 9 equal IDOK, IDCANCEL and IDHELP; Windows sends the first two for Enter and
    // Escape, so renumbering them breaks the keyboard.
    autoRepeat.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 146, 7, 47, 14));
    autoRepeat.controls.push_back(Item(2, WC_BUTTON, "Cancel", button, 146, 24, 47, 14));
    autoRepeat.controls.push_back(Item(9, WC_BUTTON, "Help", button, 146, 41, 47, 14));
    RegisterDialogTemplate(autoRepeat);

    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // UDS_AUTOBUDDY pairs a spin control with the window created just before it, so the edit must
    // come directly ahead of its spin.
    const DWORD spin = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;

    DialogTemplate randomise = Dialog(252, "Randomise", WS_POPUP | WS_CAPTION | WS_SYSMENU, 90, 30);
    SpinRow{.editWidth = 26, .editStyle = edit, .spinStyle = spin}.AddRow(randomise, 7, "Spray Size", 1528, 1529);
    RegisterDialogTemplate(randomise);

    // A captionless child panel, to be embedded in a parent window. It reuses ids 1528 and 1529
    // from dialog 252, so look them up through the right parent.
    DialogTemplate spraySize = Dialog(445, "", WS_CHILD, 76, 16);
    SpinRow{.labelX = 2,
            .labelWidth = 36,
            .editX = 40,
            .editWidth = 24,
            .height = 12,
            .editStyle = edit | ES_NUMBER,
            .spinStyle = spin}
        .AddRow(spraySize, 2, "Spray Size", 1528, 1529, 2430);
    RegisterDialogTemplate(spraySize);

    DialogTemplate copyMove = Dialog(291, "Copy/Move Settings", kModalStyle, 230, 74);
    copyMove.controls.push_back(Item(1662, WC_BUTTON, "Copy/Move Cross Stitch", check, 7, 7, 160, 10));
    copyMove.controls.push_back(Item(1663, WC_BUTTON, "Copy/Move Backstitch", check, 7, 21, 160, 10));
    copyMove.controls.push_back(Item(2338, WC_BUTTON, "Copy/Move Annotations", check, 7, 35, 160, 10));
    copyMove.controls.push_back(Item(1759, WC_BUTTON, "Remove Backstitch Under Pasted Areas", check, 7, 49, 160, 10));
    copyMove.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 176, 7, 47, 14));
    copyMove.controls.push_back(Item(2, WC_BUTTON, "Cancel", button, 176, 24, 47, 14));
    copyMove.controls.push_back(Item(9, WC_BUTTON, "Help", button, 176, 41, 47, 14));
    RegisterDialogTemplate(copyMove);

    DialogTemplate objects = Dialog(438, "Object Settings", kModalStyle, 230, 64);
    objects.controls.push_back(Item(2262, WC_BUTTON, "Use Objects", check, 7, 7, 100, 10));
    // The edit spans 110 to 146, leaving 30 units before the buttons at 176; a wider label or edit
    // must keep clear of them.
    SpinRow{.labelWidth = 100, .editX = 110, .editWidth = 36, .editStyle = edit | ES_NUMBER, .spinStyle = spin}
        .AddRow(objects, 21, "Maximum Number of Objects", 2260, 2261);
    objects.controls.push_back(Item(2452, WC_BUTTON, "Show Blue Border Only When Editing", check, 7, 41, 160, 10));
    objects.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 176, 7, 47, 14));
    objects.controls.push_back(Item(2, WC_BUTTON, "Cancel", button, 176, 24, 47, 14));
    objects.controls.push_back(Item(9, WC_BUTTON, "Help", button, 176, 41, 47, 14));
    RegisterDialogTemplate(objects);
}
