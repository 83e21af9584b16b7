/*
 * Builds the templates of the ruler bar, the two Guide Position dialogs and Ruler Settings, and
 * registers each under its id. A template is a plain value: its controls are added first, and the
 * finished value then goes to RegisterDialogTemplate. One function makes both Guide Position
 * variants, so a change to their shared rows reaches both.
 */
#include "resources/ruler_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

using template_builders::Dialog;
using template_builders::Item;
using template_builders::kModalStyle;
using template_builders::AddButtons;
using template_builders::kButton;
using template_builders::kEdit;
using template_builders::SpinRow;
using template_builders::kCheck;

// 519 with the position in stitches; 4762 without it, for page layouts.
DialogTemplate GuidePosition(int id, bool stitches)
{
    DialogTemplate dialog = Dialog(id, "Guide Position", kModalStyle, 170, 62);
    const SpinRow row{.editWidth = 50};
    int y = 9;
    // With the stitches row, stitches sit at y 9 and inches at 29; without it the inches row moves
    // up to 9. The dialog stays 62 high either way.
    if (stitches) {
        row.AddRow(dialog, y, "Stitches", 2779, 2780);
        y += 20;
    }
    row.AddRow(dialog, y, "Inches", 2781, 2782, 2783);
    AddButtons(dialog, 113);
    return dialog;
}

} // namespace

void RegisterRulerDialogTemplates()
{
    // The rulers are dialog bars without controls; their thickness comes
    // from the ruler font.
    RegisterDialogTemplate(Dialog(132, "", WS_CHILD, 100, 12));
    RegisterDialogTemplate(GuidePosition(519, true));
    RegisterDialogTemplate(GuidePosition(4762, false));

    DialogTemplate settings = Dialog(283, "Ruler Settings", kModalStyle, 190, 92);
    settings.controls.push_back(Item(1639, WC_BUTTON, "Show Rulers", kCheck, 7, 7, 110, 10));
    settings.controls.push_back(Item(-1, WC_STATIC, "Measurements", SS_LEFT, 17, 22, 50, 8));
    // The list has no entries in the template, so they have to be added at run time. The height of
    // 60 includes the dropped list.
    settings.controls.push_back(
        Item(1641, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 70, 20, 60, 60));
    settings.controls.push_back(Item(1642, WC_BUTTON, "Show Design Centre", kCheck, 7, 40, 110, 10));
    settings.controls.push_back(Item(2777, WC_BUTTON, "Show Guides", kCheck, 7, 54, 110, 10));
    settings.controls.push_back(Item(2784, WC_BUTTON, "Snap When Placing", kCheck, 7, 68, 110, 10));
    AddButtons(settings, 133);
    RegisterDialogTemplate(settings);
}
