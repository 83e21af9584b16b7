// Readings of dialog controls the chart and colour dialogs share: the
// selected text of a combo box and where a scroll bar's code moves to.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The selected item's text of the combo box id in the dialog; empty when
// nothing is selected, whatever its edit field holds.
CString SelectedComboText(HWND dialog, int id);

// The position a scroll bar's code moves to from current: a line by one,
// a page by page, the thumb to thumb, top and bottom to first and last;
// held to first..last (first alone when last is below it).
int ScrollBarTarget(UINT code, UINT thumb, int current, int page, int first, int last);
