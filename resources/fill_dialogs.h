// The dialog templates of the fill style dialogs: Fill Style, Pattern
// Names, Select Fill Style, Repeat Settings, Edit Fill Styles and Pattern
// Line.
#pragma once

void RegisterFillDialogTemplates();
