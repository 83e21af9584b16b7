/*
 * Turns a dialog's owner handle into its widget; a null or dead handle gives null.
 */
#include "platform/framework/internal/common_dialog_owner.h"

#include "platform/windows/internal/window_record.h"
#include "platform/windows/window.h"

QWidget* DialogOwnerWidget(HWND owner)
{
    if (!owner || !IsWindow(owner))
        return nullptr;
    return ShownWindowWidgetFor(owner);
}
