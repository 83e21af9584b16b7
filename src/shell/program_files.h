// Files in the program folder, reached through run-time file handles.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

// The program folder in Windows form, without a final backslash unless it
// is a drive's root.
CString GetProgramFolderPath();
// A name holding a backslash is returned unchanged; any other name is
// joined to the program folder.
CString* GetProgramFilePath(CString* out, const char* name);
// Opens the file in binary mode, read-only or for reading and writing; -1
// on failure.
int OpenFileHandle(const char* path, BOOL readOnly);
int OpenProgramFile(const char* name, BOOL readOnly);
// Creates or empties the file and opens it binary for reading and writing;
// -1 on failure.
int CreateFileHandle(const char* path);

// Settles the program folder: the folder the platform keeps the program's
// data in. When the default symbol file "tavel.bsy" is there the folder
// is remembered in the setting "LastPath".
void LocateProgramFolder();
// GetProgramFilePath into a buffer of MAX_PATH characters.
void GetProgramFilePathBuf(char* out, const char* name);
