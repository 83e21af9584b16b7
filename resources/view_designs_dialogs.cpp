/*
 * Builds the templates of two dialogs, 456 and 509, in code and hands each to
 * RegisterDialogTemplate once its controls and buttons are in. Within a dialog, WS_GROUP on a
 * control opens a group that runs up to the next control with that style, so the order of the
 * push_back calls decides which radio buttons belong together.
 */
#include "resources/view_designs_dialogs.h"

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
using template_builders::kRadio;

} // namespace

void RegisterViewDesignsDialogTemplates()
{
    DialogTemplate view = Dialog(456, "View Designs", kModalStyle, 180, 96);
    view.controls.push_back(Item(2364, WC_BUTTON, "Tile &Vertically", kRadio | WS_GROUP, 7, 7, 100, 10));
    view.controls.push_back(Item(2365, WC_BUTTON, "Tile &Horizontally", kRadio, 7, 20, 100, 10));
    // WS_GROUP here ends the tile pair, keeping the check box out of the radio group above it.
    view.controls.push_back(
        Item(2366, WC_BUTTON, "Full View", BS_AUTOCHECKBOX | WS_TABSTOP | WS_GROUP, 7, 38, 100, 10));
    // Opens a second group, so the ruler choice is independent of the tile choice.
    view.controls.push_back(Item(2367, WC_BUTTON, "&Hide Rulers", kRadio | WS_GROUP, 7, 56, 100, 10));
    view.controls.push_back(Item(2368, WC_BUTTON, "&Show Rulers", kRadio, 7, 69, 100, 10));
    AddButtons(view, 123, true);
    RegisterDialogTemplate(view);

    DialogTemplate alter = Dialog(509, "Alter Embedded Design", kModalStyle, 260, 92);
    // The text takes the id -1 because no code needs to address it.
    alter.controls.push_back(Item(-1, WC_STATIC,
                                  "This option may change the size of the design. The design is a piece of a "
                                  "garment, and the garment will not follow the change.",
                                  SS_LEFT, 7, 7, 190, 32));
    alter.controls.push_back(Item(2741, WC_BUTTON, "Show this warning again if the design size changes",
                                  kRadio | WS_GROUP, 7, 44, 190, 10));
    alter.controls.push_back(Item(2742, WC_BUTTON, "Don't show this message again for this design", kRadio, 7,
                                  57, 190, 10));
    alter.controls.push_back(Item(2743, WC_BUTTON, "Never show this message again", kRadio, 7, 70, 190, 10));
    AddButtons(alter, 203, false);
    RegisterDialogTemplate(alter);
}
