// The dialog manager's calls on a dialog's controls.
#include "platform/windows/dialog.h"

#include "platform/windows/control_messages.h"
#include "platform/windows/dialog_template.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include "platform/windows/internal/dialog_state.h"
#include "platform/windows/internal/window_class.h"
#include "platform/windows/internal/window_record.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace {

// Only the control's own style bits are tested, so a control inside a hidden or disabled parent
// still counts; a handle that is no window does not.
bool Reachable(HWND hwnd)
{
    return IsWindow(hwnd) && (hwnd->style & WS_VISIBLE) && !(hwnd->style & WS_DISABLED);
}

} // namespace

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SetWindowText(control, text) : FALSE;
}

UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control) {
        if (buffer && size > 0)
            buffer[0] = 0;
        return 0;
    }
    return (UINT)GetWindowText(control, buffer, size);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned)
{
    // The same bits print differently: 0xFFFFFFFF becomes -1 when signed and 4294967295 when not.
    std::string text = isSigned ? std::to_string((int)value) : std::to_string(value);
    return SetDlgItemText(dialog, id, text.c_str());
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned)
{
    // Cleared first and set only just before a successful return, so each early exit below reports
    // failure; without it a caller cannot tell a typed 0 from bad text.
    if (translated)
        *translated = FALSE;
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return 0;
    char buffer[64] = {};
    GetWindowText(control, buffer, sizeof buffer);
    const char* at = buffer;
    while (*at == ' ')
        ++at;
    bool negative = false;
    // For an unsigned read the minus sign is left in place and fails the digit test that follows.
    if (*at == '-' && isSigned) {
        negative = true;
        ++at;
    }
    if (*at < '0' || *at > '9')
        return 0;
    unsigned long long value = 0;
    while (*at >= '0' && *at <= '9') {
        value = value * 10 + (unsigned)(*at - '0');
        // Testing after each digit keeps value within 32 bits before the next multiplication, so a
        // long run of digits cannot wrap the 64-bit sum.
        if (value > 0xFFFFFFFFull)
            return 0;
        ++at;
    }
    while (*at == ' ')
        ++at;
    if (*at)
        return 0;
    if (isSigned) {
        // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
        if ((!negative && value > (unsigned long long)INT_MAX) || (negative && value > (unsigned long long)INT_MAX + 1))
            return 0;
        if (translated)
            *translated = TRUE;
        return negative ? (UINT)(-(long long)value) : (UINT)value;
    }
    if (translated)
        *translated = TRUE;
    return (UINT)value;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND control = GetDlgItem(dialog, id);
    if (!control)
        return FALSE;
    SendMessage(control, BM_SETCHECK, check, 0);
    return TRUE;
}

UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? (UINT)SendMessage(control, BM_GETCHECK, 0, 0) : 0;
}

BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    if (!IsWindow(dialog))
        return FALSE;
    // The list is copied because a child's handling of the message could change it. A checkId
    // outside the range unchecks the whole range.
    for (HWND child : std::vector<HWND>(dialog->children)) {
        int id = (int)child->id;
        if (id >= firstId && id <= lastId)
            SendMessage(child, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return TRUE;
}

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(dialog, id);
    return control ? SendMessage(control, message, wParam, lParam) : 0;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog))
        return nullptr;
    const auto& children = dialog->children;
    int count = (int)children.size();
    if (count == 0)
        return nullptr;
    int start = -1;
    for (int i = 0; i < count; ++i) {
        if (children[(size_t)i] == control)
            start = i;
    }
    // A control that is null or not a direct child starts one step outside the list: forwards the
    // first index tried is 0, backwards it is count - 1.
    if (start < 0)
        start = previous ? 0 : count - 1;
    for (int step = 1; step <= count; ++step) {
        // Adding count * 2 keeps the dividend from going negative: with start 0, step 5 and count
        // 5 it is 5, giving index 0. The last step lands on the start itself, so a lone tab stop
        // is its own successor.
        int index = previous ? (start - step + count * 2) % count : (start + step) % count;
        HWND candidate = children[(size_t)index];
        if (Reachable(candidate) && (candidate->style & WS_TABSTOP))
            return candidate;
    }
    return nullptr;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous)
{
    if (!IsWindow(dialog) || !IsWindow(control))
        return nullptr;
    std::vector<HWND> group = ControlGroupOf(control);
    int count = (int)group.size();
    int start = 0;
    for (int i = 0; i < count; ++i) {
        if (group[(size_t)i] == control)
            start = i;
    }
    for (int step = 1; step <= count; ++step) {
        int index = previous ? (start - step + count * 2) % count : (start + step) % count;
        if (Reachable(group[(size_t)index]))
            return group[(size_t)index];
    }
    // With no reachable member, not even control itself, the caller gets control back and
    // HandleDialogKey leaves the focus alone.
    return control;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect)
{
    if (!IsWindow(dialog) || !dialog->dialog || !rect)
        return FALSE;
    *rect = DialogUnitsToPixels(*rect, SIZE{dialog->dialog->baseUnitX, dialog->dialog->baseUnitY});
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    // Measured for this one font; a dialog with another font needs MapDialogRect, which uses the
    // units stored when it was created.
    SIZE base = DialogFontBaseUnits("MS Sans Serif", 8);
    return MAKELONG((WORD)base.cx, (WORD)base.cy);
}
