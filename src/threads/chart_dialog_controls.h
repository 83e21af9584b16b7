// Readings of dialog controls the chart and colour dialogs share: the
// selected text of a combo box.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The selected item's text of the combo box id in the dialog; empty when
// nothing is selected, whatever its edit field holds.
CString SelectedComboText(HWND dialog, int id);

