#include "printsettings/print_settings_dialog.h"

int RunPrintSettingsDialog(int, BOOL* previewRequested)
{
    *previewRequested = FALSE;
    return IDOK;
}

BOOL RunPrintWizard()
{
    return TRUE;
}
