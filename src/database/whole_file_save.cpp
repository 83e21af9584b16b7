#include "database/whole_file_save.h"

#include "database/database_files.h"
#include "foundation/streams.h"
#include "platform/base/files.h"

#include <cstring>
#include <string>

namespace {


std::string SaveFolderOf(const char* path)
{
    const char* slash = std::strrchr(path, '\\');
    return slash ? std::string(path, (size_t)(slash - path)) : std::string(".");
}

} // namespace

BOOL SaveWholeFile(const char* path, const std::function<BOOL(CStream*)>& write)
{
    CStream* content = OpenStream(nullptr, database_files::kModeMemory, FALSE);
    if (!content)
        return FALSE;
    if (!write(content)) {
        CloseStream(content);
        return FALSE;
    }
    char newName[MAX_PATH];
    CStream* file = nullptr;
    if (GetTempFileName(SaveFolderOf(path).c_str(), "TVL", 0, newName) != 0) {
        file = OpenStream(newName, database_files::kModeCreateBinary, FALSE);
        if (!file)
            DeleteFile(newName);
    }
    if (!file) {
        CloseStream(content);
        return FALSE;
    }
    AppendStream(file, content);
    const bool complete = GetStreamLength(file) == GetStreamLength(content);
    CloseStream(file);
    CloseStream(content);
    if (!complete || !MoveFileEx(newName, path, MOVEFILE_REPLACE_EXISTING)) {
        DeleteFile(newName);
        return FALSE;
    }
    return TRUE;
}
