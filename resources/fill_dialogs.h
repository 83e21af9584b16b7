// The dialog templates of the fill style dialogs: Fill Style, Pattern
// Names, Select Fill Style, Repeat Settings and Edit Fill Styles.
#pragma once

void RegisterFillDialogTemplates();
