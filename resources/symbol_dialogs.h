// The dialog templates of the symbol editor, its TrueType symbols and the
// symbol files dialogs.
#pragma once

void RegisterSymbolDialogTemplates();
