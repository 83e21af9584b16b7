// The program's help: one help context (the last command or help keyword
// the user reached), keyword tables that turn a command into a help
// keyword, and the help files in the program folder. Help shows in the
// help window; without the help files the user is told that help is not
// installed.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// Makes the command, or with id 0 the keyword, the help context; nothing
// while the context is suspended, nor for ids of 32767 up and 4916.
void SetHelpContext(int commandId, const char* keyword);
// TRUE adds one suspension, FALSE takes one away.
void SuspendHelpContext(BOOL suspend);
// Shows help for the current context; answers 0.
int ShowContextHelp();
// Help at the keyword in the main help file.
void ShowHelpKeyword(const char* keyword);
// The help file for a command: "merrow.hlp" in a lace context,
// "memhelp.hlp" for the machine-embroidery commands, else the first
// readable main help file ("" when none is).
CString* GetHelpFileName(CString* out, int commandId);
BOOL IsLaceHelpContext();
void ShowLaceHelpTopic(int commandId);
int ShowMainHelpTopic(int commandId);
// The keywords of the two tables; "" when a table has none for the id.
const char* GetMainHelpKeyword(int commandId);
const char* GetLaceHelpKeyword(int commandId);
// Shows a help file: the help window, or the message that help is not
// installed. command is HELP_FINDER, HELP_KEY, ...
void RunHelp(const char* helpFile, UINT command, const char* keyword);

// The context, for the frame and tests.
int GetHelpContextId();
const char* GetHelpContextKeyword();
// Forgets the context and the suspensions.
void ResetHelpContext();
