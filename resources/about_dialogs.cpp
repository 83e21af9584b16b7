/*
 * Builds one small About box for each of two products from a shared layout, differing in id, name
 * and purpose line, and registers both.
 */
#include "resources/about_dialogs.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

namespace {

DialogTemplate AboutBox(int id, const char* product, const char* purpose)
{
    using template_builders::Dialog;
    using template_builders::Item;
    std::string caption = std::string("About ") + product;
    DialogTemplate about = Dialog(id, caption.c_str(), template_builders::kModalStyle, 200, 86);
    // Both texts are 180 units wide with 10 on either side of the 200-unit box; the purpose line
    // is 24 high so that it can wrap.
    about.controls.push_back(Item(-1, WC_STATIC, product, SS_CENTER, 10, 10, 180, 12));
    about.controls.push_back(Item(-1, WC_STATIC, purpose, SS_CENTER, 10, 26, 180, 24));
    // Id 1 is IDOK, the standard id for closing with OK.
    about.controls.push_back(Item(1, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 75, 62, 50, 14));
    return about;
}

} // namespace

void RegisterAboutDialogTemplates()
{
    RegisterDialogTemplate(AboutBox(100, "Tavelle", "Charts for cross stitch, needlework and knitting"));
    RegisterDialogTemplate(AboutBox(101, "Merrowin", "Charts for bobbin and torchon lace"));
}
