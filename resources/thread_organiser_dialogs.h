// The thread organiser dialogs: New Thread Organiser (350) and Column
// Widths (351).
#pragma once

void RegisterThreadOrganiserDialogTemplates();
