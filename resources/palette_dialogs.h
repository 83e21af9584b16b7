// The dialog templates of the palette and symbol dialogs.
#pragma once

void RegisterPaletteDialogTemplates();
