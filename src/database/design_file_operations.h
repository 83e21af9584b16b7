// Copying, moving, renaming and deleting design files on disk with the
// file database kept in step: a copy gets a record of its own taken over
// from its source's, a file that is gone loses its record. With ask the
// user is asked before anything is overwritten or deleted and told of
// failures.
#pragma once

#include "foundation/base_dialog.h"
#include "platform/base/windows_types.h"

// Copies source to destination. An existing destination is overwritten
// only when ask is TRUE and the user agrees ("Overwrite"); with ask a
// failed copy is reported. TRUE when the file was copied.
BOOL CopyDesignFile(const char* source, const char* destination, BOOL ask);
// The same into the folder under the source's own name.
BOOL CopyDesignFileToFolder(const char* source, const char* folder, BOOL ask);
// Copies into the folder, then deletes the source; the source's record
// goes once the copy stands.
BOOL MoveDesignFileToFolder(const char* source, const char* folder, BOOL ask);
// Deletes the file; with report a failure shows "Failed to delete file %s".
BOOL DeleteDesignFile(const char* path, BOOL report);
// The list holds paths, each followed by a zero byte, and ends with one
// more zero byte. After the question (with ask) each file goes to the
// desktop's trash; only the records of the files that went are removed.
// FALSE only when the user declined.
BOOL DeleteDesignFiles(const char* list, BOOL ask);

// The Rename File dialog (402): the new name is the full path; a name that
// exists already is refused and a failed move is reported, both leaving
// the dialog open. The file's record follows it to its new name.
class CRenameFileDlg : public CHelpDialog {
public:
    CRenameFileDlg(const CString& path, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnNameChanged();
    DECLARE_MESSAGE_MAP()

private:
    CString TypedNewPath();

    CString m_oldPath;
    CString m_newPath;
};
