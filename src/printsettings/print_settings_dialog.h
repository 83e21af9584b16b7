// The Print Settings dialog and the Print Wizard as a run of print settings
// shows them.
#pragma once

#include "platform/base/windows_types.h"

// Runs the dialog over the working values: IDOK when the values are to be
// stored, 0 when the run ends without them; previewRequested is set when
// the user chose "Print Preview".
int RunPrintSettingsDialog(int initialCommand, BOOL* previewRequested);
// Runs the Print Wizard over the active document's print settings; TRUE
// when it ended with Finish.
BOOL RunPrintWizard();
