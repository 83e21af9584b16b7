// The File menu's Database commands: Search Database (4320), Scan Folder
// (4321), Create Database (4329) and Browse Active Designs (4769), and the
// To Do List (4326), Backup Files (4462) and Restore Files (4463).
#pragma once

#include "platform/base/windows_types.h"

class CWnd;

// TRUE when the command is one of these (and has run).
BOOL RunDatabaseCommand(int id, CWnd* frame);
// Opens the chosen design as the database dialogs do: on success it goes on
// the recent list and everything is redrawn, else "Could not load file %s!".
BOOL OpenChosenDesign(const char* path);
