// The plain message boxes through which the program reports errors and asks
// questions. Each is modal over the main window and first closes the
// start-up dialog, so that no box hides behind it.
#pragma once

#include "platform/base/windows_types.h"

// An OK box with the exclamation icon.
void ShowMessageBox(const char* text, const char* caption);
// An OK box with the information icon and the product name as caption,
// for news that is not a fault.
void ShowInformation(const char* text);
// A report of work done, under its own caption, with the information icon.
void ShowInformationBox(const char* text, const char* caption);
// The standard error report: ShowMessageBox with the product name as
// caption.
void ShowError(const char* text);
void ShowErrorMessage(const char* text);
// Formats the message with the file name ("<untitled>" when it is empty);
// the formatted text is cut to 255 characters.
void ShowErrorForFile(const char* format, const char* fileName);
// A Yes/No question; TRUE for Yes.
BOOL AskYesNo(const char* caption, const char* text);
// The save-changes question of a document's close check. kind 1 asks about
// a design, 3 about a template, any other kind about a font. On Yes the save
// command is sent to the main frame; a save that could not be carried out
// gives IDCANCEL. Returns IDYES, IDNO or IDCANCEL.
int AskSaveChanges(int kind, const char* name, int saveCommand);
