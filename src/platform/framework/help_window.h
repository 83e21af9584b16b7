// The program's help window: a help file shown in a window of its own,
// opened at a keyword. The program's help files are HTML pages; a help
// file name is looked up with the extension ".html" first, then as given.
#pragma once

#include "platform/base/windows_types.h"

// WinHelp's commands that the program uses.
constexpr UINT HELP_HELPONHELP = 4;
constexpr UINT HELP_FINDER = 11;
constexpr UINT HELP_KEY = 257;
constexpr UINT HELP_PARTIALKEY = 261;

// Shows the help file (a Windows path) in the help window: its contents
// for HELP_FINDER and HELP_HELPONHELP, the first place that names the
// keyword for HELP_KEY and HELP_PARTIALKEY (the contents when no place
// does). FALSE, with nothing shown, when the file is not there.
BOOL ShowHelpFile(const char* helpFile, UINT command, const char* keyword);
// Whether the help window is open, and what it shows: the native path of
// the file and the keyword it was opened at.
BOOL IsHelpWindowShown();
const char* GetShownHelpFile();
const char* GetShownHelpKeyword();
void CloseHelpWindow();
