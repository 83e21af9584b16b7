/*
 * Copies, moves, deletes and renames files on disk and keeps the records of the file database in
 * line with them. Copying, trashing and renaming act on the disk first and change records only for
 * files where that succeeded. The database is loaded afresh for the operation, edited in memory
 * and saved only when a record was affected. A move is put together from the copy, the removal of
 * the record and the delete, while the rename dialog does its own move and record update on OK.
 */
#include "database/design_file_operations.h"

#include "database/database_files.h"
#include "database/file_database.h"
#include "foundation/message_boxes.h"
#include "platform/base/cstring.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/trash.h"

#include <cstring>
#include <vector>

namespace {

constexpr UINT kRenameTemplate = 402;
constexpr int kOldPathLabel = 2028;
constexpr int kNewNameEdit = 1736;

CString FileNameOf(const char* path)
{
    // Without a backslash ReverseFind gives -1, so Mid starts at 0 and the whole string is the
    // name. In C:\Art\rose.dat the last backslash is at 6 and the name starts at 7.
    const CString full = path;
    return full.Mid(full.ReverseFind('\\') + 1);
}

// Removes the records of the paths and saves the database when one went.
void RemoveRecords(const std::vector<CString>& paths)
{
    CFileDatabase database;
    database.Load();
    bool removed = false;
    for (const CString& path : paths) {
        // Each path is looked up afresh, as a removal moves the records behind it one place down
        // and an index taken earlier would point at the wrong one.
        const int index = database.FindIndex(path);
        if (index < 0)
            continue;
        database.Remove(*database.GetRecord(index));
        removed = true;
    }
    if (removed)
        database.Save();
}

} // namespace

BOOL CopyDesignFile(const char* source, const char* destination, BOOL ask)
{
    if (crt_access(source, 4) != 0)
        return FALSE;
    if (crt_access(destination, 0) == 0) {
        // An existing file is never overwritten without the user's consent.
        CString question;
        question.Format("The file %s already exists, do you wish to overwrite it?", destination);
        // Without ask the copy is refused here, so a silent caller cannot replace a file.
        if (!ask || !AskYesNo("Overwrite", question))
            return FALSE;
    }
    // FALSE lets CopyFile replace an existing file; consent for that was settled above.
    if (!CopyFile(source, destination, FALSE)) {
        if (ask) {
            CString text;
            text.Format("Failed to copy %s", destination);
            ShowError(text);
        }
        return FALSE;
    }
    CFileDatabase database;
    database.Load();
    const int index = database.FindIndex(source);
    if (index >= 0) {
        // The copy keeps its source's other fields and takes only the new path. A source without a
        // record gives its copy none.
        CFileDbRecord copy = *database.GetRecord(index);
        copy.m_strPath = destination;
        database.AddOrUpdate(copy);
        database.Save();
    }
    return TRUE;
}

BOOL CopyDesignFileToFolder(const char* source, const char* folder, BOOL ask)
{
    const CString destination = database_files::WithBackslash(folder) + FileNameOf(source);
    return CopyDesignFile(source, destination, ask);
}

BOOL MoveDesignFileToFolder(const char* source, const char* folder, BOOL ask)
{
    if (!CopyDesignFileToFolder(source, folder, ask))
        return FALSE;
    RemoveRecords({source});
    // FALSE from this step means that the copy stands and only the delete failed.
    return DeleteDesignFile(source, ask);
}

// Leaves the database alone; a caller that wants the record gone removes it itself, as
// MoveDesignFileToFolder does.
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

BOOL DeleteDesignFiles(const char* list, BOOL ask)
{
    if (ask && !AskYesNo("Delete Files", "Do you wish to delete the selected files?"))
        return FALSE;
    std::vector<CString> deleted;
    // With the bytes a, 0, b, 0, 0 the step of strlen plus one leads from a to b and then to the
    // closing zero, which ends the loop. A null or empty list deletes nothing.
    for (const char* path = list; path && *path; path += strlen(path) + 1) {
        if (MoveFileToTrash(path)) {
            deleted.push_back(path);
        } else if (ask) {
            CString text;
            text.Format("Failed to delete file %s", path);
            ShowError(text);
        }
    }
    // A file that is still there keeps its record.
    RemoveRecords(deleted);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CRenameFileDlg, CHelpDialog)
ON_EN_CHANGE(kNewNameEdit, OnNameChanged)
END_MESSAGE_MAP()

CRenameFileDlg::CRenameFileDlg(const CString& path, CWnd* parent)
    : CHelpDialog(kRenameTemplate, parent), m_oldPath(path), m_newPath(path)
{
}

void CRenameFileDlg::DoDataExchange(CDataExchange* dx)
{
    CBaseDialog::DoDataExchange(dx);
    DDX_Text(dx, kOldPathLabel, m_oldPath);
    DDX_PathText(dx, kNewNameEdit, m_newPath);
}

BOOL CRenameFileDlg::OnInitDialog()
{
    const BOOL result = CBaseDialog::OnInitDialog();
    // Comes after the base call has set up the fields: the name still equals the old one, so OK
    // stays off until OnNameChanged sees a difference.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    return result;
}

void CRenameFileDlg::OnNameChanged()
{
    // A change of case alone counts.
    GetDlgItem(IDOK)->EnableWindow(TypedNewPath() != m_oldPath);
}

// The new name as typed, in either form, in the program's form.
CString CRenameFileDlg::TypedNewPath()
{
    CString text;
    GetDlgItemText(kNewNameEdit, text);
    return CString(WindowsFormOfTypedPath(text.GetString()).c_str());
}

void CRenameFileDlg::OnOK()
{
    m_newPath = TypedNewPath();
    if (crt_access(m_newPath, 0) == 0) {
        ShowError("The file " + m_newPath + " already exists\nPlease enter a new filename");
        return;
    }
    if (!MoveFile(m_oldPath, m_newPath)) {
        ShowError("Failed to rename the file " + m_oldPath + " to " + m_newPath);
        return;
    }
    // The record follows the file, so that it stays on the path that
    // exists.
    CFileDatabase database;
    database.Load();
    const int index = database.FindIndex(m_oldPath);
    if (index >= 0) {
        // Remove finds the record by its path, so it must run while the copy still holds the old
        // one. A file without a record is renamed without gaining one.
        CFileDbRecord moved = *database.GetRecord(index);
        database.Remove(moved);
        moved.m_strPath = m_newPath;
        database.AddOrUpdate(moved);
        database.Save();
    }
    EndDialog(IDOK);
}

