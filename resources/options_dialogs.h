#pragma once

// The program-wide Options dialog (141).
void RegisterOptionsDialogTemplates();
