#include "database/whole_file_save.h"

#include "database/database_files.h"
#include "foundation/replacing_stream.h"
#include "foundation/streams.h"


// The content is made whole in memory first, so that a writer that fails
// leaves the file alone; the file is then replaced only when every byte of
// it is on the disk (platform/base/replacing_file.h).
BOOL SaveWholeFile(const char* path, const std::function<BOOL(CStream*)>& write)
{
    CStream* content = OpenStream(nullptr, database_files::kModeMemory, FALSE);
    if (!content)
        return FALSE;
    if (!write(content)) {
        CloseStream(content);
        return FALSE;
    }
    CStream* file = OpenReplacingStream(path);
    if (!file) {
        CloseStream(content);
        return FALSE;
    }
    AppendStream(file, content);
    const bool complete = GetStreamLength(file) == GetStreamLength(content);
    CloseStream(content);
    if (!complete) {
        AbandonStream(file);
        return FALSE;
    }
    return CloseStream(file) == 0;
}
