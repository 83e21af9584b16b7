// The dialog templates of the motif library browser and the dialogs that
// add to and edit its libraries, Framing, Frame Width and Create or
// Replace Shapes and Motif Border Settings.
#pragma once

void RegisterLibraryDialogTemplates();
