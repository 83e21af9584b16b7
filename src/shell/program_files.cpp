/*
 * Builds paths from the folder of the running executable and opens files as C run-time handles,
 * which the caller has to close. Names pass through GetProgramFilePath, whether they are opened
 * here or only copied into a buffer.
 */
#include "shell/program_files.h"

#include "foundation/program_settings.h"
#include "platform/base/files.h"

#include <cstring>

CString GetProgramFolderPath()
{
    char path[MAX_PATH];
    DWORD length = GetModuleFileName(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means that the path was cut off, so it counts as a failure.
    if (length == 0 || length >= MAX_PATH)
        return CString();
    CString folder(path, (int)length);
    int slash = folder.ReverseFind('\\');
    if (slash < 0)
        return CString();
    // Keep the backslash of a drive's root ("C:\").
    return folder.Left(slash == 2 && folder[1] == ':' ? slash + 1 : slash);
}

CString* GetProgramFilePath(CString* out, const char* name)
{
    CString text(name ? name : "");
    if (text.Find('\\') >= 0) {
        *out = text;
        return out;
    }
    CString folder = GetProgramFolderPath();
    // A drive's root already ends in a backslash: "C:\" and "a.bsy" give "C:\a.bsy".
    if (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\')
        out->Format("%s%s", folder.GetString(), text.GetString());
    else
        out->Format("%s\\%s", folder.GetString(), text.GetString());
    return out;
}

int OpenFileHandle(const char* path, BOOL readOnly)
{
    return crt_open(path, CRT_O_BINARY | (readOnly ? CRT_O_RDONLY : CRT_O_RDWR));
}

int OpenProgramFile(const char* name, BOOL readOnly)
{
    CString path;
    GetProgramFilePath(&path, name);
    return OpenFileHandle(path, readOnly);
}

int CreateFileHandle(const char* path)
{
    int handle = crt_open(path, CRT_O_CREAT | CRT_O_TRUNC | CRT_O_WRONLY | CRT_O_BINARY,
                          CRT_S_IREAD | CRT_S_IWRITE);
    if (handle < 0)
        return -1;
    // The first handle can only write; the file is opened again for both directions, this time
    // without emptying it.
    crt_close(handle);
    return crt_open(path, CRT_O_BINARY | CRT_O_RDWR);
}

void LocateProgramFolder()
{
    const int handle = OpenProgramFile("tavel.bsy", TRUE);
    if (handle < 0)
        return;
    crt_close(handle);
    SetLastPath(GetProgramFolderPath());
}

void GetProgramFilePathBuf(char* out, const char* name)
{
    CString path;
    GetProgramFilePath(&path, name);
    std::strncpy(out, path, MAX_PATH - 1);
    // strncpy writes no terminator when the path fills the whole count.
    out[MAX_PATH - 1] = '\0';
}
