#include "resources/stitch_text_dialogs.h"

#include "resources/template_builders.h"

namespace {

using namespace template_builders;

DialogTemplate StitchTextDialog()
{
    DialogTemplate d = Dialog(273, "Text", kModalStyle, 330, 236);
    Add(d, Item(-1, WC_STATIC, "Text:", SS_LEFT, 7, 7, 40, 8));
    Add(d, Item(1152, WC_EDIT, "", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP,
                7, 17, 200, 50));
    Add(d, Item(-1, WC_BUTTON, "Justification", kGroup, 214, 7, 50, 60));
    Add(d, Item(1154, WC_BUTTON, "&Left Justify", kRadio | WS_GROUP, 218, 18, 44, 10));
    Add(d, Item(1155, WC_BUTTON, "&Right Justify", kRadio, 218, 32, 44, 10));
    Add(d, Item(1156, WC_BUTTON, "&Centre Justify", kRadio, 218, 46, 44, 10));
    Add(d, Item(1153, WC_BUTTON, "&Select Font", kButton | WS_GROUP, 7, 74, 60, 14));
    Add(d, Item(1158, WC_BUTTON, "&Browse Font", kButton, 71, 74, 60, 14));
    Add(d, Item(1614, WC_BUTTON, "Style...", kButton, 135, 74, 50, 14));
    Add(d, Item(1583, WC_BUTTON, "Modify Colours", kCheck, 192, 76, 70, 10));
    Add(d, Item(1157, WC_STATIC, "", SS_LEFT, 7, 94, 255, 16));
    Add(d, Item(2804, WC_BUTTON, "", BS_OWNERDRAW, 7, 114, 255, 115));
    AddOkCancelHelp(d, 273);
    return d;
}

} // namespace

void RegisterStitchTextDialogTemplates()
{
    RegisterDialogTemplate(StitchTextDialog());
}
