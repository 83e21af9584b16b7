// Building dialogs from templates and running them modally.
// Platform-internal.
#pragma once

#include "platform/dialog_template.h"
#include "platform/messages.h"

// Creates the dialog window and its controls, sends WM_INITDIALOG and,
// for a modeless dialog whose template is visible, shows it. Null when a
// control cannot be made.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param,
                              bool modal);

// Disables the owner, shows the dialog, lets the test hook act, runs the
// message loop until the dialog ends, destroys it, enables the owner
// again; returns the result given to EndDialog.
INT_PTR RunModalDialog(HWND dialog, HWND owner);

// Calls the modal test hook for a window; false when none is installed.
bool CallModalDialogHook(HWND dialog, int templateId);
