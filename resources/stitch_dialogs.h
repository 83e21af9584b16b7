// The dialog templates of the stitch library dialogs and the Stitch Type
// dialog.
#pragma once

void RegisterStitchDialogTemplates();
