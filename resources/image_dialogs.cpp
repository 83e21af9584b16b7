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
}
