// The dialog templates of the motif library browser and the dialogs that
// add to and edit its libraries, Framing and Frame Width.
#pragma once

void RegisterLibraryDialogTemplates();
