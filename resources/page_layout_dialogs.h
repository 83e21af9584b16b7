// Templates of the page layout's dialogs: Design/Key Area, Picture Area,
// Insert Page and Page Layout Open.
#pragma once

void RegisterPageLayoutDialogTemplates();
