// Building dialogs from templates and running them modally.
// Platform-internal.
#pragma once

#include "platform/windows/dialog_template.h"
#include "platform/windows/messages.h"

#include <optional>

// Creates the dialog window and its controls, sends WM_INITDIALOG and,
// for a modeless dialog whose template is visible, shows it. Null when a
// control cannot be made.
HWND CreateDialogFromTemplate(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param,
                              bool modal);

// Disables the owner, shows the dialog, offers it to the modal test hooks
// (with the framework object behind it, or null), runs the message loop
// until the dialog ends unless a hook answered, destroys it and enables
// the owner again; returns the result given to EndDialog or the hook's
// answer.
INT_PTR RunModalDialog(HWND dialog, HWND owner, void* object);

// Offers an open modal dialog to the modal test hooks.
std::optional<INT_PTR> AskModalHookForDialog(HWND dialog, HWND owner, void* object);

// Makes room for the dialog's menu bar after it came or went: the controls
// move down by the bar's height and the dialog grows by it, so that their
// places below the bar stay what the template gives.
void FitDialogToMenuBar(HWND dialog);
