// What the picture buttons of the palette bar and the stitch bar share:
// the answer to their bar's tooltip control asking a button's text, and
// the button's right-button menu shown beside it.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <functional>

class CWnd;

// When the notification is the tooltip control asking for a text: fills
// its buffer (cut to fit) with textOf(the control id of the tool, taken
// from the button's window when the tool is named by it) and answers TRUE;
// FALSE for any other notification.
BOOL AnswerBarButtonToolTip(LPARAM lParam, LRESULT* result, const std::function<CString(int id)>& textOf);
// Shows the popup menu at the top-right corner of the button's window,
// owned by the button, which receives the chosen command; the menu is
// destroyed afterwards.
void TrackBarButtonMenu(CWnd* button, HMENU menu);
