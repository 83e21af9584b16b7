// Showing or hiding one control of a dialog, the counterpart of
// EnableDlgItem (dialog_helpers.h).
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

// Shows or hides the dialog's control; nothing without the dialog's window
// or the control.
void ShowDlgItem(CWnd* dialog, int controlId, BOOL show);
