#include "database/design_file_operations.h"

#include "foundation/message_boxes.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"

BOOL CopyDesignFile(const char* source, const char* destination, BOOL ask)
{
    if (crt_access(source, 0) != 0)
        return FALSE;
    if (crt_access(destination, 0) == 0) {
        // An existing file is never overwritten without the user's consent.
        CString question;
        question.Format("The file %s already exists, do you wish to overwrite it?", destination);
        if (!ask || !AskYesNo("Overwrite", question))
            return FALSE;
    }
    if (!CopyFile(source, destination, FALSE)) {
        if (ask) {
            CString text;
            text.Format("Failed to copy %s", destination);
            ShowError(text);
        }
        return FALSE;
    }
    return TRUE;
}

BOOL DeleteDesignFile(const char* path, BOOL report)
{
    if (DeleteFile(path))
        return TRUE;
    if (report) {
        CString text;
        text.Format("Failed to delete file %s", path);
        ShowError(text);
    }
    return FALSE;
}
