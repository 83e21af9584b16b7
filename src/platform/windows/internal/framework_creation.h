// Attaching framework objects to windows as they are made.
// Platform-internal.
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

// The next window made gets this object (null cancels).
void AttachNextWindowTo(CWnd* object);

// A new object of the framework class of the window's class (CButton for
// "BUTTON", ...), to stand in for a window that has none, so that the
// casts code makes from CWnd to the control's class hold.
CWnd* NewStandInObject(HWND hwnd);
