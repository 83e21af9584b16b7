#pragma once

// The templates of the shell's bars and dialogs.
void RegisterShellDialogTemplates();
