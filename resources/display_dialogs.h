// Templates of the display dialogs: colour shades, stitch display,
// perforations and redraw settings.
#pragma once

void RegisterDisplayDialogTemplates();
