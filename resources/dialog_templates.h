// The program's dialog templates, registered by id with the platform's
// dialog manager.
#pragma once

// Registers every template of the program; call once at start.
void RegisterProgramDialogTemplates();
