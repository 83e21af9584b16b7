// Dialogs on handles: running a template modally or modeless with a
// dialog procedure, the dialog manager's keyboard and its control calls.
#pragma once

#include "platform/windows/messages.h"
#include "platform/windows/window_styles.h"

// Runs the dialog of the template modally; returns what EndDialog was
// given, or -1 when the template is missing or the dialog cannot be made.
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// Creates the dialog modeless; it shows itself when its template is
// visible. Null on failure.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Handles the dialog keys of a queued key message (Tab, Enter, Escape,
// arrows in radio groups); TRUE when the message was used.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

BOOL SetDlgItemText(HWND dialog, int id, LPCSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// The control's text as a number: spaces around it are allowed, anything
// else (or a number out of range) sets *translated to FALSE and gives 0.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units to pixels with the dialog's font.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The base units of the system dialog font: width in the low word,
// height in the high word.
LONG GetDialogBaseUnits();
// The template id a dialog was made from; 0 for other windows.
int GetDialogTemplateId(HWND dialog);
