// Lets tests drive modal dialogs headlessly: the hook is called for every
// modal dialog once it has been initialised and shown, with its window and
// template id. It may set controls, send commands and end the dialog; a
// dialog it leaves open runs its message loop as usual.
#pragma once

#include "platform/windows_types.h"

#include <functional>

typedef std::function<void(HWND dialog, int templateId)> ModalDialogHook;

// Installs the hook (an empty one removes it); returns the previous one.
ModalDialogHook SetModalDialogHook(ModalDialogHook hook);
bool HasModalDialogHook();
