// The folders the program knows, in native form (UTF-8, '/' separators):
//
// - the program folder, where the program's data files live and where it
//   keeps its own files: $TAVEL_HOME when set, else the user's data folder
//   ($XDG_DATA_HOME/tavel, by default ~/.local/share/tavel). At start it is
//   filled with the shipped data files it lacks;
// - the configuration folder, which stands for the Windows folder: settings
//   files given by a bare name are placed there ($XDG_CONFIG_HOME/tavel, by
//   default ~/.config/tavel), and so is the registry profile;
// - the temporary folder ($TMPDIR, by default /tmp).
//
// The program itself reaches them in Windows form through
// GetModuleFileName, GetWindowsDirectory and GetTempPath.
#pragma once

#include "platform/base/windows_types.h"

#include <string>

std::string GetProgramFolder();
std::string GetConfigFolder();
std::string GetTempFolder();
// The user's documents folder: the one the desktop's user folders name
// (XDG_DOCUMENTS_DIR of $XDG_CONFIG_HOME/user-dirs.dirs) when it exists,
// else ~/Documents when it exists, else the home folder.
std::string GetDocumentsFolder();

// The folder the shipped data files are installed in: data/ beside the
// executable when there is one, else the data folder of the source tree the
// program was built from.
std::string GetShippedDataFolder();

// Creates the program folder when it is missing and copies into it every
// shipped data file it lacks (a file present in any case of its name counts
// as present); files already there are never replaced. FALSE when the
// folder cannot be created or a file cannot be copied.
bool PrepareProgramFolder();

// The copying step of PrepareProgramFolder: copies into the folder to every
// file and folder below from that it lacks; names beginning with a dot are
// left out.
bool CopyMissingFiles(const std::string& from, const std::string& to);

// The INI file that holds the registry profile of an application under a
// registry key ("<configuration folder>/<key>/<application>.ini"; without a
// key, "<configuration folder>/<application>.ini"), in Windows form, ready
// for the private profile calls (platform/profile.h). Creates the folder.
std::string GetRegistryProfilePath(const char* registryKey, const char* applicationName);

// The configuration folder in Windows form: its length, or, when the buffer
// is too small, the size the buffer needs (terminator included).
UINT GetWindowsDirectory(char* buffer, UINT size);
