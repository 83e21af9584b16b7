// The six recent-file lists (designs, stitch fonts, motifs, palettes,
// background pictures, pictures to convert), five entries each, kept in the
// configuration file.
#pragma once

#include "platform/base/windows_types.h"

constexpr int kRecentListCount = 6;
constexpr int kRecentListSize = 5;
constexpr int kRecentEntryChars = 260;

// 5 for every list.
int GetRecentListSize(int list);
// The configuration key of the entry ("file1".."file5" for list 0, ...);
// "" outside the lists.
const char* GetRecentKeyName(int list, int index);
// The entry's 260-character buffer; empty when it holds no file.
char* GetRecentEntry(int list, int index);
// Copies at most 259 characters and always terminates.
void SetRecentEntry(int list, int index, const char* text);
// Sets all thirty entries to empty.
void ClearRecentLists();

// The list a file type feeds (-1 for none): designs 0, motifs 2, stitch
// fonts 1, palettes 3, pictures to convert 5, background pictures 4.
int GetRecentListOfFileType(int fileType);
// The first menu command of a list's entries (4800, 4810, 4820, 4830,
// 4860, 4840).
int GetRecentListFirstCommand(int list);
// Puts the path at the top of its file type's list (a path already there,
// matched without regard to case, moves up; a new one pushes the fifth
// out), saves the configuration file and rebuilds the menus; -1 for a
// file type without a list.
int AddToRecentList(int fileType, const char* path);
// Rebuilds the menu entries of all lists (or one), then redraws the menu
// bar. A list whose anchor command is not in the frame's menu shows none.
void RebuildRecentMenus();
void RebuildRecentMenu(int list);
// Opens the entry behind a recent-list command; the entry moves to the
// top of its list whether the opening worked or not.
void OpenRecentEntry(int commandId);
void MoveRecentEntryToTop(int list, int index);
// The File Open routine: the open dialog (several files may be chosen),
// each file opened and put on its recent list.
void OpenFiles(BOOL ownDialog, BOOL designs, BOOL background);
