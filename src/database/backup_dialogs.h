// The Backup Files (451) and Restore Files (452) dialogs of the Tools
// menu. Each owns an archive, loaded with the dialog and written back when
// the dialog goes, if it changed: the folders added or removed in Backup
// Files are kept whether it ends with OK or Cancel.
#pragma once

#include "database/backup_archive.h"
#include "foundation/base_dialog.h"
#include "platform/windows/list_ctrl.h"

struct NMHDR;

class CBackupFilesDlg : public CHelpDialog {
public:
    explicit CBackupFilesDlg(CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnReset();
    void OnBrowse();
    void OnAddFolder();
    void OnRemoveFolder();
    DECLARE_MESSAGE_MAP()

private:
    void FillFolders();
    // The Select Folder dialog from the destination text; FALSE on Cancel.
    BOOL ChooseFolder(CString* folder);

    CBackupArchive m_archive;
    int m_onlyChanged = 1;
    int m_reset = 0;
    CString m_destination;
    int m_longNames = 0;
};

class CRestoreFilesDlg : public CHelpDialog {
public:
    explicit CRestoreFilesDlg(CWnd* parent);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnColumnClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // Whether the chosen copy may go back: its path lies below the folders
    // that were backed up (else a message), and a file there that is newer
    // than the copy is replaced only when the user agrees.
    BOOL RestoreAllowed(const CBackupFileEntry& entry);
    void FillList();
    void StoreSelection();

    CBackupArchive m_archive;
    CListCtrl m_list;
    int m_sortKey = 1;
};

// "Date" of the Restore Files list: a file time in local time.
CString FormatBackupTime(const FILETIME& time);
