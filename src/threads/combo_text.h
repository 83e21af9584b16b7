// The text of a dialog's combo box as its list shows it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The selected item's text of the combo box id in the dialog; empty when
// nothing is selected, whatever its edit field holds.
CString SelectedComboText(HWND dialog, int id);
