// The folders the user chose to back up in Backup Files, remembered in the
// program's settings when the dialog's OK starts a backup. Together with
// the program folder they are the only places a restore may write: the
// backup index is a file on disk like any other and may list any folder.
#pragma once

#include "platform/base/cstring.h"

#include <vector>

// Adds the folders to those remembered (each once, without regard to
// case); folders chosen in earlier backups stay, so that their copies can
// still go back.
void RememberBackedUpFolders(const std::vector<CString>& folders);
std::vector<CString> GetRememberedBackedUpFolders();
