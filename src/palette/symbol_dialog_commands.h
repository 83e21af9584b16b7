// The main frame's symbol commands: "Edit Symbols..." (4150) runs the
// symbol editor, "Symbol Files..." (4759) the symbol files dialog.
#pragma once

#include "platform/base/windows_types.h"

// TRUE when the command is one of these (and has run).
BOOL RunSymbolDialogCommand(int commandId);
