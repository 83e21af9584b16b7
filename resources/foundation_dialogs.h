// Templates of the shared dialogs: the meter and progress box, the status
// window, the Select Folder dialog and the message that can be switched off.
#pragma once

void RegisterFoundationDialogTemplates();
