// Owner drawing: a control asks its parent to draw an item through
// WM_DRAWITEM on a device context over the control's face.
// Platform-internal.
#pragma once

#include "platform/windows/messages.h"

#include <QRect>

class QWidget;

void DrawOwnerItem(HWND control, QWidget* widget, UINT controlType, UINT itemId, UINT action, UINT state,
                   const QRect& itemRect, ULONG_PTR itemData);

// The WM_DRAWITEM request itself: the control's parent asked to draw the
// item on dc within itemRect (its last column and row included).
void SendDrawItem(HWND control, UINT controlType, UINT itemId, UINT action, UINT state, HDC dc,
                  const QRect& itemRect, ULONG_PTR itemData);
