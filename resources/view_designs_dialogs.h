#pragma once

// The View Designs (456) and Alter Embedded Design (509) dialogs.
void RegisterViewDesignsDialogTemplates();
