// The print job of the to-do list, run from the To Do List dialog's
// Print... button.
#pragma once

#include "platform/base/windows_types.h"

class CToDoListDlg;

// Asks for the printer and the pages, then prints the dialog's pages.
// TRUE when everything printed or the user cancelled; FALSE after a
// failure.
BOOL PrintToDoList(CToDoListDlg* dialog);
