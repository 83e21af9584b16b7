// What the printing tests do as a user would: type into the Text Area
// dialog.
#pragma once

#include "../shell/shell_fixture.h"
#include "platform/gdi/printers.h"
#include "platform/windows/input_simulation.h"
#include "platform/windows/window.h"
#include "support/dialog_driving.h"
#include "support/modal_expectations.h"

#include <cstdio>
#include <functional>
#include <string>

// The Text Area dialog typing the text and pressing OK.
inline ModalHook TypeIntoTextAreaDialog(const char* text)
{
    return [text](const ModalRequest& request) -> std::optional<INT_PTR> {
        if (request.kind != ModalKind::Dialog || request.id != 334)
            return std::nullopt;
        SimulateTyping(GetDlgItem(request.window, 1718), text);
        SimulateClick(GetDlgItem(request.window, IDOK));
        return IDOK;
    };
}
