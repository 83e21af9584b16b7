// What the printing tests do as a user would: type into the Text Area
// dialog, and print through a command to the "PDF File" printer.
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

// The command chosen (by `choose`) prints to the "PDF File" printer into
// the file; the settings dialog of the template given, if any, is
// accepted as it comes up.
inline bool PrintToPdfPrinter(const std::function<bool(int)>& choose, const std::string& pdf, int command,
                              UINT settingsDialog = 0)
{
    std::remove(pdf.c_str());
    FileDialogAnswers output;
    output.answers = {{WindowsPathFromNative(pdf)}};
    ModalRecorder files(output.Hook());
    ScopedModalHook print(DriveDialog(1538, [](HWND window) {
        SendMessage(GetDlgItem(window, 1139), CB_SELECTSTRING, (WPARAM)-1, (LPARAM)PdfPrinterName);
    }));
    ScopedModalHook settings(DriveDialog(settingsDialog, [](HWND) {}));
    return choose(command);
}
