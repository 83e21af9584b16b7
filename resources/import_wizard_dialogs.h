// The dialog templates of the Convert Wizard's pages and of the Template
// Selector.
#pragma once

void RegisterImportWizardDialogTemplates();
