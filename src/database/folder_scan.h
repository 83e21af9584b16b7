// The Scan Folder command: brings the file database up to date with a
// folder tree. Every design file (".wxs") in the chosen folder and the
// folders below it, breadth first, is read and recorded; after each folder
// the records of files that no longer exist are dropped.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/windows_types.h"

#include <vector>

class CWnd;

// Asks for the folder ("Scan Folder") and scans it; FALSE when the user
// cancelled.
BOOL ScanFolderIntoDatabase(CWnd* parent);
// Scans the folder tree into the database without asking. A failed save of
// the database is reported; returns FALSE then. found (when given) gets the
// number of design files recorded.
BOOL ScanFolderTree(const CString& folder, CWnd* parent, int* found = nullptr);
// The design files directly in the folder, full paths, sorted by name
// (without regard to case).
std::vector<CString> ListDesignFiles(const CString& folder);
// The subfolders of the folder, full paths ("." and ".." left out).
std::vector<CString> ListSubfolders(const CString& folder);
