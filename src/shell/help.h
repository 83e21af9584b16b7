// The program's help: the current help context and keyword look-ups.
#pragma once

// Opens the help for the current help context; answers 0.
int ShowContextHelp();
// Opens the help at the keyword.
void ShowHelpKeyword(const char* keyword);
// Sets the help context to a command id (keyword null) or a keyword.
void SetHelpContext(int commandId, const char* keyword);
