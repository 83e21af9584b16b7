// What list boxes and combo boxes do alike: reading an item's text and
// drawing their own items when the parent hands the request back; the
// item requests of tree and list view controls; and the same drawing
// request for buttons and static controls.
// Platform-internal.
#pragma once

#include "platform/windows/message_queue.h"
#include "platform/windows/wnd.h"

// An item's text through the control's length and text messages; empty
// when the index holds no item.
inline void ReadItemText(HWND control, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    int length = (int)::SendMessage(control, lengthMessage, (WPARAM)index, 0);
    if (length < 0) {
        text.Empty();
        return;
    }
    ::SendMessage(control, textMessage, (WPARAM)index, (LPARAM)text.GetBuffer(length));
    text.ReleaseBuffer(length);
}

inline void ReadItemText(const CWnd& control, UINT lengthMessage, UINT textMessage, int index, CString& text)
{
    ReadItemText(control.GetSafeHwnd(), lengthMessage, textMessage, index, text);
}

// A control's request for the fields that mask names of one item, the
// item named by key in the request's keyField (a tree item's handle, a
// list view item's index).
template <class Item, class Key>
Item ItemFieldsRequest(Key Item::*keyField, Key key, UINT mask)
{
    Item data{};
    data.mask = mask;
    data.*keyField = key;
    return data;
}

// An owner-drawn control draws and measures its items itself; true when
// the message was one of those requests.
template <typename Control>
bool HandleOwnItemDrawing(Control& control, UINT message, LPARAM lParam)
{
    if (message == WM_DRAWITEM) {
        control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return true;
    }
    if (message == WM_MEASUREITEM) {
        control.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return true;
    }
    return false;
}

// An owner-drawn button or static control draws itself; true, with the
// answer TRUE, when the message was that request.
template <typename Control>
bool HandleOwnDrawing(Control& control, UINT message, LPARAM lParam, LRESULT* result)
{
    if (message != WM_DRAWITEM)
        return false;
    control.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    if (result)
        *result = TRUE;
    return true;
}
