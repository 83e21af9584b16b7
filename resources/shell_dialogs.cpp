#include "resources/shell_dialogs.h"

#include "platform/windows/dialog_template.h"
#include "platform/windows/window_styles.h"
#include "resources/template_builders.h"

void RegisterShellDialogTemplates()
{
    using template_builders::Dialog;
    // The bars that draw their own panes are made from this empty template.
    RegisterDialogTemplate(Dialog(132, "", WS_CHILD, 300, 20));
}
