/*
 * Builds and registers the one dialog that asks for the scale at which a picture is reduced before
 * its conversion to backstitch.
 */
#include "resources/backstitch_dialogs.h"

#include "platform/windows/control_messages.h"
#include "resources/template_builders.h"

void RegisterBackstitchDialogTemplates()
{
    using namespace template_builders;

    // Backstitch Conversion Scale: the detail of a large picture lowered by
    // a whole factor, with the memory it then takes.
    DialogTemplate scale = Dialog(247, "Backstitch Conversion Scale", kModalStyle, 250, 168);
    // This text and the one with id 1474 start empty and have ids of their own, so that they can
    // be filled in at run time.
    Add(scale, Item(1471, WC_STATIC, "", SS_LEFT, 7, 7, 180, 40));
    Add(scale, Item(-1, WC_STATIC, "Reduce detail, scaling down by:", SS_LEFT, 7, 52, 110, 8));
    // The scale starts at 1, and ES_NUMBER limits typing to digits. The spin control begins at
    // 150, where this field ends (120 + 30).
    Add(scale, Item(1472, WC_EDIT, "1", kEdit | ES_NUMBER, 120, 50, 30, 12));
    Add(scale, Item(1473, UPDOWN_CLASS, "", kSpin, 150, 50, 10, 12));
    Add(scale, Item(1474, WC_STATIC, "", SS_LEFT, 7, 68, 180, 8));
    Add(scale, Item(-1, WC_STATIC,
                    "Please also note that this is only temporary memory and will be reclaimed as soon as the "
                    "picture has been converted.",
                    SS_LEFT, 7, 84, 180, 26));
    Add(scale, Item(-1, WC_STATIC,
                    "Please note that altering this scale may cause the final quality to reduce. If this happens "
                    "you may wish to re-import the image with a lower scale.",
                    SS_LEFT, 7, 114, 180, 34));
    AddButtons(scale, 193);
    RegisterDialogTemplate(scale);
}
