// The print settings dialogs: Print Settings (152, lace designs 296) with
// its menu 322, Tiling (206) and the print borders (154 in centimetres, 212
// in inches).
#pragma once

void RegisterPrintSettingsDialogTemplates();
