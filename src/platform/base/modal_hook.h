// The test hook of everything modal. Before a message box, a dialog's
// modal loop or one of the common dialogs blocks, it describes what it asks
// in a ModalRequest and offers it to the installed hooks. A hook that
// answers ends the modal thing at once with that answer, without showing
// anything; when no hook answers, the real window is shown.
//
// Hooks stack: the one installed last is asked first, and a hook that
// declines passes the request on to the one installed before it. Tests
// install a failing hook at the bottom (so that nothing modal ever waits for
// a user) and expectations on top of it.
#pragma once

#include "platform/base/windows_types.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

enum class ModalKind {
    MessageBox,
    Dialog,
    FileDialog,
    ColourDialog,
    FontDialog,
    PrintDialog,
    PageSetupDialog,
    FolderDialog,
    PopupMenu,
    DragDrop,
};

// A short lower-case name of the kind ("message box", "dialog", ...), for
// test reports.
const char* ModalKindName(ModalKind kind);

struct ModalRequest {
    ModalKind kind = ModalKind::MessageBox;
    HWND owner = nullptr;
    // Message box: its text and caption (Windows-1252) and its MB_ style.
    // Other kinds: the caption of the window when it has one.
    std::string text;
    std::string caption;
    UINT style = 0;
    // Dialogs: the template id and the dialog's own window, so that a hook
    // can reach its controls. Message boxes: the shown window the box
    // stands in front of (null when it is no window of the program's).
    UINT id = 0;
    HWND window = nullptr;
    // The object behind the request (the dialog, the file dialog, ...), for
    // hooks that fill in or read back what only that kind has. What it
    // points to is documented by each kind's owner; it lives only for the
    // hook call.
    // Dialogs: the CDialog of CDialog::DoModal, null for DialogBox. The
    // dialog is open, initialised and shown when it is asked about: a hook
    // may set its controls, click its buttons (input_simulation.h) or call
    // EndDialog; the result it gave EndDialog wins over the hook's answer,
    // and an answer ends a dialog still open with that result.
    void* data = nullptr;
};

// Returns the answer (the value the modal thing returns: IDOK, IDYES, ...)
// or nothing to pass the request on.
using ModalHook = std::function<std::optional<INT_PTR>(const ModalRequest&)>;

// Installs a hook for the lifetime of the object.
class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook);
    ~ScopedModalHook();
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    std::shared_ptr<ModalHook> m_hook;
};

// Offers the request to the installed hooks, newest first; the first answer
// wins. Every modal thing calls this before it blocks. A hook may itself open
// modal things (they are offered to all hooks again) and may install or
// remove hooks.
std::optional<INT_PTR> AskModalHook(const ModalRequest& request);

bool IsModalHookInstalled();

// The answer that changes nothing: the cancelling button of a message box
// (MessageBoxCancelResult), IDCANCEL for every other kind.
INT_PTR ModalCancelResult(const ModalRequest& request);
