/*
 * Keeps a list of folders as lines of a single setting. Adding reads the stored list, compares
 * folders by a normalised key, and writes the whole list back only when something new was found.
 */
#include "database/backed_up_folders.h"

#include "foundation/settings_file.h"

#include <string>
#include <unordered_set>

namespace {

constexpr const char* kBackupSection = "Backup";
constexpr const char* kFoldersKey = "BackedUpFolders";

std::string FolderListKey(const CString& folder)
{
    CString key = folder;
    key.MakeLower();
    // The length test keeps a lone slash from becoming empty; "C:\Work\" gives "c:\work".
    while (key.GetLength() > 1 && (key.Right(1) == "\\" || key.Right(1) == "/"))
        key = key.Left(key.GetLength() - 1);
    return key.GetString();
}

} // namespace

std::vector<CString> GetRememberedBackedUpFolders()
{
    std::vector<CString> folders;
    CString rest = GetSettingLines(kBackupSection, kFoldersKey, "");
    while (!rest.IsEmpty()) {
        const int end = rest.Find("\r\n");
        const CString line = end < 0 ? rest : rest.Left(end);
        // With no line break left the rest becomes empty, which ends the loop.
        rest = end < 0 ? CString() : rest.Mid(end + 2);
        if (!line.IsEmpty())
            folders.push_back(line);
    }
    return folders;
}

void RememberBackedUpFolders(const std::vector<CString>& folders)
{
    std::vector<CString> kept = GetRememberedBackedUpFolders();
    std::unordered_set<std::string> known;
    for (const CString& folder : kept)
        known.insert(FolderListKey(folder));
    bool added = false;
    for (const CString& folder : folders) {
        // The insert also records the key, so "C:\A" and "c:\a\" in one call add only the first,
        // stored as spelled.
        if (!folder.IsEmpty() && known.insert(FolderListKey(folder)).second) {
            kept.push_back(folder);
            added = true;
        }
    }
    if (!added)
        return;
    CString text;
    for (const CString& folder : kept)
        text += (text.IsEmpty() ? "" : "\r\n") + folder;
    WriteSettingLines(kBackupSection, kFoldersKey, text);
}
