// The dialog templates of the fill style dialogs: Fill Style, Pattern
// Names, Select Fill Style, Repeat Settings, Edit Fill Styles, Pattern
// Line and the Pattern Pad and Motif Pad dialogs.
#pragma once

void RegisterFillDialogTemplates();
