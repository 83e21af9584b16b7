// Driving a program dialog from the modal hook while it is open, as a
// user would: set its controls, then press OK.
#pragma once

#include "platform/base/modal_hook.h"
#include "platform/windows/control_messages.h"
#include "platform/windows/dialog.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/message_queue.h"
#include "platform/windows/window.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

// A hook for the dialog of the template: act on its window, then click OK
// (control 1). Every other modal request is passed on.
inline ModalHook DriveDialog(UINT templateId, std::function<void(HWND)> act)
{
    return [templateId, act = std::move(act)](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != templateId)
            return std::nullopt;
        act(request.window);
        SimulateClick(GetDlgItem(request.window, 1));
        return IDOK;
    };
}

// A picture read by the imaging control is first shown in Adjust Image
// (template 447): taken as it is (OK), every other request going to next.
inline ModalHook PastAdjustImage(ModalHook next)
{
    return [next = std::move(next)](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind == ModalKind::Dialog && request.id == 447)
            return IDOK;
        return next(request);
    };
}

// The text of a control of a dialog.
inline std::string DialogItemText(HWND dialog, int id)
{
    char text[128] = "";
    GetDlgItemText(dialog, id, text, sizeof(text));
    return text;
}

// A click on an up-down control of the dialog: the notification its
// parent gets (UDN_DELTAPOS) with the step, as the control sends it.
inline void SendSpinStep(HWND dialog, int id, int step)
{
    NMUPDOWN change{};
    change.hdr.hwndFrom = GetDlgItem(dialog, id);
    change.hdr.idFrom = (UINT_PTR)id;
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = step;
    SendMessage(dialog, WM_NOTIFY, (WPARAM)id, (LPARAM)&change);
}

// Tabbing out of an edit of the dialog: its EN_KILLFOCUS notification.
inline void LeaveControl(HWND dialog, int id)
{
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), (LPARAM)GetDlgItem(dialog, id));
}

// The texts of a tab control's tabs, in order.
inline std::vector<std::string> TabItemTexts(HWND tabs)
{
    std::vector<std::string> texts;
    for (int i = 0; i < (int)SendMessage(tabs, TCM_GETITEMCOUNT, 0, 0); ++i) {
        char text[256] = {};
        TCITEM item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessage(tabs, TCM_GETITEM, (WPARAM)i, (LPARAM)&item);
        texts.push_back(text);
    }
    return texts;
}
