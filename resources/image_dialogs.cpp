#include "resources/image_dialogs.h"

#include "platform/windows/control_messages.h"
#include "resources/template_builders.h"

void RegisterImageDialogTemplates()
{
    using namespace template_builders;

    // Position Backdrop: the placement in cells, and the alignments.
    DialogTemplate position = Dialog(4501, "Position Backdrop", kModalStyle, 240, 124);
    Add(position, Item(-1, WC_STATIC, "Original Backdrop Placement:", SS_LEFT, 7, 7, 170, 8));
    Add(position, Item(4387, WC_STATIC, "", SS_LEFT, 7, 18, 170, 8));
    AddField(position, "&Left", 130, 131, 7, 34, 30);
    AddField(position, "&Top", 132, 133, 7, 52, 30);
    AddField(position, "&Width", 134, 135, 7, 70, 30);
    AddField(position, "&Height", 136, 137, 7, 88, 30);
    Add(position, Item(2507, WC_BUTTON, "Adjust Top Left", kButton, 96, 34, 80, 14));
    Add(position, Item(2508, WC_BUTTON, "Adjust Bottom Right", kButton, 96, 51, 80, 14));
    Add(position, Item(2509, WC_BUTTON, "Reset Adjustments", kButton, 96, 68, 80, 14));
    Add(position, Item(2632, WC_BUTTON, "Auto Adjust", kButton, 96, 85, 80, 14));
    AddButtons(position, 183);
    RegisterDialogTemplate(position);

    // Filter: lone full stitches removed or made as their surroundings.
    DialogTemplate filter = Dialog(175, "Filter", kModalStyle, 250, 86);
    Add(filter, Item(-1, WC_BUTTON, "Lone Full Stitches", kGroup, 7, 7, 180, 36));
    Add(filter, Item(1184, WC_BUTTON, "Remove", kRadio | WS_GROUP, 14, 18, 80, 10));
    Add(filter, Item(1185, WC_BUTTON, "Make As Surrounding", BS_AUTORADIOBUTTON, 14, 29, 100, 10));
    Add(filter, Item(-1, WC_STATIC, "Minium number of stitches separating lone full stitches", SS_LEFT, 7, 50, 180, 16));
    Add(filter, Item(1900, WC_EDIT, "", kEdit | WS_GROUP, 7, 68, 30, 12));
    Add(filter, Item(1901, UPDOWN_CLASS, "", kSpin | UDS_AUTOBUDDY, 37, 68, 10, 12));
    Add(filter, Item(-1, WC_STATIC, "(stitches)", SS_LEFT, 50, 70, 50, 8));
    AddButtons(filter, 193);
    RegisterDialogTemplate(filter);
}
